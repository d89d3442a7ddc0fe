/*
 * Sends every help request to one fixed start page, opened by the shell with no parent window.
 */
#include "platform/HelpUnit.h"

#include "platform/ShellOpen.h"

const QString HelpStartPageURL = QStringLiteral("https://velvor.example/help/");

void ShowHelpTopic(const QString &topic)
{
    Q_UNUSED(topic);
    GeneralUtils::OpenWithAssociatedApp(HelpStartPageURL, nullptr);
}
