#pragma once
// Commands whose work is not built yet (nobody registered them). Their items stay disabled, and a
// click that reaches them anyway (a shortcut, a test) says so instead of doing nothing.
#include <QString>

// The caption as the menu shows it: "&" markers removed, "&&" kept as one "&".
QString PlainCaption(const QString &caption);

// "<caption> is not available yet." as a plain message.
void ShowNotAvailableYet(const QString &caption);
// The same for a number, with the caption of its item.
void ShowNotAvailableYet(int number);
