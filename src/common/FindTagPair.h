#pragma once
// Locates an opening and a closing mark in a text, such as a page's "<head>" and "</head>".
#include <QByteArray>

// Searches the first OpenMark and the first CloseMark, both from the start of Text (in the lower-case
// forms of text and marks when IgnoreCase). True when both are there: ContentStart is the 1-based
// position just after OpenMark, ClosePos the 1-based position of CloseMark. The close mark need not
// follow the open mark. False (both positions 0) when either is missing or empty.
bool FindTagPair(const QByteArray &text, const QByteArray &openMark, const QByteArray &closeMark, bool ignoreCase,
                 qsizetype &closePos, qsizetype &contentStart);
