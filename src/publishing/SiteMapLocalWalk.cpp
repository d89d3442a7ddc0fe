/*
 * Walks the folder that holds the profile's index page on the local disk and fills the search's
 * site-map tree with one folder item per scanned folder and one page or picture item per matching
 * file. Run sets up a file finder whose callbacks, newFolder and found, do the work as folders and
 * files turn up. Each file is hung under the node looked up for its folder. On each callback the
 * walk runs pending window events once at least 20 ms have passed since the last run, and aborts
 * the finder when the search is cancelled. Addresses are the website followed by the encoded path
 * below the root.
 */
#include "publishing/SiteMapLocalWalk.h"

#include "common/XRFileFinder.h"
#include "common/XRFiles.h"
#include "publishing/SiteMapProfile.h"
#include "publishing/SiteMapSearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// How long the walk may keep the window's events waiting.
constexpr qint64 EventIntervalMs = 20;

QString outputFileOf(const TMapProfile &profile)
{
    // Only file or insert output names a file to keep out of the list; other output types give an
    // empty name, which no found path equals.
    switch (profile.OutputType()) {
    case moutFile:
        return profile.OutputFileName();
    case moutInsert:
        return profile.OutputInsert();
    default:
        return {};
    }
}

// "/a/b/" gives "/a/"; "/a/b/c.html" gives "/a/b/".
QString parentFolderOf(const QString &path)
{
    // A path with no slash gives an empty string, because lastIndexOf's -1 plus one leaves zero
    // characters.
    const QString withoutSlash = path.endsWith(QLatin1Char('/')) ? path.chopped(1) : path;
    return withoutSlash.left(withoutSlash.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

TSiteMapLocalWalk::TSiteMapLocalWalk(TSiteMapSearch &search)
    : m_search(search), m_root(RootFolder(search.Profile().IndexPage())), m_website(search.Profile().Website()),
      m_fileTypes(search.Profile().FileTypes()), m_outputFile(outputFileOf(search.Profile())),
      m_ignoreFolders(search.Profile().IgnoreFolders()), m_ignoreFiles(search.Profile().IgnoreFiles()),
      m_usePageTitles(search.Profile().UsePageTitles())
{
}

QString TSiteMapLocalWalk::RootFolder(const QString &indexPage)
{
    // For example, "site/index.html" gives "site/", resolved against the current folder. A name
    // with no slash has no folder and gives an empty root, which Run reports as not found.
    const qsizetype slash = indexPage.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {};
    // Spelled as the finder spells the folders it reports, so the paths below it start with it.
    return XRFiles::AddTrailingBackslash(QDir::cleanPath(QDir::current().absoluteFilePath(indexPage.left(slash + 1))));
}

void TSiteMapLocalWalk::Run()
{
    TXRFileFinder finder;
    QString error;
    if (m_root.isEmpty() || !finder.SetLocation(m_root, &error)) {
        emit m_search.LogLine(QStringLiteral("The Index Page folder cannot be found: ") + m_root);
        return;
    }
    finder.SetFilename(QStringLiteral("*.*"));
    finder.SetSubfolders(true);
    // The callbacks capture the local finder by reference; they are stored in that finder and run
    // inside Execute, while it still exists.
    finder.OnNewFolder = [this, &finder](const QString &folder, bool &ignore) { newFolder(finder, folder, ignore); };
    finder.OnFound = [this, &finder](const QString &folder, TXRFileInfo &info) { found(finder, folder, info); };
    // This is read once per walk, so found need not ask the search again for every file.
    m_logShown = m_search.IsLogShown();
    m_sinceEvents.start();
    finder.Execute();
}

void TSiteMapLocalWalk::keepWindowAlive(TXRFileFinder &finder)
{
    // For example, callbacks arriving every 5 ms let events through on roughly every fourth one.
    if (m_sinceEvents.elapsed() >= EventIntervalMs) {
        QCoreApplication::processEvents();
        m_sinceEvents.restart();
    }
    // Cancellation is checked on every callback, not only when events were run.
    if (m_search.IsCancelled())
        finder.Abort();
}

void TSiteMapLocalWalk::newFolder(TXRFileFinder &finder, const QString &folder, bool &ignore)
{
    emit m_search.LookingInChanged(folder);
    // An ignored folder gets no folder item, and ignore is set for the finder.
    if (m_ignoreFolders.Contains(folder)) {
        emit m_search.LogLine(QStringLiteral("Ignoring Folder: ") + folder);
        ignore = true;
    } else {
        emit m_search.LogLine(QStringLiteral("Scanning Folder: ") + folder);
        addFolderItem(folder);
    }
    keepWindowAlive(finder);
}

void TSiteMapLocalWalk::found(TXRFileFinder &finder, const QString &folder, const TXRFileInfo &info)
{
    const QString path = folder + info.Name;
    emit m_search.FileChanged(path);
    if (XRFiles::ExtensionInList(path, m_fileTypes)) {
        if (m_logShown)
            emit m_search.LogLine(QStringLiteral("  ") + path);
        // The profile's own output file, compared case-insensitively, and ignored files are logged
        // but get no item.
        if (path.compare(m_outputFile, Qt::CaseInsensitive) != 0 && !m_ignoreFiles.Contains(path))
            addFileItem(folder, path, info);
    }
    keepWindowAlive(finder);
}

QString TSiteMapLocalWalk::siteAddress(const QString &path) const
{
    QString address = m_website;
    // The root is cut off by its length, which relies on every path starting with m_root spelled
    // the same way, e.g. root "/w/site/" and path "/w/site/a/b.html" append "a/b.html".
    SiteMapItems::AppendEncodedPath(address, QStringView(path).sliced(m_root.size()));
    return address;
}

void TSiteMapLocalWalk::addFolderItem(const QString &folder)
{
    TSiteMapTree &tree = m_search.Tree();
    TDataRec data = SiteMapItems::NewDataRec(m_search.Profile(), folder, true);
    // The first folder added, the root, is named Home; every other folder takes its last name,
    // with the trailing slash chopped first.
    if (tree.IsEmpty())
        data.Text = QStringLiteral("Home");
    else
        data.Text = QFileInfo(folder.chopped(1)).fileName();
    data.Folder = folder;
    data.URL = m_website;
    // Index pages are tried in the list's order, and the first one that exists gives the folder's
    // address; with none, the folder links to the website itself.
    for (const QString &indexPage : SiteMapItems::FolderIndexPages) {
        if (QFileInfo(folder + indexPage).isFile()) {
            data.URL = siteAddress(folder + indexPage);
            break;
        }
    }
    // Folders are dated with the time of the walk, not a modification time.
    data.LastMod = m_dateText.Format(QDateTime::currentDateTime());
    // The parent is looked up by its folder path, e.g. "/w/site/a/" is looked up under "/w/site/".
    tree.AddNode(tree.FindFolderNode(parentFolderOf(folder)), data, smiFolder);
}

void TSiteMapLocalWalk::addFileItem(const QString &folder, const QString &path, const TXRFileInfo &info)
{
    TSiteMapTree &tree = m_search.Tree();
    TDataRec data = SiteMapItems::NewDataRec(m_search.Profile(), path, false);
    // Without titles the finder's own name serves, without a copy.
    data.Text = m_usePageTitles ? SiteMapItems::GetPageTitle(path, true) : info.Name;
    data.Folder = folder;
    data.URL = siteAddress(path);
    const QDateTime modified = info.Time();
    // A file whose time is not valid is dated now instead.
    data.LastMod = m_dateText.Format(modified.isValid() ? modified : QDateTime::currentDateTime());
    // The picture masks choose the picture image; every other listed type shows as a page.
    const int image = XRFiles::ExtensionInList(path, SiteMapItems::PictureFileMasks) ? smiPicture : smiPage;
    tree.AddNode(tree.FindFolderNode(data.Folder), data, image);
    // Only files are counted, and only after their node has been added.
    m_search.countFound(data.URL, data.Text);
}
