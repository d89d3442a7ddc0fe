#pragma once
// The web half of the site-map search: fetches the profile's web-site address, then, breadth first,
// every page it links to on the same site (scheme, host and port), each address once (letter case
// ignored), up to the page limit. Linked files that are never pages (a PDF) are fetched too when the profile lists their
// type, header only, to be listed. Pages that cannot be fetched are reported, never listed. The
// start page is listed once, whether it was typed as its folder or by its name and the other
// address is linked. Stop aborts the running fetch.
#include "publishing/fetcher/FileFetcher.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <deque>
#include <memory>

class TSiteMapSearchHost;
class TSiteMapWebTree;

class TSiteMapSpider : public QObject
{
    Q_OBJECT

public:
    explicit TSiteMapSpider(TSiteMapSearchHost &search);
    ~TSiteMapSpider() override;

    TFileFetcher &Fetcher() { return m_fetcher; }
    void Start();
    void Stop();

    // One address waiting to be fetched.
    struct AURLItem {
        QString URL;           // the address to fetch
        QString Followed;      // the fetcher's followed form of the link
        QString Referrer;      // the page that held the link
        bool FileOnly = false; // a file that is no page: its header is fetched, its content is not
    };
    // Appends an item unless URL is already waiting (exact comparison) or was visited (letter case
    // ignored); the new item's index, or -1.
    int QueueUrl(const QString &url, const QString &followed, const QString &referrer, bool fileOnly = false);

private:
    void next();
    void fetched(bool success);
    void handlePage(const QString &address);
    bool isListable(const QString &address) const;
    bool isStartPageAgain(const QString &address) const;
    void end();

    TSiteMapSearchHost &m_search;
    TFileFetcher m_fetcher;
    std::unique_ptr<TSiteMapWebTree> m_webTree;
    std::deque<AURLItem> m_queue;
    QSet<QString> m_waiting; // URLs in the queue
    QSet<QString> m_visited; // lower case
    AURLItem m_current;
    QString m_start;
    QString m_startPage;            // the address that answered for the start address
    QByteArray m_startPageContent;  // and what it sent
    TDownloadFileTypes m_pageTypes; // what the fetcher downloads for pages
    int m_fetchedCount = 0;         // items dequeued and counted
    int m_pagesFetched = 0;         // fetches started
    bool m_crawling = false;
};
