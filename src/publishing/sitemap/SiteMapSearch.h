#pragma once
// The site-map search: collects the pages of a site into the item tree, by walking the folder of the
// profile's local start page or by spidering the profile's web site, breadth first, on this host only.
// It runs on the thread of the window and never blocks it:
//
//     search.Start();   // returns at once: SearchStarted ... FilesFoundChanged, LogLine ... SearchFinished
//     search.Cancel();  // returns at once; SearchFinished follows soon with the partial tree
//
// The label signals carry the exact texts to show. The tree is emptied at the start and must not be
// changed by anything else until SearchFinished. The local walk runs inside one event of the window's
// loop and lets the loop run every few milliseconds, so the search must not be destroyed from within
// that loop while it walks (Cancel first, then wait for SearchFinished).
#include "publishing/sitemap/SiteMapSearchHost.h"

#include <QObject>
#include <QString>

#include <memory>

class TFileFetcher;
class TMapProfile;
class TSiteMapLocalWalk;
class TSiteMapSpider;
class TSiteMapTree;

class TSiteMapSearch : public QObject, public TSiteMapSearchHost
{
    Q_OBJECT

public:
    TSiteMapSearch(TMapProfile &profile, TSiteMapTree &tree, QObject *parent = nullptr);
    ~TSiteMapSearch() override;

    // The spider's page fetcher, for its time-out and body-size limits.
    TFileFetcher &Fetcher();
    // The most pages the spider fetches in one search.
    int MaxPages() const override { return m_maxPages; }
    void SetMaxPages(int pages) { m_maxPages = pages; }

    void Start();
    void Cancel();
    bool IsRunning() const override { return m_running; }
    bool IsCancelled() const override { return m_cancelled; }
    // Items listed in this search ("Files Found:").
    int FilesFound() const { return m_filesFound; }

    // Whether anyone shows the log: a walk of many files builds its lines only then.
    bool IsLogShown() const override;

    TMapProfile &Profile() override { return m_profile; }
    TSiteMapTree &Tree() override { return m_tree; }

signals:
    // The log memo is to be emptied; the search has begun.
    void SearchStarted();
    void StatusTitleChanged(const QString &text);
    void LookingInChanged(const QString &text);
    void FileChanged(const QString &text);
    void FilesFoundChanged(int count);
    void TotalChanged(const QString &text); // "Total Files Found: N"
    void LogLine(const QString &line);
    // An item was added for this page or file.
    void PageFound(const QString &address, const QString &text);
    // A page could not be fetched (status code or one of TFileFetcher's negative responses); it is
    // not listed.
    void FetchFailed(const QString &address, int response, const QString &message, const QString &referrer);
    // The search is over (also after Cancel): the tree holds its results.
    void SearchFinished(int filesFound);

private:
    void ReportLookingIn(const QString &text) override { emit LookingInChanged(text); }
    void ReportFile(const QString &text) override { emit FileChanged(text); }
    void ReportLogLine(const QString &line) override { emit LogLine(line); }
    void ReportFetchFailed(const QString &address, int response, const QString &message,
                           const QString &referrer) override
    {
        emit FetchFailed(address, response, message, referrer);
    }
    void CountFound(const QString &address, const QString &text) override;
    void Finish() override;

    void run();
    void removeEmptyFolders();

    TMapProfile &m_profile;
    TSiteMapTree &m_tree;
    std::unique_ptr<TSiteMapSpider> m_spider;
    int m_maxPages = 10000;
    bool m_running = false;
    bool m_cancelled = false;
    bool m_local = false;
    int m_filesFound = 0;
};
