#pragma once
// The local half of the site-map search: walks the folder of the profile's start page (symbolic links
// to folders are never entered) and adds a folder item for every folder and a page item for every file
// of the profile's file types. Pending events are handled every few milliseconds, so the window stays
// responsive and Cancel stops the walk at the next entry. The page items of one folder join the tree
// together, once the folder's listing is done: the views see one insertion a folder.
#include "common/XRFiles.h"
#include "publishing/sitemap/SiteMapDateText.h"
#include "publishing/sitemap/SiteMapItems.h"

#include <QElapsedTimer>
#include <QString>

#include <memory>
#include <vector>

class TSiteMapSearchHost;
class TXRFileFinder;
class TXRFileInfo;

class TSiteMapLocalWalk
{
public:
    explicit TSiteMapLocalWalk(TSiteMapSearchHost &search);
    void Run();

    // The folder of the start page, with a trailing "/".
    static QString RootFolder(const QString &indexPage);

private:
    void newFolder(TXRFileFinder &finder, const QString &folder, bool &ignore);
    void found(TXRFileFinder &finder, const QString &folder, const TXRFileInfo &info);
    void addFolderItem(const QString &folder);
    void addFileItem(const QString &folder, const QString &path, const TXRFileInfo &info);
    // Puts the waiting page items of the folder listed last into the tree.
    void addWaitingFileItems();
    QString pageText(const TXRFileInfo &info) const;
    bool isOutputFile(const QString &path) const;
    // The item's site address: the path below the root, percent-encoded per segment, appended to
    // the web-site address.
    QString siteAddress(const QString &path) const;
    void keepWindowAlive(TXRFileFinder &finder);

    TSiteMapSearchHost &m_search;
    QString m_root;
    QString m_website;
    XRFiles::TExtensionList m_fileTypes;
    XRFiles::TExtensionList m_pictureFiles;
    XRFiles::TExtensionList m_titleFiles;
    QString m_outputFile;                                          // never listed (letter case ignored)
    TDataRec m_newItem;                                            // the profile's defaults
    std::vector<std::unique_ptr<TSiteMapNode>> m_waitingFileItems; // all of one folder
    TIgnoreList m_ignoreFolders;
    TIgnoreList m_ignoreFiles;
    bool m_usePageTitles;
    bool m_logShown = true;
    TW3CDateTimeFormatter m_dateText;
    QElapsedTimer m_sinceEvents;
};
