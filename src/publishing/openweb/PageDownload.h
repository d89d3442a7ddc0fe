#pragma once
// Fetches one page for Open From Web and, when asked, saves the files it needs beside the saved
// page: only files of the page's own host that lie below the page's folder, each where
// OpenFromWeb::MapUrlToLocalPath puts it, never over an existing file, and only when their whole
// body arrived. A file that cannot be fetched or written is skipped.
#include "publishing/fetcher/FetcherTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TFileFetcher;

struct PageDownloadRequest {
    QString url;
    TLinkTypes dependentTypes; // none: the page alone
    QString saveFolder;        // where dependent files go
};

struct PageDownloadResult {
    bool fetched = false; // the page itself arrived; otherwise the fetcher's StatusText says why
    QByteArray content;
    QStringList savedFiles; // the dependent files written, in page order
};

// Runs on the given fetcher, whose progress and status signals the caller may show. The page is
// refused when its reply is an application type (a program or archive, not a page).
PageDownloadResult DownloadPage(TFileFetcher &fetcher, const PageDownloadRequest &request);
