/*
 * Builds the site map list through the writer and delivers it according to the profile's output
 * type. It can put the list on the clipboard, write it as a complete page to a file, splice it
 * between markers in an existing file, or hand back a complete page for the editor. Each path
 * fills one result that says whether the map arrived and what the generated-text view shows. The
 * file and insert paths report failures through error prompts and, once written, copy the item
 * pictures beside the target. AutoSaveProfile and UploadFiles serve the steps that follow a file
 * output.
 */
#include "publishing/sitemap/SiteMapOutput.h"

#include "common/GeneralUtils.h"
#include "common/XRFiles.h"
#include "platform/PromptService.h"
#include "publishing/sitemap/SiteMapProfile.h"
#include "publishing/sitemap/SiteMapSettings.h"
#include "publishing/sitemap/SiteMapWriter.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

namespace SiteMapOutput {

// The order matters: MapPictureFolder tests only the first name to decide which folder holds the
// pictures.
const QStringList MapPictureNames = {QStringLiteral("smfolder.gif"), QStringLiteral("smfile.gif"),
                                     QStringLiteral("smimg.gif")};

namespace {

void showError(const QString &caption, const QString &text)
{
    ShowPrompt({.text = text, .caption = caption, .icon = PromptIcon::Error, .buttons = PromptButton::Ok});
}

// Keeps everything up to and including the last slash, so "a/b/map.html" gives "a/b/". A name
// without a slash gives lastIndexOf -1 and so an empty folder, meaning names are then used
// relative to the working folder.
QString folderOf(const QString &file)
{
    return file.left(file.lastIndexOf(QLatin1Char('/')) + 1);
}

// An empty map (nothing was found) replaces a file that may hold the last good map only when the
// user says so.
bool mayReplaceWithEmptyMap(const QString &path)
{
    // Nothing can be lost when there is no file yet, so the empty map is written without asking.
    if (!QFileInfo::exists(path))
        return true;
    // No is the default button, so pressing Enter keeps the old file.
    return ShowPrompt({.text = QStringLiteral("No page was found, so the site map is empty.\n\n"
                                              "Do you want to replace the following file with an empty site map?\n\n")
                               + path,
                       .caption = QStringLiteral("Empty Site Map"),
                       .icon = PromptIcon::Warning,
                       .buttons = PromptButton::Yes | PromptButton::No,
                       .defaultButton = PromptButton::No})
           == PromptButton::Yes;
}

} // namespace

QString GeneratingTypeText(TMapOutputType type)
{
    switch (type) {
    case moutClipboard: return QStringLiteral("Generating Site Map to Windows clipboard...");
    case moutFile: return QStringLiteral("Generating Site Map to specified file...");
    case moutInsert: return QStringLiteral("Generating Site Map, Inserting into specified file...");
    case moutEditor: return QStringLiteral("Generating Site Map to Open in Editor...");
    }
    // Reached only for a value outside the four enumerators, which gives an empty text.
    return {};
}

TSiteMapOutputResult GenerateSiteMap(TSiteMapWriter &writer, const TSiteMapTree &tree, const TMapProfile &profile,
                                     const QString &pictureSource)
{
    const TMapOutputType type = profile.OutputType();
    TSiteMapOutputResult result;
    // The check comes before anything is built. If the user declines, the default result is
    // returned with Delivered false and all texts empty. The clipboard and editor targets are
    // never asked, because they replace no file.
    if (tree.IsEmpty() && (type == moutFile || type == moutInsert)
        && !mayReplaceWithEmptyMap(type == moutFile ? profile.OutputFileName() : profile.OutputInsert()))
        return result;
    // The style-block flag is true only for clipboard and insert. The file and editor targets
    // receive the bare list and wrap it in a complete page afterwards.
    const QByteArray list = writer.BuildSiteMapHTML(tree, profile, type == moutClipboard || type == moutInsert);
    switch (type) {
    case moutClipboard:
        QGuiApplication::clipboard()->setText(QString::fromUtf8(list));
        result.Delivered = true;
        result.Generated = list;
        result.FileLabel = QStringLiteral("Your generated Site Map is on the Windows Clipboard.");
        result.MemoText = list;
        break;
    case moutFile:
        result.Delivered = WriteSiteMapFile(profile, list, pictureSource, result.Generated);
        if (result.Delivered)
            result.FileLabel = QStringLiteral("Your generated Site Map was saved to the following file:\n")
                               + profile.OutputFileName();
        // WriteSiteMapFile builds the page before it tries to write, so the view shows the page
        // even when saving failed.
        result.MemoText = result.Generated;
        break;
    case moutInsert:
        // MemoText receives the whole rewritten file only on success and stays empty otherwise.
        result.Delivered = InsertSiteMapIntoFile(profile, list, pictureSource, result.MemoText);
        if (result.Delivered)
            result.FileLabel = QStringLiteral("Your generated Site Map was inserted into the following file:\n")
                               + profile.OutputInsert();
        result.Generated = list;
        break;
    case moutEditor:
        result.Delivered = true;
        result.Generated = SiteMapMarkup::BuildSiteMapPage(profile, list);
        result.FileLabel = QStringLiteral("Your generated Site Map is ready to be opened in the Editor.");
        result.MemoText = result.Generated;
        break;
    }
    return result;
}

bool WriteSiteMapFile(const TMapProfile &profile, const QByteArray &list, const QString &pictureSource,
                      QByteArray &page)
{
    page = SiteMapMarkup::BuildSiteMapPage(profile, list);
    const QString path = profile.OutputFileName();
    QString error;
    if (!GeneralUtils::WriteFileText(page, path, &error)) {
        showError(QStringLiteral("Site Map Not Saved"),
                  QStringLiteral("The Site Map could not be saved to the following file:\n\n") + path
                      + QStringLiteral("\n\n") + error);
        return false;
    }
    CopyMapIconFiles(profile, path, pictureSource);
    return true;
}

QByteArray ReplaceBetweenMarkers(const QByteArray &text, const QByteArray &list)
{
    using namespace SiteMapMarkup;
    // Example: with start marker S and end marker E, "x S old E y" becomes "x S list CR LF E y".
    // Everything outside the markers, and the markers themselves, are kept.
    const qsizetype start = text.indexOf(InsertStartMarker);
    if (start < 0)
        return {};
    // The search for the end starts after the start marker, so an end marker placed before the
    // start is ignored.
    const qsizetype end = text.indexOf(InsertEndMarker, start + InsertStartMarker.size());
    if (end < 0)
        return {};
    return text.left(start) + InsertStartMarker + list + "\r\n" + InsertEndMarker
           + text.mid(end + InsertEndMarker.size());
}

bool InsertSiteMapIntoFile(const TMapProfile &profile, const QByteArray &list, const QString &pictureSource,
                           QByteArray &fileText)
{
    const QString path = profile.OutputInsert();
    QByteArray text;
    // A missing path, a folder and an unreadable file all produce the same message.
    if (!QFileInfo(path).isFile() || !GeneralUtils::ReadFileText(path, text)) {
        showError(QStringLiteral("File Not Found"), QStringLiteral("Could not locate the following file:\n\n") + path
                                                        + QStringLiteral("\n\nPlease check the Output Settings."));
        return false;
    }
    // A successful replacement always contains both markers, so an empty result can only mean that
    // a marker is missing.
    const QByteArray replaced = ReplaceBetweenMarkers(text, list);
    if (replaced.isEmpty()) {
        showError(QStringLiteral("Site Map Tags Missing"),
                  QStringLiteral("The file does not appear to have Site Map Tags in it.\n\n"
                                 "Please ensure the file has the following tags in it:\n\n"
                                 "<!-- sitemap --><!-- sitemap end -->"));
        return false;
    }
    QString error;
    if (!GeneralUtils::WriteFileText(replaced, path, &error)) {
        showError(QStringLiteral("Site Map Not Saved"),
                  QStringLiteral("The Site Map could not be saved to the following file:\n\n") + path
                      + QStringLiteral("\n\n") + error);
        return false;
    }
    // fileText is assigned only after the write succeeded, so on failure the caller keeps its
    // previous content.
    fileText = replaced;
    CopyMapIconFiles(profile, path, pictureSource);
    return true;
}

QString MapPictureFolder(const QString &programFolder)
{
    const QString pictures = XRFiles::AddTrailingBackslash(programFolder) + QStringLiteral("smimages/");
    // For example, program folder "/app" gives "/app/smimages/" when "smfolder.gif" is there, and
    // "/app/" otherwise. The other two pictures are not checked.
    if (QFileInfo(pictures + MapPictureNames.first()).isFile())
        return pictures;
    return XRFiles::AddTrailingBackslash(programFolder);
}

void CopyMapIconFiles(const TMapProfile &profile, const QString &targetFile, const QString &programFolder)
{
    if (!profile.AddImages())
        return;
    const QString source = MapPictureFolder(programFolder);
    const QString target = folderOf(targetFile);
    for (const QString &name : MapPictureNames) {
        // Pictures already in the target folder are left alone, so they are never overwritten.
        if (QFileInfo(source + name).isFile() && !QFileInfo::exists(target + name))
            QFile::copy(source + name, target + name);
    }
}

bool AutoSaveProfile(TMapProfile &profile, TSiteMapSettings &settings)
{
    // A named profile is saved back to its own file, whatever the output file is.
    if (!profile.Untitled())
        return SaveSiteMapProfile(profile, settings).ok;
    const QString output = profile.OutputFileName();
    // An untitled profile with no output file on disk is not saved, and this still counts as
    // success.
    if (!QFileInfo(output).isFile())
        return true;
    // Cuts off the extension text that ExtractFileExt reports and appends ".swk".
    // SaveSiteMapProfileAs renames the profile only when that save succeeds.
    const QString base = output.left(output.size() - GeneralUtils::ExtractFileExt(output).size());
    return SaveSiteMapProfileAs(base + QStringLiteral(".swk"), profile, settings).ok;
}

QStringList UploadFiles(const TMapProfile &profile, const QString &programFolder)
{
    // The output file comes first. The three picture paths always point into "smimages/" and are
    // listed without checking that they exist.
    QStringList files{profile.OutputFileName()};
    const QString pictures = XRFiles::AddTrailingBackslash(programFolder) + QStringLiteral("smimages/");
    for (const QString &name : MapPictureNames)
        files.append(pictures + name);
    return files;
}

} // namespace SiteMapOutput
