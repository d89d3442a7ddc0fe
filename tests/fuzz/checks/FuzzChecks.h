#pragma once
// The properties each fuzzed parser must keep for every input, shared by its fuzz target (which
// stops at the first input that breaks one) and the regression test that feeds the stored inputs
// through the same checks without the fuzzer. Each check returns what went wrong, or an empty text.
#include <QByteArrayView>
#include <QString>

#include <vector>

namespace FuzzChecks {

using Violation = QString (*)(QByteArrayView input);

struct Check {
    const char *name; // the folder of its seeds and found inputs under tests/fuzz
    Violation violation;
};

// Every check, by name.
const std::vector<Check> &All();
// The check of that name, or nullptr.
const Check *Find(QByteArrayView name);

// A private folder for the checks that go through files, removed at exit. In memory where the
// system offers it: every input is written and synced there, which would be slow on a disk.
QString ScratchFolder();

QString CompressorViolation(QByteArrayView input);
QString IniViolation(QByteArrayView input);
QString RegistryStoreViolation(QByteArrayView input);
QString TokenizerViolation(QByteArrayView input);
QString PageParserViolation(QByteArrayView input);
QString EditorPositionsViolation(QByteArrayView input);
QString InstanceBlockViolation(QByteArrayView input);
QString ProjectFileViolation(QByteArrayView input);
QString WindowLayoutViolation(QByteArrayView input);

} // namespace FuzzChecks
