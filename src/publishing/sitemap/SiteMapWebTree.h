#pragma once
// Places the spider's pages in the item tree: a folder node for every folder of an address (made on
// the way when missing), each page below the node of its folder.
#include "publishing/sitemap/SiteMapDateText.h"
#include "publishing/sitemap/SiteMapItems.h"

#include <QDateTime>

class TMapProfile;

class TSiteMapWebTree
{
public:
    TSiteMapWebTree(TSiteMapTree &tree, const TMapProfile &profile);

    // The first page of the search: a top-level folder node for address.
    TSiteMapNode *AddRoot(const QString &address, const QString &pageTitle, const QDateTime &lastModified);
    // A later page. title is the item's text (for a page item); pageTitle is the page's own title,
    // empty when it has none. Nothing is added (nullptr) for an empty or ignored address or when no
    // folder node can be found or made for it.
    TSiteMapNode *AddWebItem(const QString &address, const QString &title, const QString &pageTitle,
                             const QDateTime &lastModified);
    // The node of a folder address ending in "/", made with every missing level above it, from the
    // root's node for a folder inside the start page's folder; nullptr for an address that is too
    // short, has no folder part or holds "..".
    TSiteMapNode *FindOrCreateUrlFolderNode(const QString &folderAddress);
    TSiteMapNode *FindOrCreateChild(const QString &parentAddress, const QString &childAddress, const QString &segment);

private:
    TDataRec newFolderRec(const QString &address, const QString &text) const;

    TSiteMapTree &m_tree;
    const TMapProfile &m_profile;
    TIgnoreList m_ignoreFolders;
    TIgnoreList m_ignoreFiles;
    QString m_startFolder; // the folder of the root's page, once AddRoot made it
    mutable TW3CDateTimeFormatter m_dateText;
};
