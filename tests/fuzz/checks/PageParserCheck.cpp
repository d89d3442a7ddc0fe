// The site-map page parse of a fetched page: the title is plain single-blank text, nothing of it
// without a title element; every link keeps its tag; a link to follow is a web address without
// query and fragment, unless every link is followed.
#include "FuzzChecks.h"

#include "publishing/fetcher/PageParser.h"

namespace FuzzChecks {

QString PageParserViolation(QByteArrayView input)
{
    if (input.isEmpty())
        return {};
    // The first byte chooses the options.
    const auto choice = static_cast<unsigned char>(input.front());
    static const QByteArray charsets[] = {"", "UTF-8", "ISO-8859-1", "no-such-charset"};
    TPageParseOptions options;
    options.ResolveUris = choice & 0x01;
    options.ShowAllLinkTypes = choice & 0x02;
    options.Charset = charsets[(choice >> 2) & 0x03];
    if (choice & 0x10)
        options.FollowQueryParts = QStringList{QStringLiteral("sid="), QStringLiteral("print")};
    const QUrl base(QStringLiteral("http://www.example.com/folder/page.html"));

    const TParsedPage page = PageParser::ParsePage(input.sliced(1), base, options);
    if (page.Title != page.Title.simplified())
        return QStringLiteral("the title is not single-blank text: ") + page.Title;
    if (!page.HasTitle && !page.Title.isEmpty())
        return QStringLiteral("a title without a title element");
    for (const TParsedLink &link : page.Links) {
        if (!link.HtmlTag.startsWith(QLatin1Char('<')))
            return QStringLiteral("a link without its tag: ") + link.HtmlTag;
        if (!link.Follow || options.ShowAllLinkTypes)
            continue;
        const QString scheme = QUrl(link.Followed).scheme().toLower();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
            return QStringLiteral("a link to follow that is no web address: ") + link.Followed;
        if (link.Followed.contains(QLatin1Char('?')) || link.Followed.contains(QLatin1Char('#')))
            return QStringLiteral("a link to follow with a query or fragment: ") + link.Followed;
    }
    return {};
}

} // namespace FuzzChecks
