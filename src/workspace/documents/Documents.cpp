#include "workspace/documents/Documents.h"

#include <QFile>
#include <QtGlobal>

namespace {

QStringList &openedNames()
{
    static QStringList names;
    return names;
}

} // namespace

bool DocumentOpen(const QString &fileName)
{
    openedNames().append(fileName);
    const QString logFile = qEnvironmentVariable("VELVOR_OPEN_LOG");
    if (!logFile.isEmpty()) {
        QFile log(logFile);
        if (log.open(QIODevice::WriteOnly | QIODevice::Append))
            log.write(fileName.toUtf8() + '\n');
    }
    return true;
}

const QStringList &OpenedDocumentNames()
{
    return openedNames();
}

void ClearOpenedDocumentNames()
{
    openedNames().clear();
}
