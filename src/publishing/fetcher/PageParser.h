#pragma once
// The parse the page fetcher runs on a fetched page: its title and its links, each link resolved
// against the page's address and sorted into links to follow and links not to follow.
#include "publishing/fetcher/FetcherTypes.h"

#include <QByteArray>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <vector>

struct TPageParseOptions {
    TLinkTypes LinkTypes = TLinkTypes::All();
    bool ResolveUris = true;       // resolve relative links against the page
    bool ShowAllLinkTypes = false; // every link is to follow
    QStringList FollowQueryParts;  // query texts that mark a link as not to follow
    QByteArray Charset;            // from the reply's header; the page's own declaration when empty
};

struct TParsedLink {
    QString HtmlTag;  // the whole tag as written
    QString Absolute; // the link resolved (or as written when it cannot be)
    QString Followed; // the form the spider follows: without query and fragment, unless not to follow
    bool Follow = false;
    // Not followed only because of its file type, which is never a page (a picture, a PDF, ...).
    bool FileLink = false;
};

struct TParsedPage {
    QString Title; // plain text: entities decoded, white space runs made single blanks
    bool HasTitle = false;
    std::vector<TParsedLink> Links; // in page order; "nofollow" links and "#name" links are left out
};

namespace PageParser {

TParsedPage ParsePage(QByteArrayView content, const QUrl &base, const TPageParseOptions &options);

// One link value through the rules of the parse; nothing when the link is dropped.
std::optional<TParsedLink> ClassifyLink(QString link, const QUrl &base, bool noFollow,
                                        const TPageParseOptions &options);

// Bytes of a page as text: UTF-8 when they are valid UTF-8 and no other charset is named, else the
// named charset when it is known, else Latin-1.
QString DecodePageText(QByteArrayView bytes, const QByteArray &charset);
// Title bytes as plain text: decoded as DecodePageText does, entities replaced, white-space runs made
// single blanks, trimmed.
QString TitleText(QByteArrayView bytes, const QByteArray &charset);
// The "charset" parameter of a content type ("text/html; charset=UTF-8" gives "UTF-8").
QByteArray CharsetOfContentType(const QString &contentType);

} // namespace PageParser
