#include "publishing/openweb/PageDownload.h"

#include "common/GeneralUtils.h"
#include "publishing/fetcher/FileFetcher.h"
#include "publishing/openweb/OpenFromWebRules.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// The folder of Path made with every missing level, and still inside SaveFolder once links are
// followed (a link inside the folder must not lead the file elsewhere).
bool prepareFolder(const QString &path, const QString &saveFolder)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    const QString root = QFileInfo(saveFolder).canonicalFilePath();
    const QString real = QFileInfo(folder).canonicalFilePath();
    return !root.isEmpty() && (real == root || real.startsWith(root + QLatin1Char('/')));
}

void saveDependentFiles(TFileFetcher &fetcher, const QString &pageUrl, const QString &saveFolder,
                        QStringList &savedFiles)
{
    const QStringList links = fetcher.PageLinks();
    fetcher.SetDontParseFile(true);
    // Scripts and style sheets often come as application types; beside a page they are wanted.
    fetcher.SetDownloadFileTypes(TDownloadFileTypes::All());
    QSet<QString> handled;
    for (const QString &link : links) {
        if (handled.contains(link) || !TFileFetcher::IsSameHost(link, pageUrl))
            continue;
        handled.insert(link);
        const QString localPath = OpenFromWeb::MapUrlToLocalPath(pageUrl, saveFolder, link);
        if (localPath.isEmpty() || QFileInfo::exists(localPath) || QFileInfo(localPath).isSymLink())
            continue;
        const bool arrived = fetcher.Fetch(link);
        if (fetcher.Response() == TFileFetcher::ResponseAborted)
            return;
        if (!arrived || !prepareFolder(localPath, saveFolder))
            continue;
        if (GeneralUtils::WriteFileText(fetcher.PageContent(), localPath))
            savedFiles << localPath;
    }
}

} // namespace

PageDownloadResult DownloadPage(TFileFetcher &fetcher, const PageDownloadRequest &request)
{
    PageDownloadResult result;
    fetcher.SetDownloadFileTypes(TDownloadFileTypes::All().Without(mimeApplication));
    fetcher.SetDontParseFile(false);
    fetcher.SetLinkTypes(request.dependentTypes);
    fetcher.SetShowAllLinkTypes(true);
    if (!fetcher.Fetch(request.url))
        return result;
    result.fetched = true;
    result.content = fetcher.PageContent();
    if (request.dependentTypes != TLinkTypes{} && !request.saveFolder.isEmpty())
        saveDependentFiles(fetcher, fetcher.FinalURL(), request.saveFolder, result.savedFiles);
    return result;
}
