#include "workspace/documents/HelpUnit.h"

#include <QDesktopServices>
#include <QUrl>

// Opens the fixed help start page in the default browser; the topic is ignored, so every topic
// leads to the same page.
const QString HelpStartPageURL = QStringLiteral("https://velvor.example/help/");

void ShowHelpTopic(const QString &topic)
{
    Q_UNUSED(topic);
    QDesktopServices::openUrl(QUrl(HelpStartPageURL));
}
