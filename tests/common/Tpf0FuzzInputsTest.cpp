// Inputs the fuzzer of the component-stream reader found, and its seeds, kept as regression tests.
#include "support/Tpf0StreamChecks.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(Tpf0FuzzInputs, EveryKeptInputKeepsTheStreamChecks)
{
    const QString source = QStringLiteral(VELVOR_SOURCE_DIR);
    int checked = 0;
    for (const QString &folder : {source + "/tests/common/data/tpf0-fuzz", source + "/tests/fuzz/corpus/tpf0"}) {
        const QDir dir(folder);
        for (const QString &name : dir.entryList(QDir::Files)) {
            SCOPED_TRACE(name.toStdString());
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(Tpf0StreamChecks::Violation(file.readAll()), QString());
            ++checked;
        }
    }
    EXPECT_GE(checked, 4);
}
