#include "publishing/sitemap/SiteMapLocalWalk.h"

#include "common/XRFileFinder.h"
#include "common/XRFiles.h"
#include "publishing/sitemap/SiteMapProfile.h"
#include "publishing/sitemap/SiteMapSearchHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long the walk may keep the window's events waiting.
constexpr qint64 EventIntervalMs = 20;

QString outputFileOf(const TMapProfile &profile)
{
    switch (profile.OutputType()) {
    case moutFile: return profile.OutputFileName();
    case moutInsert: return profile.OutputInsert();
    default: return {};
    }
}

// "/a/b/" gives "/a/"; "/a/b/c.html" gives "/a/b/".
QString parentFolderOf(const QString &path)
{
    const QString withoutSlash = path.endsWith(QLatin1Char('/')) ? path.chopped(1) : path;
    return withoutSlash.left(withoutSlash.lastIndexOf(QLatin1Char('/')) + 1);
}

// "/a/b/" gives "b".
QString nameOf(const QString &folder)
{
    const QStringView withoutSlash = QStringView(folder).chopped(1);
    return withoutSlash.sliced(withoutSlash.lastIndexOf(QLatin1Char('/')) + 1).toString();
}

// The first of the folder's index pages that is a file, or a link to one; empty when none is. The
// folder is opened once and each name looked up in it, so however deep it lies its path is walked
// once rather than once a name.
QString firstIndexPageIn(const QString &folder)
{
    const int folderFd = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return {};
    QString found;
    for (const QString &indexPage : SiteMapItems::FolderIndexPages) {
        struct stat status;
        if (::fstatat(folderFd, QFile::encodeName(indexPage).constData(), &status, 0) == 0 && S_ISREG(status.st_mode)) {
            found = indexPage;
            break;
        }
    }
    ::close(folderFd);
    return found;
}

} // namespace

TSiteMapLocalWalk::TSiteMapLocalWalk(TSiteMapSearchHost &search)
    : m_search(search), m_root(RootFolder(search.Profile().IndexPage())), m_website(search.Profile().Website()),
      m_fileTypes(search.Profile().FileTypes()), m_pictureFiles(SiteMapItems::PictureFileMasks),
      m_titleFiles(SiteMapItems::PageTitleFileMasks), m_outputFile(outputFileOf(search.Profile())),
      m_newItem(SiteMapItems::NewDataRec(search.Profile(), QString(), false)),
      m_ignoreFolders(search.Profile().IgnoreFolders()), m_ignoreFiles(search.Profile().IgnoreFiles()),
      m_usePageTitles(search.Profile().UsePageTitles())
{
}

QString TSiteMapLocalWalk::RootFolder(const QString &indexPage)
{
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
        m_search.ReportLogLine(QStringLiteral("The Index Page folder cannot be found: ") + m_root);
        return;
    }
    finder.SetFilename(QStringLiteral("*.*"));
    finder.SetSubfolders(true);
    finder.OnNewFolder = [this, &finder](const QString &folder, bool &ignore) { newFolder(finder, folder, ignore); };
    finder.OnFound = [this, &finder](const QString &folder, TXRFileInfo &info) { found(finder, folder, info); };
    m_logShown = m_search.IsLogShown();
    m_sinceEvents.start();
    finder.Execute();
    addWaitingFileItems();
}

void TSiteMapLocalWalk::keepWindowAlive(TXRFileFinder &finder)
{
    if (m_sinceEvents.elapsed() >= EventIntervalMs) {
        QCoreApplication::processEvents();
        m_sinceEvents.restart();
    }
    if (m_search.IsCancelled())
        finder.Abort();
}

void TSiteMapLocalWalk::newFolder(TXRFileFinder &finder, const QString &folder, bool &ignore)
{
    addWaitingFileItems(); // the folder listed before is done
    m_search.ReportLookingIn(folder);
    if (m_ignoreFolders.Contains(folder)) {
        m_search.ReportLogLine(QStringLiteral("Ignoring Folder: ") + folder);
        ignore = true;
    } else {
        m_search.ReportLogLine(QStringLiteral("Scanning Folder: ") + folder);
        addFolderItem(folder);
    }
    keepWindowAlive(finder);
}

