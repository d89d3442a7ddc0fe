/*
 * Crawls a web site breadth first for the search host, one fetch at a time. Start seeds the queue
 * with the profile's Website, next pops items until one is fetched, and the queued fetched handler
 * files the result and calls next again. m_waiting holds queued addresses exactly as given and
 * m_visited holds fetched ones in lower case, so QueueUrl skips duplicates. The crawl ends in end,
 * which restores the fetcher and calls the host's Finish, guarded by IsRunning.
 */
#include "publishing/sitemap/SiteMapSpider.h"

#include "common/XRFiles.h"
#include "publishing/sitemap/SiteMapItems.h"
#include "publishing/sitemap/SiteMapProfile.h"
#include "publishing/sitemap/SiteMapSearchHost.h"
#include "publishing/sitemap/SiteMapWebTree.h"

#include <QUrl>

TSiteMapSpider::TSiteMapSpider(TSiteMapSearchHost &search) : m_search(search)
{
    // Only anchors, image-map areas and frame or iframe sources yield links.
    m_fetcher.SetLinkTypes({ltA_href, ltAREA_href, ltFRAME_src, ltIFRAME_src});
    m_fetcher.SetMaxBodySize(4 * 1024 * 1024);
    // Handled from the event loop, never inside the fetcher's own signal.
    connect(&m_fetcher, &TFileFetcher::FetchDone, this, &TSiteMapSpider::fetched, Qt::QueuedConnection);
}

TSiteMapSpider::~TSiteMapSpider() = default;

int TSiteMapSpider::QueueUrl(const QString &url, const QString &followed, const QString &referrer, bool fileOnly)
{
    // Waiting addresses match exactly, visited ones ignoring case. Returns -1 when the address is
    // already queued or fetched, otherwise the new item's queue position.
    if (m_waiting.contains(url) || m_visited.contains(url.toLower()))
        return -1;
    m_queue.push_back({url, followed, referrer, fileOnly});
    m_waiting.insert(url);
    return int(m_queue.size()) - 1;
}

void TSiteMapSpider::Start()
{
    m_queue.clear();
    m_waiting.clear();
    m_visited.clear();
    m_startPage.clear();
    m_startPageContent.clear();
    // Saved so that page fetches can return to these types after a file-only fetch.
    m_pageTypes = m_fetcher.DownloadFileTypes();
    m_webTree = std::make_unique<TSiteMapWebTree>(m_search.Tree(), m_search.Profile());
    m_start = m_search.Profile().Website();
    QueueUrl(m_start, m_start, QString());
    m_crawling = true;
    m_search.ReportLookingIn(m_start);
    m_fetchedCount = 0;
    m_pagesFetched = 0;
    m_fetcher.SetFollowQueryParts(SiteMapItems::ProfileLines(m_search.Profile().FollowQueryPartsText()));
    next();
}

void TSiteMapSpider::Stop()
{
    if (!m_crawling)
        return;
    m_crawling = false;
    // When idle, end is queued rather than called, so Stop returns before the host's Finish runs.
    if (m_fetcher.IsBusy())
        m_fetcher.Abort(); // its FetchDone ends the search
    else
        QMetaObject::invokeMethod(this, &TSiteMapSpider::end, Qt::QueuedConnection);
}

void TSiteMapSpider::next()
{
    while (m_crawling) {
        if (m_queue.empty()) {
            end();
            return;
        }
        m_current = m_queue.front();
        m_queue.pop_front();
        m_waiting.remove(m_current.URL);
        // Dropped before m_fetchedCount is raised, so these items count neither as fetches nor
        // against the page limit.
        if (m_current.Followed.contains(QLatin1Char('"')) || m_current.Followed.contains(QLatin1Char('+')))
            continue;
        const QString &url = m_current.URL;
        ++m_fetchedCount;
        const bool onSite = TFileFetcher::IsSameSite(url, m_start)
                            && url.startsWith(QLatin1String("http"), Qt::CaseInsensitive);
        // The first item is tried even when it is off-site. Later off-site items are skipped
        // without using up MaxPages.
        if (m_fetchedCount != 1 && !onSite)
            continue;
        // Checked before counting: with MaxPages 10000, page 10000 is fetched and the next
        // candidate ends the crawl, even though the queue still holds items.
        if (m_pagesFetched >= m_search.MaxPages()) {
            m_search.ReportLogLine(QStringLiteral("Page limit reached: %1 pages.").arg(m_pagesFetched));
            end();
            return;
        }
        ++m_pagesFetched;
        m_search.ReportFile(url);
        m_visited.insert(url.toLower());
        // A file is listed from its header alone, whatever its content type.
        m_fetcher.SetDontGetContent(m_current.FileOnly);
        // File-only fetches accept every type; page fetches go back to the saved types.
        m_fetcher.SetDownloadFileTypes(m_current.FileOnly ? TDownloadFileTypes::All() : m_pageTypes);
        m_fetcher.StartFetch(url);
        return; // continues in fetched()
    }
}

