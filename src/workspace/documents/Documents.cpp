/*
 * Records every name passed to DocumentOpen, in call order and with duplicates, and can also
 * append each name as one UTF-8 line to a log file named by an environment variable. The settings
 * and activation calls do nothing. ShowFileNotFound builds a warning prompt with a single OK
 * button and hands it to ShowPrompt.
 */
#include "workspace/documents/Documents.h"

#include "workspace/documents/DocumentWorkspace.h"
#include "platform/PromptService.h"

#include <QFile>
#include <QtGlobal>

namespace {

QStringList &openedNames()
{
    static QStringList names;
    return names;
}

} // namespace

bool DocumentOpen(const QString &fileName, int)
{
    openedNames().append(fileName);
    // When the variable is unset or empty the log is skipped, and a file that cannot be opened for
    // appending is skipped silently; in both cases the call still returns true.
    const QString logFile = qEnvironmentVariable("VELVOR_OPEN_LOG");
    if (!logFile.isEmpty()) {
        QFile log(logFile);
        if (log.open(QIODevice::WriteOnly | QIODevice::Append))
            log.write(fileName.toUtf8() + '\n');
    }
    return true;
}

void DocumentStoreSettings()
{
}

void DocumentActivateCurrent()
{
}

const QStringList &OpenedDocumentNames()
{
    return openedNames();
}

void ClearOpenedDocumentNames()
{
    openedNames().clear();
}

void ShowFileNotFound(const QString &fileName, QWidget *parent)
{
    PromptRequest request;
    request.text = QStringLiteral("The following file could not be found:\n\n") + fileName;
    request.caption = QStringLiteral("File Not Found");
    request.icon = PromptIcon::Warning;
    request.buttons = PromptButton::Ok;
    request.parent = parent;
    ShowPrompt(request);
}

