/*
 * Byte-string helpers: a position search counted within a tail of the text, the text between two
 * marks located by FindTagPair, and a URL encoding followed by HTML escaping.
 */
#include "common/XRStrings.h"

#include "common/FindTagPair.h"

namespace XRStrings {

qsizetype PosInTail(const QByteArray &text, const QByteArray &pattern, qsizetype start)
{
    if (pattern.isEmpty())
        return 0;
    // Start 1 or below gives tailStart 0, the whole text. Example: text "abcabc", pattern "c",
    // start 4: tailStart 3, indexOf finds index 5, result 5 - 3 + 1 = 3, the place of "c" in the
    // tail "abc".
    const qsizetype tailStart = qMax<qsizetype>(start, 1) - 1;
    // A tail that starts at or past the end holds nothing, so the answer is 0.
    if (tailStart >= text.size())
        return 0;
    const qsizetype index = text.indexOf(pattern, tailStart);
    return index < 0 ? 0 : index - tailStart + 1;
}

QByteArray TextBetween(const QByteArray &text, const QByteArray &startMark, const QByteArray &endMark, bool ignoreCase)
{
    qsizetype endPos = 0;
    qsizetype contentStart = 0;
    // mid gets contentStart - 1, so contentStart is taken as a 1-based position. An end position
    // before the content start gives an empty result rather than a negative length.
    if (!FindTagPair(text, startMark, endMark, ignoreCase, endPos, contentStart) || endPos < contentStart)
        return {};
    return text.mid(contentStart - 1, endPos - contentStart);
}

namespace {

bool isUrlSafe(char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    // These characters, "%" and "&" among them, are copied unencoded; "&", quotes and angle
    // brackets are then turned into entities below.
    static const QByteArray safePunctuation("$-_@.&+!*\"'(),;/#?:><~=%");
    return safePunctuation.contains(c);
}

} // namespace

QByteArray URLEncodeAndEscape(const QByteArray &text)
{
    static const char hexDigits[] = "0123456789ABCDEF";
    QByteArray encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        if (isUrlSafe(c)) {
            encoded += c;
        } else if (c == ' ') {
            encoded += '+';
        } else {
            // The cast keeps bytes above 0x7F positive for the shifts: 0xE9 gives hexDigits[14]
            // and hexDigits[9], so "%E9".
            const auto byte = static_cast<unsigned char>(c);
            encoded += '%';
            encoded += hexDigits[byte >> 4];
            encoded += hexDigits[byte & 0x0F];
        }
    }
    // "&" first, so the entities made by the later replacements stay as they are.
    return encoded.replace("&", "&amp;")
        .replace("'", "&apos;")
        .replace("\"", "&quot;")
        .replace(">", "&gt;")
        .replace("<", "&lt;");
}

} // namespace XRStrings
