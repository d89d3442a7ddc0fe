#pragma once
// The help entry of every dialog's help button and F1 key.
#include <QString>

// The start page of the online help.
extern const QString HelpStartPageURL;

// Opens the online help. The topic a dialog names is accepted for the callers' sake; the help
// always opens at its start page.
void ShowHelpTopic(const QString &topic);
