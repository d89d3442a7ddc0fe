#pragma once
// Fetches one page for Open From Web and, when asked, saves the files it needs beside the saved
// page: only files of the page's own host that lie below the page's folder, each where
// OpenFromWeb::MapUrlToLocalPath puts it, never over an existing file, and only when their whole
// body arrived. Every other file the page names is left out, and the result says why.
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

// A dependent file that was not saved: its address and the reason, for the user.
struct SkippedFile {
    QString url;
    QString reason;
    friend bool operator==(const SkippedFile &, const SkippedFile &) = default;
};

struct PageDownloadResult {
    bool fetched = false; // the page itself arrived; otherwise the fetcher's StatusText says why
    QByteArray content;
    QStringList savedFiles;          // the dependent files written, in page order
    QList<SkippedFile> skippedFiles; // the others, in page order
};

// "The page was saved, but not these files it needs:" and one line per file with its reason, the
// first Shown of them and how many more; empty for none.
QString SkippedFilesText(const QList<SkippedFile> &skipped, int shown = 15);

// The outcome of a saved download in one line, for the dialog's status once the fetch is over:
// "Page saved with 4 files; 1 file it needs was not saved." and its shorter forms.
QString SavedDownloadStatusText(const PageDownloadResult &result);

// Runs on the given fetcher, whose progress and status signals the caller may show. The page is
// refused when its reply is an application type (a program or archive, not a page).
PageDownloadResult DownloadPage(TFileFetcher &fetcher, const PageDownloadRequest &request);
