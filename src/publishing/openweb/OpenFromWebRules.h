#pragma once
// The address checks of Open From Web and where a page's dependent files are saved.
#include "publishing/fetcher/FetcherTypes.h"

#include <QString>

namespace OpenFromWeb {

// Why an address cannot be fetched; empty when it can. Checks, in order: a picture or program
// file ("Only text based files ..."), an address that does not start with "http://" (any letter
// case), an address with nothing after "http://".
QString RefusalOf(const QString &url);

// The address with "/" appended where it names a host or a folder: a path shorter than two
// characters, or a longer path whose last segment holds no "."; otherwise unchanged.
QString CompleteUrl(const QString &url);

// The link types whose files are saved beside the page: pictures, other required files, both
// (every type except plain links) or none.
TLinkTypes DependentLinkTypes(bool images, bool otherFiles);

// Where a dependent file of the page is saved: SaveFolder plus the link's path below the page's
// folder, each segment percent-decoded, without the query and the fragment. Empty, with Why set
// when given, for a link that is not below the page's folder (another host, a parent folder, an
// absolute path elsewhere), for a segment that is empty, "." or "..", or holds a path separator or
// NUL, and for any result outside SaveFolder.
QString MapUrlToLocalPath(const QString &pageUrl, const QString &saveFolder, const QString &linkUrl,
                          QString *why = nullptr);

// The page's text as lines ending in CR LF, the last one as well (an empty text stays empty).
QByteArray WithCrLfLines(const QByteArray &text);

} // namespace OpenFromWeb
