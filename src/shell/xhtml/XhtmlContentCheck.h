#pragma once
// What a conversion to XHTML dropped of what the page holds: elements (form controls among them)
// and words of text. XHTML rewrites markup but asks for nothing of the content to go, so anything
// named here is a loss and the conversion is not to be used.
#include <QByteArray>
#include <QString>

// Empty when Converted holds every element and every word of Original's text (as many times as
// Original does); else a sentence naming what is missing. The html, head and body tags are left
// out of the count: the library writes one of each whatever the page had.
QString DroppedContent(const QByteArray &original, const QByteArray &converted);
