/*
 * Finds a pair of marks by a plain byte search, without parsing the text.
 */
#include "common/FindTagPair.h"

bool FindTagPair(const QByteArray &text, const QByteArray &openMark, const QByteArray &closeMark, bool ignoreCase,
                 qsizetype &closePos, qsizetype &contentStart)
{
    closePos = 0;
    contentStart = 0;
    if (openMark.isEmpty() || closeMark.isEmpty())
        return false;
    const QByteArray haystack = ignoreCase ? text.toLower() : text;
    const qsizetype open = haystack.indexOf(ignoreCase ? openMark.toLower() : openMark);
    const qsizetype close = haystack.indexOf(ignoreCase ? closeMark.toLower() : closeMark);
    if (open < 0 || close < 0)
        return false;
    // For "<head>x</head>", open is 0 and the mark is 6 long, so ContentStart is 7, the 1-based
    // place of "x"; close is 7, so ClosePos is 8.
    contentStart = open + openMark.size() + 1;
    closePos = close + 1;
    return true;
}