void TSiteMapSpider::fetched(bool success)
{
    if (!m_crawling) {
        end();
        return;
    }
    const QString address = m_fetcher.FinalURL();
    // next has already counted this fetch, so a count of 1 means the start page.
    const bool first = m_pagesFetched == 1;
    if (!success) {
        m_search.ReportLogLine(QStringLiteral("Failed: ") + m_current.URL + QStringLiteral(" (")
                               + m_fetcher.StatusText() + QLatin1Char(')'));
        m_search.ReportFetchFailed(m_current.URL, m_fetcher.Response(), m_fetcher.StatusText(), m_current.Referrer);
    } else if (address != m_current.URL && !first && !TFileFetcher::IsSameSite(address, m_start)) {
        m_search.ReportLogLine(QStringLiteral("Left the site: ") + m_current.URL + QStringLiteral(" -> ") + address);
    } else if (address != m_current.URL && m_visited.contains(address.toLower())) {
        // Redirected to a page that was (or is being) listed under its own address.
    } else {
        // The final address is marked as well, so a redirect target is listed only once.
        m_visited.insert(address.toLower());
        handlePage(address);
    }
    next();
}

void TSiteMapSpider::handlePage(const QString &address)
{
    // Never applied to the start page itself (count 1).
    if (m_pagesFetched > 1 && isStartPageAgain(address)) {
        m_search.ReportLogLine(QStringLiteral("Same page as the start page: ") + address);
        return;
    }
    for (const TParsedLink &link : m_fetcher.ParsedLinks()) {
        // Followable links need a followed text of at least two characters. Other file links are
        // queued file-only when their extension is in the profile's FileTypes.
        if (link.Follow && link.Followed.size() >= 2)
            QueueUrl(link.Absolute, link.Followed, address);
        else if (link.FileLink && XRFiles::ExtensionInList(link.Followed, m_search.Profile().FileTypes()))
            QueueUrl(link.Absolute, link.Followed, address, true);
    }
    const QString pageTitle = m_fetcher.Title();
    // The start page becomes the root, and its address and content are kept for isStartPageAgain.
    // Its links were already queued above.
    if (m_pagesFetched == 1) {
        m_startPage = address;
        m_startPageContent = m_fetcher.PageContent();
        if (m_webTree->AddRoot(address, pageTitle, m_fetcher.LastModified()))
            m_search.CountFound(address, pageTitle);
        return;
    }
    if (!isListable(address))
        return;
    m_search.ReportLogLine(address);
    // An untitled page is shown under its address, while the page title passed on stays empty.
    const QString title = pageTitle.isEmpty() ? address : pageTitle;
    if (m_webTree->AddWebItem(address, title, pageTitle, m_fetcher.LastModified()))
        m_search.CountFound(address, title);
}

// A page is listed when its last path segment names no file type, or one of the profile's.
bool TSiteMapSpider::isListable(const QString &address) const
{
    // For example, …/docs/guide.html has the last segment guide.html and is listed only if its
    // extension is in FileTypes; …/docs/ has an empty segment and is always listed.
    const QString path = QUrl(address, QUrl::TolerantMode).path();
    const QString lastSegment = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return !lastSegment.contains(QLatin1Char('.'))
           || XRFiles::ExtensionInList(lastSegment, m_search.Profile().FileTypes());
}

// A server answers for a folder with one of its index pages: the folder address and that page's
// address, in the start page's folder, are the start page when they bring the same page.
bool TSiteMapSpider::isStartPageAgain(const QString &address) const
{
    const QString folder = m_startPage.left(m_startPage.lastIndexOf(QLatin1Char('/')) + 1);
    if (folder.isEmpty() || address.left(address.lastIndexOf(QLatin1Char('/')) + 1) != folder)
        return false;
    const QString name = address.mid(folder.size());
    const QString startName = m_startPage.mid(folder.size());
    if (name.isEmpty() == startName.isEmpty())
        return false;
    const QString indexPage = name.isEmpty() ? startName : name;
    return SiteMapItems::FolderIndexPages.contains(indexPage, Qt::CaseInsensitive)
           && m_fetcher.PageContent() == m_startPageContent;
}

void TSiteMapSpider::end()
{
    // Returns at once once the search has finished, so repeated or late calls finish it only once.
    if (!m_search.IsRunning())
        return;
    // Undoes a possible file-only setting, so the next search starts with page fetching.
    m_fetcher.SetDontGetContent(false);
    m_fetcher.SetDownloadFileTypes(m_pageTypes);
    m_crawling = false;
    m_queue.clear();
    m_waiting.clear();
    m_search.Finish();
}
