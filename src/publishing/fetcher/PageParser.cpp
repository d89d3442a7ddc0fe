/*
 * Turns an HTML page's bytes into a title and a list of classified links. ParsePage walks the
 * start tags with HtmlTokenizer, keeping the raw bytes of the title and of each chosen link
 * attribute, and takes a charset from a meta tag when none was given. The bytes are decoded only
 * after the scan, so a meta tag that comes after a link still sets that link's charset.
 * ClassifyLink then drops fragments, in-page anchors and nofollow links, resolves each value
 * against the base, and decides by scheme, query parts and file masks whether the link is
 * followed.
 */
#include "publishing/fetcher/PageParser.h"

#include "common/HtmlEntities.h"
#include "common/HtmlTokenizer.h"
#include "common/XRFiles.h"

#include <QStringDecoder>

namespace PageParser {

namespace {

// The bytes are kept undecoded until the page's charset is known.
struct RawLink {
    QByteArray tag;
    QByteArray value;
    bool noFollow = false;
};

// The link type whose tag this is, when that type is chosen.
std::optional<TLinkType> chosenLinkType(const HtmlToken &token, TLinkTypes types)
{
    // Types are tried in enum order, and the first chosen type whose tag name matches is returned.
    for (int i = 0; i < LinkTypeCount; ++i) {
        const auto type = TLinkType(i);
        if (types.Contains(type) && token.hasName(FetcherTypes::LinkTypeTag(type).Tag))
            return type;
    }
    return std::nullopt;
}

QByteArray charsetParameter(QByteArrayView text)
{
    // The lower-case copy is used only for finding; the value is cut from the original text, so
    // its case is kept. 8 is the length of "charset=".
    const QByteArray lower = HtmlTokenizer::toLower(text);
    const qsizetype at = lower.indexOf("charset=");
    if (at < 0)
        return {};
    QByteArray value = text.sliced(at + 8).toByteArray();
    const qsizetype end = value.indexOf(';');
    if (end >= 0)
        value.truncate(end);
    value = value.trimmed();
    // Quotes are removed only when they form a matching pair: text/html; charset="UTF-8"; x=y
    // gives UTF-8.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.trimmed();
}

// <meta charset="x"> or <meta http-equiv="Content-Type" content="text/html; charset=x">.
QByteArray metaCharset(const HtmlToken &token)
{
    // A charset attribute wins over an http-equiv content type.
    if (token.attribute("charset"))
        return token.attributeValue("charset").trimmed().toByteArray();
    if (HtmlTokenizer::equalsIgnoreCase(token.attributeValue("http-equiv").trimmed(), "content-type"))
        return charsetParameter(token.attributeValue("content"));
    return {};
}

// Entities are decoded in text, after the bytes became characters.
QString decodeEntities(const QString &text)
{
    return QString::fromUtf8(HtmlEntities::decode(text.toUtf8()));
}

bool isUtf8Name(const QByteArray &charset)
{
    const QByteArray lower = charset.toLower();
    return lower == "utf-8" || lower == "utf8";
}

// The first lowerMark (which begins with "<") at or after from, letter case ignored; -1 when none.
qsizetype findMarkIgnoreCase(QByteArrayView text, QByteArrayView lowerMark, qsizetype from)
{
    // The search stops once the rest of the text is shorter than the mark, so a "</TITLE>" matches
    // "</title".
    for (qsizetype at = text.indexOf('<', from); at >= 0 && at + lowerMark.size() <= text.size();
         at = text.indexOf('<', at + 1)) {
        if (HtmlTokenizer::equalsIgnoreCase(text.sliced(at, lowerMark.size()), lowerMark))
            return at;
    }
    return -1;
}

bool queryHoldsAnyOf(const QString &query, const QStringList &parts)
{
    for (const QString &part : parts)
        if (!part.isEmpty() && query.contains(part))
            return true;
    return false;
}

} // namespace

QString DecodePageText(QByteArrayView bytes, const QByteArray &charset)
{
    // Strict UTF-8 is used for an empty or UTF-8 name; bytes that are not valid UTF-8 fall through
    // to Latin-1, which accepts every byte.
    if (charset.isEmpty() || isUtf8Name(charset)) {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString text = utf8(bytes);
        if (!utf8.hasError())
            return text;
    } else {
        QStringDecoder named(charset.constData(), QStringConverter::Flag::Stateless);
        // An unknown charset name gives an invalid decoder and also falls back to Latin-1.
        if (named.isValid())
            return named(bytes);
    }
    return QString::fromLatin1(bytes);
}

QString TitleText(QByteArrayView bytes, const QByteArray &charset)
{
    // simplified() collapses runs of whitespace, so a title spread over several lines reads as
    // one.
    return decodeEntities(DecodePageText(bytes, charset)).simplified();
}

QByteArray CharsetOfContentType(const QString &contentType)
{
    return charsetParameter(contentType.toLatin1());
}

std::optional<TParsedLink> ClassifyLink(QString link, const QUrl &base, bool noFollow, const TPageParseOptions &options)
{
    // An anchor inside the page such as "#top" is dropped, but a bare "#" is kept and becomes
    // empty, which resolves to the base.
    if (link.size() > 1 && link.startsWith(QLatin1Char('#')))
        return std::nullopt;
    const qsizetype hash = link.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        link.truncate(hash);
    // A nofollow link is dropped altogether; it does not go on the non-follow list.
    if (noFollow)
        return std::nullopt;

    TParsedLink result;
    result.Absolute = link;
    // With ResolveUris off, Absolute is the link as written.
    if (options.ResolveUris) {
        const QUrl relative(link, QUrl::TolerantMode);
        if (relative.isValid() && base.isValid())
            result.Absolute = base.resolved(relative).toString(QUrl::FullyEncoded);
    }

    const QUrl absolute(result.Absolute, QUrl::TolerantMode);
    // A query holding any of FollowQueryParts keeps the whole address and is not followed: with
    // {"sid="}, "page.php?sid=4" stays as it is.
    if (absolute.hasQuery() && queryHoldsAnyOf(absolute.query(QUrl::PrettyDecoded), options.FollowQueryParts)) {
        result.Followed = result.Absolute;
        result.Follow = false;
    } else {
        result.Followed = absolute.isValid()
                              ? absolute.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString(QUrl::FullyEncoded)
                              : result.Absolute;
        // An address that does not parse (a "<" in its host) is never fetched, whatever its scheme.
        const QString scheme = absolute.scheme().toLower();
        result.Follow = absolute.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
    }
    // ShowAllLinkTypes makes every link followed, even mailto links and links caught by a query
    // part; otherwise a match with the file masks marks the link as a file link.
    if (options.ShowAllLinkTypes)
        result.Follow = true;
    else if (result.Follow && XRFiles::ExtensionInList(result.Followed, FetcherTypes::NotFollowedFileMasks)) {
        result.Follow = false;
        result.FileLink = true;
    }
    return result;
}

TParsedPage ParsePage(QByteArrayView content, const QUrl &base, const TPageParseOptions &options)
{
    TParsedPage page;
    // A charset from the header wins; meta tags are read only while it is empty, and the first one
    // that yields a charset decides.
    QByteArray charset = options.Charset;
    QByteArray titleBytes;
    std::vector<RawLink> rawLinks;

    // A title holds text only, as browsers read it: a "<" in it starts no tag ("Home & <Start>"), so
    // its bytes are taken as they stand up to "</title", and the tokens go on from there.
    std::optional<HtmlTokenizer> tokenizer(std::in_place, content);
    // The tokenizer is restarted on a slice after the title, and its position counts from that
    // slice, so this offset maps it back into content.
    qsizetype tokenizerStart = 0; // where the running tokenizer's input begins in content
    HtmlToken token;
    while (tokenizer->next(token)) {
        if (token.kind != HtmlTokenKind::StartTag)
            continue;
        if (!page.HasTitle && token.hasName("title")) {
            page.HasTitle = true;
            const qsizetype textStart = tokenizerStart + tokenizer->position();
            const qsizetype textEnd = findMarkIgnoreCase(content, "</title", textStart);
            // When "</title" is missing, the title stays empty and tokenizing goes on right after
            // the tag.
            if (textEnd >= 0) {
                titleBytes = content.sliced(textStart, textEnd - textStart).toByteArray();
                tokenizerStart = textEnd;
                // Restarted at "</title" itself, so the end tag is read as a normal token.
                tokenizer.emplace(content.sliced(textEnd));
            }
            continue;
        }
        if (charset.isEmpty() && token.hasName("meta"))
            charset = metaCharset(token);
        const std::optional<TLinkType> type = chosenLinkType(token, options.LinkTypes);
        if (!type)
            continue;
        const HtmlAttribute *attribute = token.attribute(FetcherTypes::LinkTypeTag(*type).Attribute);
        if (!attribute)
            continue;
        const HtmlAttribute *rel = token.attribute("rel");
        rawLinks.push_back({token.text().toByteArray(), token.attributeValue(*attribute).toByteArray(),
                            rel && token.attributeValue(*rel) == QByteArrayView("nofollow")});
    }

    page.Title = TitleText(titleBytes, charset);
    for (const RawLink &raw : rawLinks) {
        // The value is decoded with the charset, then its entities are decoded, then it is
        // trimmed.
        const QString value = decodeEntities(DecodePageText(raw.value, charset)).trimmed();
        std::optional<TParsedLink> link = ClassifyLink(value, base, raw.noFollow, options);
        if (!link)
            continue;
        // The tag text as written is kept for the Link signal.
        link->HtmlTag = DecodePageText(raw.tag, charset);
        page.Links.push_back(std::move(*link));
    }
    return page;
}

} // namespace PageParser
