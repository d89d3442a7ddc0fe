/*
 * Turns crawled page addresses into folder nodes and page items of the item tree. AddRoot must
 * come first, because it records the start page's folder, and later calls hang the site below the
 * root. AddWebItem filters ignored files and folders, then finds or builds the chain of folder
 * nodes for the address's folder, with one FindOrCreateChild per path segment. It adds the item
 * under the last of them.
 */
#include "publishing/sitemap/SiteMapWebTree.h"

#include "publishing/sitemap/SiteMapProfile.h"

namespace {

QString folderAddressOf(const QString &address)
{
    return address.left(address.lastIndexOf(QLatin1Char('/')) + 1);
}

// "http://h/a/b/" gives "b".
QString lastFolderName(const QString &folderAddress)
{
    const QString withoutSlash = folderAddress.chopped(1);
    return withoutSlash.mid(withoutSlash.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

TSiteMapWebTree::TSiteMapWebTree(TSiteMapTree &tree, const TMapProfile &profile)
    : m_tree(tree), m_profile(profile), m_ignoreFolders(profile.IgnoreFolders()), m_ignoreFiles(profile.IgnoreFiles())
{
}

TDataRec TSiteMapWebTree::newFolderRec(const QString &address, const QString &text) const
{
    // Folder nodes made on the way get the current time as last change.
    TDataRec data = SiteMapItems::NewDataRec(m_profile, address, true);
    data.Text = text;
    data.Folder = address;
    data.URL = address;
    data.LastMod = m_dateText.Format(QDateTime::currentDateTime());
    return data;
}

TSiteMapNode *TSiteMapWebTree::AddRoot(const QString &address, const QString &pageTitle, const QDateTime &lastModified)
{
    TDataRec data = SiteMapItems::NewDataRec(m_profile, address, true);
    data.Text = pageTitle;
    // The folder the start page lies in, so that the pages beside it find the root as their folder
    // even when the start address names a page.
    data.Folder = folderAddressOf(address);
    data.URL = address;
    data.LastMod = m_dateText.Format(lastModified);
    m_startFolder = data.Folder;
    return m_tree.AddNode(nullptr, data, smiFolder);
}

TSiteMapNode *TSiteMapWebTree::AddWebItem(const QString &address, const QString &title, const QString &pageTitle,
                                          const QDateTime &lastModified)
{
    if (address.isEmpty() || m_ignoreFiles.Contains(address))
        return nullptr;
    // A folder address is its own folderAddress, so its item goes below the node for that same
    // folder; sharing its parent's Folder, it is never an index candidate.
    const bool isFolder = address.endsWith(QLatin1Char('/'));
    const QString folderAddress = folderAddressOf(address);
    if (m_ignoreFolders.Contains(folderAddress))
        return nullptr;

    TDataRec data = SiteMapItems::NewDataRec(m_profile, address, isFolder);
    data.LastMod = m_dateText.Format(lastModified);
    if (!isFolder)
        data.Text = title;
    else if (m_tree.IsEmpty())
        data.Text = pageTitle.isEmpty() ? QStringLiteral("Home") : pageTitle;
    else
        data.Text = pageTitle.isEmpty() ? lastFolderName(folderAddress) : pageTitle;
    data.Folder = folderAddress;
    data.URL = address;

    TSiteMapNode *parent = FindOrCreateUrlFolderNode(folderAddress);
    if (!parent)
        return nullptr;
    return m_tree.AddNode(parent, data, isFolder && pageTitle.isEmpty() ? smiFolder : smiPage);
}

TSiteMapNode *TSiteMapWebTree::FindOrCreateUrlFolderNode(const QString &folderAddress)
{
    if (folderAddress.size() < 8)
        return nullptr;
    QString prefix;
    QString rest;
    if (folderAddress.left(7).toLower() == QLatin1String("http://")) {
        prefix = QStringLiteral("http://");
        rest = folderAddress.mid(7);
    } else {
        prefix = QStringLiteral("https://");
        rest = folderAddress.mid(8);
    }
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return nullptr;
    prefix += rest.left(slash + 1);
    rest = rest.mid(slash + 1);
    // A site that lies in a folder of its host grows from the start page's node, which stands for
    // that folder; only addresses outside it are placed from the host's root.
    if (!m_startFolder.isEmpty() && folderAddress.startsWith(m_startFolder) && m_tree.FirstNode()) {
        prefix = m_startFolder;
        rest = folderAddress.mid(m_startFolder.size());
    }
    if (rest.isEmpty())
        return m_tree.FirstNode();
    if (rest.contains(QLatin1String("..")))
        return nullptr;

    TSiteMapNode *node = nullptr;
    for (const QString &segment : rest.split(QLatin1Char('/'))) {
        if (segment.isEmpty())
            break;
        node = FindOrCreateChild(prefix, prefix + segment + QLatin1Char('/'), segment);
        prefix += segment + QLatin1Char('/');
    }
    return node;
}

TSiteMapNode *TSiteMapWebTree::FindOrCreateChild(const QString &parentAddress, const QString &childAddress,
                                                 const QString &segment)
{
    if (parentAddress.contains(QLatin1String("..")))
        return nullptr;
    // Looked up by Folder text; a missing parent becomes a new top-level node titled with its
    // whole address.
    TSiteMapNode *parent = m_tree.FindFolderNode(parentAddress);
    if (!parent)
        parent = m_tree.AddNode(nullptr, newFolderRec(parentAddress, parentAddress), smiFolder);
    for (int row = 0; row < parent->ChildCount(); ++row)
        if (parent->Child(row)->Data.Folder == childAddress)
            return parent->Child(row);
    return m_tree.AddNode(parent, newFolderRec(childAddress, segment), smiFolder);
}
