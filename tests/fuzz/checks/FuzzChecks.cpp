/*
 * Keeps the table of fuzz checks by name, looks one up by name, and gives the checks that work
 * through files one scratch folder shared by the whole process. Both the table and the folder are
 * function-local statics, built on the first call and kept until exit.
 */
#include "FuzzChecks.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>

namespace FuzzChecks {

const std::vector<Check> &All()
{
    // Built once on first use and never changed, so the pointer that Find returns into this vector
    // stays valid until exit.
    static const std::vector<Check> checks{
        {"compressor", CompressorViolation},        {"ini", IniViolation},
        {"registry-store", RegistryStoreViolation}, {"tokenizer", TokenizerViolation},
        {"page-parser", PageParserViolation},       {"editor-positions", EditorPositionsViolation},
        {"instance-block", InstanceBlockViolation}, {"project-file", ProjectFileViolation},
        {"window-layout", WindowLayoutViolation},
    };
    return checks;
}

const Check *Find(QByteArrayView name)
{
    const auto found = std::find_if(All().cbegin(), All().cend(),
                                    [name](const Check &check) { return name == QByteArrayView(check.name); });
    return found == All().cend() ? nullptr : &*found;
}

QString ScratchFolder()
{
    // QTemporaryDir replaces the XXXXXX with random characters and removes the folder when this
    // static is destroyed at exit; /dev/shm is used only when it exists, otherwise the system temp
    // folder.
    static const QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                          ? QStringLiteral("/dev/shm/velvor-fuzz-XXXXXX")
                                          : QDir::tempPath() + QStringLiteral("/velvor-fuzz-XXXXXX"));
    return folder.path();
}

} // namespace FuzzChecks
