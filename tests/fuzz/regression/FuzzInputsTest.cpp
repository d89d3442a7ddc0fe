// Every stored input of the fuzz targets through the same check as its target, without the fuzzer:
// the seeds (tests/fuzz/corpus/<check>) and each input that once found a fault (tests/fuzz/found/<check>).
// Inputs of faults not mended yet wait in tests/fuzz/open/<check> and are not run here.
#include "checks/FuzzChecks.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace FuzzChecks {
// Test names and failures show a check by its name.
void PrintTo(const Check &check, std::ostream *out)
{
    *out << check.name;
}
} // namespace FuzzChecks

namespace {

class FuzzInputs : public ::testing::TestWithParam<FuzzChecks::Check>
{
};

TEST_P(FuzzInputs, EveryStoredInputKeepsTheCheck)
{
    const FuzzChecks::Check check = GetParam();
    const QString fuzzFolder = QStringLiteral(VELVOR_SOURCE_DIR "/tests/fuzz/");
    int seeds = 0;
    for (const QString &kind : {QStringLiteral("corpus/"), QStringLiteral("found/")}) {
        const QDir dir(fuzzFolder + kind + QLatin1String(check.name));
        for (const QString &name : dir.entryList(QDir::Files)) {
            SCOPED_TRACE((kind + name).toStdString());
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(check.violation(file.readAll()).toStdString(), "");
            if (kind.startsWith(QLatin1String("corpus")))
                ++seeds;
        }
    }
    EXPECT_GT(seeds, 0) << "every check has seeds";
}

INSTANTIATE_TEST_SUITE_P(Checks, FuzzInputs, ::testing::ValuesIn(FuzzChecks::All()),
                         [](const ::testing::TestParamInfo<FuzzChecks::Check> &info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