void TSiteMapLocalWalk::found(TXRFileFinder &finder, const QString &folder, const TXRFileInfo &info)
{
    QString path;
    path.reserve(folder.size() + info.Name.size());
    path += folder;
    path += info.Name;
    m_search.ReportFile(path);
    if (m_fileTypes.Contains(info.Name)) {
        if (m_logShown)
            m_search.ReportLogLine(QStringLiteral("  ") + path);
        if (!isOutputFile(path) && !m_ignoreFiles.Contains(path))
            addFileItem(folder, path, info);
    }
    keepWindowAlive(finder);
}

bool TSiteMapLocalWalk::isOutputFile(const QString &path) const
{
    // Letter case is ignored one character for one, so only a path of the same length can be it.
    return path.size() == m_outputFile.size() && path.compare(m_outputFile, Qt::CaseInsensitive) == 0;
}

QString TSiteMapLocalWalk::siteAddress(const QString &path) const
{
    const QStringView below = QStringView(path).sliced(m_root.size());
    QString address;
    address.reserve(m_website.size() + below.size());
    address += m_website;
    SiteMapItems::AppendEncodedPath(address, below);
    return address;
}

void TSiteMapLocalWalk::addFolderItem(const QString &folder)
{
    TSiteMapTree &tree = m_search.Tree();
    TDataRec data = SiteMapItems::NewDataRec(m_search.Profile(), folder, true);
    if (tree.IsEmpty())
        data.Text = QStringLiteral("Home");
    else
        data.Text = nameOf(folder);
    data.Folder = folder;
    const QString indexPage = firstIndexPageIn(folder);
    data.URL = indexPage.isEmpty() ? m_website : siteAddress(folder + indexPage);
    // The formatter reads the instant only; the clock's time needs no conversion to local time.
    data.LastMod = m_dateText.Format(QDateTime::currentDateTimeUtc());
    tree.AddNode(tree.FindFolderNode(parentFolderOf(folder)), data, smiFolder);
}

void TSiteMapLocalWalk::addFileItem(const QString &folder, const QString &path, const TXRFileInfo &info)
{
    auto item = std::make_unique<TSiteMapNode>();
    TDataRec &data = item->Data;
    data = m_newItem;
    data.Path = path;
    data.Text = pageText(info);
    data.Folder = folder;
    data.URL = siteAddress(path); // LastMod is read when asked for
    item->ImageIndex = m_pictureFiles.Contains(info.Name) ? smiPicture : smiPage;
    m_search.CountFound(data.URL, data.Text);
    m_waitingFileItems.push_back(std::move(item));
}

// The page title, read through the folder the walk holds open; else, as without titles, the finder's
// own name, without a copy.
QString TSiteMapLocalWalk::pageText(const TXRFileInfo &info) const
{
    if (!m_usePageTitles || !m_titleFiles.Contains(info.Name))
        return info.Name;
    const int fd = info.OpenForReading();
    if (fd < 0)
        return info.Name;
    const QByteArray head = SiteMapItems::ReadPageHeadFrom(fd);
    ::close(fd);
    const QString title = SiteMapItems::TitleInPageHead(head);
    return title.isEmpty() ? info.Name : title;
}

void TSiteMapLocalWalk::addWaitingFileItems()
{
    if (m_waitingFileItems.empty())
        return;
    // All lie in one folder, whose folder item was added when the walk entered it: their parent.
    TSiteMapTree &tree = m_search.Tree();
    TSiteMapNode *const parent = tree.FindFolderNode(m_waitingFileItems.front()->Data.Folder);
    tree.AddNodes(parent, std::move(m_waitingFileItems));
    m_waitingFileItems.clear();
}
