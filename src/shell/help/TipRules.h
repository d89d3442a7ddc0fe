#pragma once
// The Tip of the Day list: one tip a line of tips.dat, and how the shown tip moves through it.
// Indices count the file's lines, blank ones included, so a stored index keeps its meaning; blank
// lines are stepped over when a tip is shown.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace TipRules {

// The one tip of a missing, empty or all-blank tips file.
extern const QString MissingTipsText;

// The lines of the file's bytes (CR LF or LF; no extra line after a final line break). A text
// without any non-blank line gives the missing-file tip.
QStringList ParseTips(const QByteArray &bytes);
// ParseTips of the file, or the missing-file tip when it cannot be read.
QStringList LoadTips(const QString &path);

bool IsBlankTip(const QString &tip);
// The stored index, or 0 when it lies outside the list.
int StartIndex(int storedIndex, int count);
// One step forward (+1) or back (-1), wrapping at both ends.
int Step(int index, int direction, int count);
// The tip to show for `index`: itself, or the next non-blank one in the direction of travel.
int ShownIndex(const QStringList &tips, int index, int direction);

} // namespace TipRules
