/*
 * Turns a page's bytes into forms that can be compared: its server blocks as raw bytes, its markup
 * as an ordered list of normalised items, its text as words, and a test for private-use
 * characters. PageCharset::ForPage picks the decoding from the page itself, and HtmlTokenizer
 * drives both ServerBlocks and PageItems. decodeEntities is the one helper they share, and it runs
 * only after charset decoding, so references become characters and not bytes.
 */
#include "PageComparison.h"

#include "common/HtmlTokenizer.h"
#include "common/PageCharset.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace {

// Copies the text between matches unchanged and swaps each reference that ends in ';' for its
// character, so "a&lt;b&#65;" becomes "a<bA". A reference with no semicolon, or with another
// syntax, stays as written.
QString decodeEntities(QString text)
{
    static const QRegularExpression reference(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[A-Za-z][A-Za-z0-9]*);"));
    QString out;
    qsizetype last = 0;
    for (auto it = reference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += text.mid(last, match.capturedStart() - last);
        const QString name = match.captured(1);
        if (name.startsWith(QLatin1Char('#'))) {
            // For "&#x41;" the capture is "#x41", so mid(2) gives "41", read in base 16 as 65; the
            // decimal form skips only the '#'.
            const bool hex = name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X'));
            const uint code = hex ? name.mid(2).toUInt(nullptr, 16) : name.mid(1).toUInt();
            if (code >= 0x80 && code < 0xA0) // read as windows-1252, as browsers do
                out += PageCharset::ForPage("<meta charset=windows-1252>").decode(QByteArray(1, char(code)));
            else
                out += QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
        } else {
            // The common names are answered from this table. Any other name goes to the rich-text
            // reader, which parses the whole match as HTML and returns its plain text.
            static const QHash<QString, QString> named = {
                {QStringLiteral("amp"), QStringLiteral("&")},  {QStringLiteral("lt"), QStringLiteral("<")},
                {QStringLiteral("gt"), QStringLiteral(">")},   {QStringLiteral("quot"), QStringLiteral("\"")},
                {QStringLiteral("apos"), QStringLiteral("'")}, {QStringLiteral("nbsp"), QStringLiteral("\u00A0")},
            };
            // The rest of the named references, as the rich-text reader knows them.
            out += named.contains(name) ? named.value(name)
                                        : QTextDocumentFragment::fromHtml(match.captured()).toPlainText();
        }
        // Moves past the reference so the next gap starts after its ';'.
        last = match.capturedEnd();
    }
    // The text after the last reference, or all of it when there is none.
    out += text.mid(last);
    return out;
}

// A browser inserts these tags even when the page lacks them, and tbody also goes around table
// rows, so PageItems drops them on both sides of a comparison.
bool isAddedByBrowser(const HtmlToken &token)
{
    return token.hasName("html") || token.hasName("head") || token.hasName("body") || token.hasName("tbody");
}

} // namespace

// Collects blocks in page order from two places: tokens that are server blocks themselves, and
// blocks inside a tag's attributes. The second kind is found by a regex over each attribute's
// bytes.
QList<QByteArray> ServerBlocks(const QByteArray &page)
{
    QList<QByteArray> blocks;
    HtmlTokenizer tokenizer(page);
    HtmlToken token;
    while (tokenizer.next(token)) {
        if (token.isServerBlock()) {
            blocks.append(token.text().toByteArray());
        } else if (token.isTag()) {
            for (const HtmlAttribute &attribute : token.attributes) {
                const QByteArrayView whole = token.bytes(attribute.span());
                // The lazy quantifiers keep two blocks in one attribute apart.
                // DotMatchesEverything lets a block that runs over lines still match.
                static const QRegularExpression block(QStringLiteral("<\\?.*?\\?>|<%.*?%>|<!--#.*?-->"),
                                                      QRegularExpression::DotMatchesEverythingOption);
                // Latin-1 maps each byte to one character and back, so toLatin1 gives back the
                // exact bytes whatever the page's charset.
                const QString text = QString::fromLatin1(whole);
                for (auto it = block.globalMatch(text); it.hasNext();)
                    blocks.append(it.next().captured().toLatin1());
            }
        }
    }
    return blocks;
}

// Text tokens pile up in text until a tag that is kept, or another kind of token, flushes them. A
// skipped tag therefore does not split a run: "a<b>x</b>c" with skipBold gives the single item
// "text:axc".
QStringList PageItems(const QByteArray &page, bool skipBold)
{
    const PageCharset charset = PageCharset::ForPage(page);
    QStringList items;
    QString text;
    // Line ends become LF, and runs that are only white space produce no item. That is why the
    // space between tags never counts, while spaces inside real text stay.
    const auto flushText = [&] {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (!text.trimmed().isEmpty())
            items.append(QStringLiteral("text:") + text);
        text.clear();
    };
    HtmlTokenizer tokenizer(page);
    HtmlToken token;
    while (tokenizer.next(token)) {
        switch (token.kind) {
        case HtmlTokenKind::Text: text += decodeEntities(charset.decode(token.text())); break;
        case HtmlTokenKind::StartTag:
        case HtmlTokenKind::EndTag: {
            if (isAddedByBrowser(token) || (skipBold && token.hasName("b")))
                break;
            flushText();
            // Only names are lowered, so "<P Class=intro>" gives "<p class=intro"; attribute
            // values keep their case.
            QString item = (token.kind == HtmlTokenKind::StartTag ? QStringLiteral("<") : QStringLiteral("</"))
                           + QString::fromLatin1(HtmlTokenizer::toLower(token.tagName()));
            for (const HtmlAttribute &attribute : token.attributes) {
                // Here the block stands as a marker only, since ServerBlocks compares its bytes.
                if (attribute.isServerBlock) {
                    item += QStringLiteral(" [block]");
                    continue;
                }
                item += QLatin1Char(' ') + charset.decode(HtmlTokenizer::toLower(token.bytes(attribute.name)));
                // A browser writes a valueless attribute as name="".
                const QString value = decodeEntities(charset.decode(token.bytes(attribute.unquoted)));
                // A valueless attribute and one written name="" both give just the name.
                if (!value.isEmpty())
                    item += QLatin1Char('=') + value;
            }
            items.append(item);
            break;
        }
        // Any other kind of token is kept whole as "raw:", with line ends normalised but
        // references left as they are.
        default:
            flushText();
            items.append(QStringLiteral("raw:")
                         + charset.decode(token.text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            break;
        }
    }
    // Text after the last tag would be lost without this final flush.
    flushText();
    return items;
}

// For example "<p>a&amp;b  c</p>" gives ["a&b", "c"].
QStringList TextWords(const QByteArray &page)
{
    static const QRegularExpression tag(QStringLiteral("<[^<>]*>"));
    static const QRegularExpression space(QStringLiteral("\\s+"));
    QString text = PageCharset::ForPage(page).decode(page);
    // Tags go before references are decoded, so a decoded "&lt;" can never begin a tag and be
    // removed with it.
    text.remove(tag);
    return decodeEntities(text).split(space, Qt::SkipEmptyParts);
}

// Each UTF-16 unit is tested, so the range is the private-use block of the Basic Multilingual
// Plane, 0xE000 up to 0xF8FF.
bool HasPrivateUseCharacters(const QByteArray &page)
{
    for (const QChar c : PageCharset::ForPage(page).decode(page))
        if (c.unicode() >= 0xE000 && c.unicode() < 0xF900)
            return true;
    return false;
}
