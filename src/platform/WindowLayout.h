#pragma once
// A main window's saved bar layout (what QMainWindow::saveState writes: its toolbars' lines and its
// dock widgets' places), read back only once it is known to be whole and sane. Qt's own restore
// trusts the bytes: a dock area number out of range, read from a damaged file, indexes past its
// table and crashes the program at every start. So every byte is walked here first, against the
// shape Qt writes, with every number in the range a window on a screen can have; a layout that
// does not fit is refused with the reason, and the window keeps the layout it has.
#include <QByteArray>
#include <QString>

class QMainWindow;

namespace WindowLayout {

// Why Layout is not a whole window layout stamped with Version, or an empty text when it is one.
QString Problem(const QByteArray &layout, int version);

// Applies Layout to Window when it passes the check above; otherwise changes nothing and, with
// Reason given, says why.
bool Restore(QMainWindow &window, const QByteArray &layout, int version, QString *reason = nullptr);

} // namespace WindowLayout
