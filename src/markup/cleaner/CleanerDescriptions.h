#pragma once
// The texts the code cleaner's dialog shows for an option while the mouse is over it, by the name
// of the control whose description is used ("txtWrap", "optIndentAuto", ...); empty for others.
#include <QString>

QString CleanerOptionDescription(const QString &controlName);
