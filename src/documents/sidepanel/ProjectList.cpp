#include "documents/sidepanel/ProjectList.h"

#include "common/GeneralUtils.h"
#include "documents/Documents.h"
#include "documents/sidepanel/ProjectMan.h"
#include "documents/sidepanel/SidePanelNode.h"
#include "platform/PromptService.h"
#include "platform/RegistryStore.h"

#include <QFileInfo>

const QString ProjectListKey = QStringLiteral("\\Software\\Velvor Software\\Projects");

namespace {

QString projectKey(const QString &projectName)
{
    return ProjectListKey + QLatin1Char('\\') + ProjectKeyName(projectName);
}

void warn(const QString &text)
{
    ShowPrompt({.text = text, .caption = QStringLiteral("Error"), .icon = PromptIcon::Warning});
}

} // namespace

QString ProjectKeyName(const QString &projectName)
{
    QString key = projectName;
    key.replace(QLatin1Char('%'), QLatin1String("%25"));
    key.replace(QLatin1Char('\\'), QLatin1String("%5C"));
    return key;
}

QString ProjectNameFromKey(const QString &keyName)
{
    QString name;
    name.reserve(keyName.size());
    for (qsizetype i = 0; i < keyName.size(); ++i) {
        const QStringView code = QStringView(keyName).mid(i + 1, 2);
        if (keyName[i] == QLatin1Char('%') && code.compare(QLatin1String("25"), Qt::CaseInsensitive) == 0) {
            name += QLatin1Char('%');
            i += 2;
        } else if (keyName[i] == QLatin1Char('%') && code.compare(QLatin1String("5C"), Qt::CaseInsensitive) == 0) {
            name += QLatin1Char('\\');
            i += 2;
        } else {
            name += keyName[i];
        }
    }
    return name;
}

QStringList LoadProjectList()
{
    TRegistry registry(RegistryRoot::HKEY_LOCAL_MACHINE);
    if (!registry.OpenKey(ProjectListKey, true))
        return {};
    // The whole list in one reading of the store and the stale entries gone in one write: the
    // time grows with the number of projects, not with its square.
    QStringList names;
    QStringList stale;
    for (const auto &[key, file] : registry.ReadSubkeyStrings(QStringLiteral("File"))) {
        if (key.isEmpty())
            continue;
        if (!file.isEmpty() && QFileInfo(file).isFile())
            names.append(ProjectNameFromKey(key));
        else
            stale.append(key);
    }
    if (!stale.isEmpty())
        registry.DeleteKeys(stale);
    return names;
}

bool RegisterProject(const QString &fileName)
{
    if (!QFileInfo(fileName).isFile()) {
        ShowFileNotFound(fileName);
        return false;
    }
    // Only a project is listed: a file that cannot be read, or is no project file, is refused
    // with the reason before anything of it is taken for a name.
    QByteArray bytes;
    QString error;
    if (!GeneralUtils::ReadFileText(fileName, bytes, &error)) {
        warn(error);
        return false;
    }
    if (!TProjectMan::IsProjectText(bytes)) {
        warn(TProjectMan::NotTextMessage());
        return false;
    }
    const QStringList lines = TextFileLines(bytes);
    // A file without a name would file its path under the list key itself.
    if (lines.isEmpty() || lines.first().isEmpty()) {
        warn(QStringLiteral("Invalid Project file format."));
        return false;
    }
    if (const QString problem = TProjectMan::ProjectTextProblem(bytes); !problem.isEmpty()) {
        warn(problem);
        return false;
    }
    TRegistry registry(RegistryRoot::HKEY_LOCAL_MACHINE);
    if (!registry.OpenKey(projectKey(lines.first()), true) || !registry.WriteString(QStringLiteral("File"), fileName)) {
        warn(QStringLiteral("Could not write Project Filename to Registry."));
        return false;
    }
    return true;
}

QString GetProjectFileName(const QString &projectName)
{
    TRegistry registry(RegistryRoot::HKEY_LOCAL_MACHINE);
    if (!registry.OpenKeyReadOnly(projectKey(projectName)))
        return {};
    return registry.ReadString(QStringLiteral("File"));
}

bool RemoveProjectEntry(const QString &projectName)
{
    TRegistry registry(RegistryRoot::HKEY_LOCAL_MACHINE);
    return registry.DeleteKey(projectKey(projectName));
}
