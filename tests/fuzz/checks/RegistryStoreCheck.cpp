// The registry store reading a file written by hand: every key it lists opens, every value it lists
// reads, no name is listed twice; and while the file is in the store's format, every listed value
// takes a new value and is deleted under the name it is listed by, leaving the others alone.
#include "FuzzChecks.h"

#include "common/IniDocument.h"
#include "common/IniFiles.h"
#include "platform/AppPaths.h"
#include "platform/PromptService.h"
#include "platform/RegistryStore.h"

namespace FuzzChecks {

namespace {

// Every call reads the store anew: the checks stay within a few keys and values, so that an
// input costs milliseconds, not seconds. The names that matter can stand at the front.
constexpr int MaxKeys = 16;
constexpr int MaxValues = 8;

bool listedTwice(const QStringList &names)
{
    for (qsizetype i = 0; i < names.size(); ++i)
        for (qsizetype j = i + 1; j < names.size(); ++j)
            if (names[i].compare(names[j], Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

// Every key below path (the root when empty), as paths from the root.
QString collectKeys(const QString &path, QStringList &keys)
{
    TRegistry registry;
    if (!registry.OpenKey(QLatin1Char('\\') + path, false))
        return QStringLiteral("a listed key does not open: ") + path;
    const QStringList names = registry.GetKeyNames();
    if (listedTwice(names))
        return QStringLiteral("a key name is listed twice below: ") + path;
    for (const QString &name : names) {
        if (keys.size() >= MaxKeys)
            return {};
        const QString child = path.isEmpty() ? name : path + QLatin1Char('\\') + name;
        keys.append(child);
        if (QString wrong = collectKeys(child, keys); !wrong.isEmpty())
            return wrong;
    }
    return {};
}

QString valuesViolation(const QString &key, bool writable)
{
    TRegistry registry;
    if (!registry.OpenKey(QLatin1Char('\\') + key, false))
        return QStringLiteral("a listed key does not open: ") + key;
    const QStringList listed = registry.GetValueNames();
    if (listedTwice(listed))
        return QStringLiteral("a value name is listed twice in: ") + key;
    const QStringList names = listed.mid(0, MaxValues);
    QList<QByteArray> values;
    for (const QString &name : names) {
        if (!registry.ValueExists(name))
            return QStringLiteral("a listed value cannot be read: ") + name;
        values.append(registry.ReadBytes(name));
    }
    if (!writable)
        return {};
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QByteArray value = "new " + values[i];
        if (!registry.WriteBytes(names[i], value))
            return QStringLiteral("a listed value cannot be written: ") + names[i];
        if (registry.ReadBytes(names[i]) != value)
            return QStringLiteral("a written value does not read back: ") + names[i];
        values[i] = value;
        if (registry.GetValueNames().size() != listed.size())
            return QStringLiteral("writing a listed value added a name: ") + names[i];
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (!registry.DeleteValue(names[i]) || registry.ValueExists(names[i]))
            return QStringLiteral("a listed value cannot be deleted: ") + names[i];
        for (qsizetype j = i + 1; j < names.size(); ++j)
            if (registry.ReadBytes(names[j]) != values[j])
                return QStringLiteral("deleting a value changed another: ") + names[j];
    }
    return {};
}

} // namespace

QString RegistryStoreViolation(QByteArrayView input)
{
    const QString savedUserFolder = Globals().UserFolder;
    Globals().UserFolder = ScratchFolder() + QLatin1Char('/');
    int prompts = 0;
    SetPromptHandler([&prompts](const PromptRequest &) {
        ++prompts;
        return PromptButton::Ok;
    });

    QString wrong;
    const QByteArray bytes = input.toByteArray();
    if (IniFiles::SaveBytes(RegistryStorePath(RegistryRoot::HKEY_CURRENT_USER), bytes)) {
        const bool inFormat = !bytes.contains('\0') && IniDocument::fromBytes(bytes).isWellFormed();
        QStringList keys;
        wrong = collectKeys({}, keys);
        for (const QString &key : std::as_const(keys)) {
            if (!wrong.isEmpty())
                break;
            wrong = valuesViolation(key, inFormat);
        }
        if (wrong.isEmpty() && inFormat && prompts > 0)
            wrong = QStringLiteral("a store in its format was reported as damaged");
    }

    SetPromptHandler({});
    Globals().UserFolder = savedUserFolder;
    return wrong;
}

} // namespace FuzzChecks
