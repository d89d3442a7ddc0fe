/*
 * Splits serialised markup into pieces one call at a time: next reads from m_at and moves it past
 * the piece it fills, and m_textTo carries over from a start tag such as script, style or title so
 * that the following call returns their whole content as one Other piece. WithReferences walks
 * these pieces and rewrites characters only in Text pieces outside noscript, copying every other
 * piece as it stands.
 */
#include "visual/SerialisedMarkup.h"

#include <QStringList>

namespace {

bool isNameEnd(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
           || c == QLatin1Char('\f') || c == QLatin1Char('/') || c == QLatin1Char('>');
}

// Elements whose content the serialiser writes as it stands, or that hold only text.
bool takesTextToItsEndTag(const QString &name)
{
    static const QStringList names = {QStringLiteral("script"),   QStringLiteral("style"),
                                      QStringLiteral("xmp"),      QStringLiteral("iframe"),
                                      QStringLiteral("noembed"),  QStringLiteral("noframes"),
                                      QStringLiteral("plaintext"), QStringLiteral("textarea"),
                                      QStringLiteral("title")};
    return names.contains(name);
}

} // namespace

bool SerialisedMarkup::next(SerialisedPiece &piece)
{
    const qsizetype size = m_markup.size();
    if (m_at >= size)
        return false;
    piece.from = m_at;
    piece.name.clear();
    // The raw content runs to the first "</name" in any case, or to the end when there is none;
    // empty content, as in "<title></title>", gives no piece and the call goes on to the end tag.
    if (!m_textTo.isEmpty()) {
        const qsizetype end = m_markup.indexOf(QStringLiteral("</") + m_textTo, m_at, Qt::CaseInsensitive);
        m_textTo.clear();
        m_at = end < 0 ? size : end;
        piece.kind = SerialisedPiece::Kind::Other;
        piece.to = m_at;
        if (piece.to > piece.from)
            return true;
        return next(piece);
    }
    // A run up to the next '<' is text, as is a '<' that is the last character; e.g. "a<b" gives
    // Text "a" and the next call starts at "<b".
    if (m_markup[m_at] != QLatin1Char('<') || m_at + 1 >= size) {
        const qsizetype open = m_markup.indexOf(QLatin1Char('<'), m_at + 1);
        m_at = open < 0 ? size : open;
        piece.kind = SerialisedPiece::Kind::Text;
        piece.to = m_at;
        return true;
    }
    const QStringView rest = m_markup.sliced(m_at);
    if (rest.startsWith(QLatin1String("<!--"))) {
        const qsizetype close = m_markup.indexOf(QLatin1String("-->"), m_at + 4);
        m_at = close < 0 ? size : close + 3;
        piece.kind = SerialisedPiece::Kind::Other;
        piece.to = m_at;
        return true;
    }
    // After "<" or "</", anything but a letter, as in "<!DOCTYPE html>", is read to the next '>'
    // as Other.
    const bool end = rest[1] == QLatin1Char('/');
    qsizetype p = m_at + (end ? 2 : 1);
    if (p >= size || !m_markup[p].isLetter()) {
        const qsizetype close = m_markup.indexOf(QLatin1Char('>'), m_at);
        m_at = close < 0 ? size : close + 1;
        piece.kind = SerialisedPiece::Kind::Other;
        piece.to = m_at;
        return true;
    }
    const qsizetype nameStart = p;
    while (p < size && !isNameEnd(m_markup[p]))
        ++p;
    piece.name = m_markup.sliced(nameStart, p - nameStart).toString().toLower();
    // Only double quotes are skipped, since the serialiser writes values in them, so a '>' inside
    // a value does not end the tag; an unclosed quote runs to the end.
    while (p < size && m_markup[p] != QLatin1Char('>')) {
        if (m_markup[p] == QLatin1Char('"')) {
            const qsizetype quote = m_markup.indexOf(QLatin1Char('"'), p + 1);
            p = quote < 0 ? size : quote;
        }
        ++p;
    }
    // qMin keeps m_at at the size when the tag has no '>'.
    m_at = qMin(p + 1, size);
    piece.kind = end ? SerialisedPiece::Kind::EndTag : SerialisedPiece::Kind::StartTag;
    piece.to = m_at;
    if (!end && takesTextToItsEndTag(piece.name))
        m_textTo = piece.name;
    return true;
}

QString WithReferences(QStringView markup, const std::map<char32_t, QString> &references)
{
    // With no references the markup comes back unchanged without being split.
    if (references.empty())
        return markup.toString();
    QString out;
    out.reserve(markup.size() + 16);
    SerialisedMarkup pieces(markup);
    SerialisedPiece piece;
    int noscript = 0;
    while (pieces.next(piece)) {
        const QStringView text = markup.sliced(piece.from, piece.to - piece.from);
        if (piece.name == QLatin1String("noscript"))
            noscript += piece.kind == SerialisedPiece::Kind::StartTag ? 1 : noscript > 0 ? -1 : 0;
        if (piece.kind != SerialisedPiece::Kind::Text || noscript > 0) {
            out += text;
            continue;
        }
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A character outside the BMP is looked up by its full code point and copied or
            // replaced as both units of its surrogate pair together.
            const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
            const auto found = references.find(c);
            if (found != references.end())
                out += found->second;
            else
                out += text.sliced(i, pair ? 2 : 1);
            if (pair)
                ++i;
        }
    }
    return out;
}
