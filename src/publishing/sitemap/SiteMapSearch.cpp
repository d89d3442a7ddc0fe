/*
 * Runs one site-map search on the window's event loop. Start resets the counters, empties the tree
 * and defers the work to run through a zero-delay timer, so the caller returns before any file is
 * searched. run either walks the local folder in one go or hands control to the spider, which
 * calls Finish when its queue empties or it is stopped. Cancel only sets the flag and stops the
 * spider. Every path ends in Finish, which clears m_running and emits SearchFinished.
 */
#include "publishing/sitemap/SiteMapSearch.h"

#include "publishing/sitemap/SiteMapLocalWalk.h"
#include "publishing/sitemap/SiteMapProfile.h"
#include "publishing/sitemap/SiteMapSpider.h"
#include "publishing/sitemap/SiteMapTree.h"

#include <QMetaMethod>
#include <QTimer>

TSiteMapSearch::TSiteMapSearch(TMapProfile &profile, TSiteMapTree &tree, QObject *parent)
    : QObject(parent), m_profile(profile), m_tree(tree), m_spider(std::make_unique<TSiteMapSpider>(*this))
{
}

TSiteMapSearch::~TSiteMapSearch() = default;

TFileFetcher &TSiteMapSearch::Fetcher()
{
    return m_spider->Fetcher();
}

void TSiteMapSearch::Start()
{
    // A second Start while a search runs is ignored.
    if (m_running)
        return;
    m_running = true;
    m_cancelled = false;
    m_filesFound = 0;
    // Fixed for the whole search, so a profile change made during the search does not switch
    // between walk and spider.
    m_local = m_profile.SpiderType() == mstLocal;
    emit StatusTitleChanged(QStringLiteral("Searching for files, please wait...."));
    m_tree.Clear();
    emit SearchStarted();
    emit FilesFoundChanged(0);
    // Deferred so the window handles the start signals first; a Cancel before this event makes run
    // go straight to Finish.
    QTimer::singleShot(0, this, &TSiteMapSearch::run);
}

void TSiteMapSearch::run()
{
    if (m_cancelled) {
        Finish();
    } else if (m_local) {
        TSiteMapLocalWalk(*this).Run();
        Finish();
    } else {
        m_spider->Start(); // ends with Finish()
    }
}

void TSiteMapSearch::Cancel()
{
    // Ignored when idle or already cancelled, so the spider is stopped at most once per search.
    if (!m_running || m_cancelled)
        return;
    m_cancelled = true;
    if (!m_local)
        m_spider->Stop(); // the local walk sees the flag at its next entry
}

bool TSiteMapSearch::IsLogShown() const
{
    // True when at least one receiver is connected to LogLine.
    return isSignalConnected(QMetaMethod::fromSignal(&TSiteMapSearch::LogLine));
}

void TSiteMapSearch::CountFound(const QString &address, const QString &text)
{
    ++m_filesFound;
    emit FilesFoundChanged(m_filesFound);
    emit PageFound(address, text);
}

void TSiteMapSearch::Finish()
{
    const QString total = QString::number(m_filesFound);
    emit LogLine(QStringLiteral("Total Files: ") + total);
    // Pruned before m_running is cleared, so the tree is final by the time SearchFinished is
    // emitted.
    if (m_local)
        removeEmptyFolders();
    emit LookingInChanged(QString());
    emit FileChanged(QString());
    emit StatusTitleChanged(QStringLiteral("Search Complete! Press Next to View Results."));
    emit TotalChanged(QStringLiteral("Total Files Found: ") + total);
    m_running = false;
    emit SearchFinished(m_filesFound);
}

// Last to first, so a folder that held only empty folders is empty by the time it is reached.
void TSiteMapSearch::removeEmptyFolders()
{
    // The loop walks this copy of the node list, so removing nodes does not change the sequence it
    // iterates.
    const std::vector<TSiteMapNode *> nodes = m_tree.NodesInTreeOrder();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if ((*it)->ImageIndex == smiFolder && (*it)->ChildCount() == 0)
            m_tree.RemoveNode(*it);
}
