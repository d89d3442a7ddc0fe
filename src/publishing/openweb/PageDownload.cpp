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

// The page's links of the chosen types, fetched and written beside the page; each one, saved or not,
// goes into the result once.
void saveDependentFiles(TFileFetcher &fetcher, const QString &pageUrl, const QString &saveFolder,
                        PageDownloadResult &result)
{
    const QStringList links = fetcher.PageLinks();
    fetcher.SetDontParseFile(true);
    // Scripts and style sheets often come as application types; beside a page they are wanted.
    fetcher.SetDownloadFileTypes(TDownloadFileTypes::All());
    // The page itself, when it links to itself, is the file the dialog saves under the chosen name.
    QSet<QString> handled{pageUrl};
    for (const QString &link : links) {
        if (handled.contains(link))
            continue;
        handled.insert(link);
        const auto skip = [&](const QString &reason) { result.skippedFiles.append({link, reason}); };
        if (!TFileFetcher::IsSameHost(link, pageUrl)) {
            skip(QStringLiteral("it is on another server"));
            continue;
        }
        QString why;
        const QString localPath = OpenFromWeb::MapUrlToLocalPath(pageUrl, saveFolder, link, &why);
        if (localPath.isEmpty()) {
            skip(why);
            continue;
        }
        if (QFileInfo::exists(localPath) || QFileInfo(localPath).isSymLink()) {
            skip(QStringLiteral("a file of that name is already there"));
            continue;
        }
        QString writeError;
        const bool arrived = fetcher.Fetch(link);
        if (fetcher.Response() == TFileFetcher::ResponseAborted)
            return;
        if (!arrived)
            skip(fetcher.StatusText().isEmpty() ? QStringLiteral("it could not be fetched") : fetcher.StatusText());
        else if (!prepareFolder(localPath, saveFolder))
            skip(QStringLiteral("its folder could not be made"));
        else if (!GeneralUtils::WriteFileText(fetcher.PageContent(), localPath, &writeError))
            skip(QStringLiteral("it could not be written: ") + writeError);
        else
            result.savedFiles << localPath;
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
        saveDependentFiles(fetcher, fetcher.FinalURL(), request.saveFolder, result);
    return result;
}

QString SkippedFilesText(const QList<SkippedFile> &skipped, int shown)
{
    if (skipped.isEmpty())
        return {};
    QStringList lines{QStringLiteral("The page was saved, but not these files it needs:"), QString()};
    for (const SkippedFile &file : skipped.mid(0, shown))
        lines << file.url + QStringLiteral(": ") + file.reason;
    if (skipped.size() > shown)
        lines << QStringLiteral("... and %1 more.").arg(skipped.size() - shown);
    return lines.join(QLatin1Char('\n'));
}

QString SavedDownloadStatusText(const PageDownloadResult &result)
{
    const auto files = [](qsizetype count) {
        return count == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(count);
    };
    QString text = QStringLiteral("Page saved");
    if (!result.savedFiles.isEmpty())
        text += QStringLiteral(" with ") + files(result.savedFiles.size());
    if (const qsizetype skipped = result.skippedFiles.size(); skipped > 0)
        text += QStringLiteral("; ") + files(skipped)
                + (skipped == 1 ? QStringLiteral(" it needs was not saved") : QStringLiteral(" it needs were not saved"));
    return text + QLatin1Char('.');
}
