#pragma once
// The status-bar text of an area travels in its onmouseover handler as a script string:
// window.status='...'; return true. Writing quotes the text so the script stays valid whatever
// the text holds; reading takes the string as a script reads it, so every text comes back as
// written.
#include <QByteArray>
#include <QByteArrayView>

namespace StatusScript {

// "window.status='" + the text as a single-quoted script string + "'; return true". Backslash,
// apostrophe, CR and LF are escaped; server blocks closed in the text stay as written.
QByteArray Assignment(QByteArrayView statusText);

// The status-bar text of an onmouseover value (entities already decoded). A value that starts
// with "window.status='" (ignoring case) gives the script string that follows, when a ";" or the
// end of the value comes after it, else nothing; nothing also when that text itself assigns
// window.status. Any other value is the status text whole.
QByteArray ExtractStatusText(const QByteArray &Value);

} // namespace StatusScript
