/*
 * Holds a site map profile's settings and moves them to and from ".swk" files through a Tpf0 class
 * table that pairs each stored field name with its getter and setter. Loading reads into a fresh
 * profile preset with defaults, forces the fixed layout fields, and copies the result to the
 * caller only after a successful read. Saving forces the same layout fields and writes under the
 * profile's FileName; Save As works on a copy, so a failed save leaves the profile's name
 * unchanged. A successful load or save records the path as the last file in the settings.
 */
#include "publishing/sitemap/SiteMapProfile.h"

#include "common/GeneralUtils.h"
#include "platform/AppPaths.h"
#include "platform/StartupGlobals.h"
#include "publishing/sitemap/SiteMapSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

// Semicolon-separated name patterns, each one followed by a semicolon, including the last.
const QString DefaultSiteMapFileTypes = QStringLiteral(
    "*.htm;*.html;*.shtm;*.shtml;*.txt;*.php;*.php4;*.php5;*.pdf;*.swf;*.asp;*.cfm;");
const QString SiteMapProfileFilter = QStringLiteral("Velvor Google Sitewalker Profile (*.swk)");
const QString SiteMapProfileExtension = QStringLiteral("swk");

namespace {

// Where a new map is written unless the user says otherwise: a folder that exists, so that the
// first save does not fail. The desktop when there is one, else the working folder, else home.
QString DefaultOutputFolder()
{
    // The desktop is tried before WorkingFolder; an empty path or one that is not an existing
    // folder is skipped.
    for (const QString &folder :
         {QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), Globals().WorkingFolder})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    return QDir::homePath();
}

} // namespace

TMapProfile::TMapProfile()
    : m_OutputFileName(GeneralUtils::AddTrailingBackslash(DefaultOutputFolder()) + QStringLiteral("sitemap.html"))
{
}

void TMapProfile::SetFileName(const QString &value)
{
    // Setting the same name again changes nothing; a new name marks the profile as named but does
    // not set Modified.
    if (m_FileName == value)
        return;
    m_FileName = value;
    m_Untitled = false;
}

// Each line gets its own '\n', so ["a","b"] gives "a\nb\n"; the setter drops the empty part after
// the final line end, so the text round-trips to the same list.
QString TMapProfile::FollowQueryPartsText() const
{
    QString text;
    for (const QString &line : m_FollowQueryParts)
        text += line + QLatin1Char('\n');
    return text;
}

void TMapProfile::SetFollowQueryPartsText(const QString &text)
{
    // Lines as a text box gives them: any line end, no empty line after the last line end.
    QStringList lines;
    if (!text.isEmpty()) {
        // "\r\n" is listed first so it counts as one line end. For example, "a\r\nb\n" splits into
        // "a", "b" and "", and the trailing "" is then removed, leaving ["a","b"].
        lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
            lines.removeLast();
    }
    // An unchanged list does not set Modified.
    if (lines == m_FollowQueryParts)
        return;
    m_FollowQueryParts = lines;
    m_Modified = true;
}

const Tpf0::ClassTable<TMapProfile> &TMapProfile::StreamTable()
{
    using P = TMapProfile;
    using namespace SiteMapGlobals;
    // Built once on first use. The quoted names are the field names read from and written to
    // profile files, so changing one stops older files from supplying that field.
    static const auto table = Tpf0::ClassTable<P>("TMapProfile")
                                  .boolean("AddImages", &P::AddImages, &P::SetAddImages)
                                  .boolean("NoFolderImages", &P::NoFolderImages, &P::SetNoFolderImages)
                                  .boolean("NoFolderLinks", &P::NoFolderLinks, &P::SetNoFolderLinks)
                                  .boolean("ClassAttribs", &P::ClassAttribs, &P::SetClassAttribs)
                                  .color("clrBackground", &P::clrBackground, &P::SetclrBackground)
                                  .color("clrText", &P::clrText, &P::SetclrText)
                                  .color("clrLink", &P::clrLink, &P::SetclrLink)
                                  .color("clrVisited", &P::clrVisited, &P::SetclrVisited)
                                  .color("clrActive", &P::clrActive, &P::SetclrActive)
                                  .boolean("ConfirmDelete", &P::ConfirmDelete, &P::SetConfirmDelete)
                                  .text("FileName", &P::FileName, &P::SetFileName)
                                  .text("FileTypes", &P::FileTypes, &P::SetFileTypes)
                                  .text("IgnoreFolders", &P::IgnoreFolders, &P::SetIgnoreFolders)
                                  .text("IgnoreFiles", &P::IgnoreFiles, &P::SetIgnoreFiles)
                                  .text("IndexPage", &P::IndexPage, &P::SetIndexPage)
                                  .boolean("Modified", &P::Modified, &P::SetModified)
                                  .enumeration("OutputType", MapOutputTypeNames(), &P::OutputType, &P::SetOutputType)
                                  .enumeration("OutputFormat", MapOutputFormatNames(), &P::OutputFormat,
                                               &P::SetOutputFormat)
                                  .text("OutputFileName", &P::OutputFileName, &P::SetOutputFileName)
                                  .text("OutputInsert", &P::OutputInsert, &P::SetOutputInsert)
                                  .boolean("Untitled", &P::Untitled, &P::SetUntitled)
                                  .boolean("UsePageTitles", &P::UsePageTitles, &P::SetUsePageTitles)
                                  .boolean("MakeGoogleSM", &P::MakeGoogleSM, &P::SetMakeGoogleSM)
                                  .text("Website", &P::Website, &P::SetWebsite)
                                  .enumeration("SpiderType", MapSpiderTypeNames(), &P::SpiderType, &P::SetSpiderType)
                                  .text("ServerName", &P::ServerName, &P::SetServerName)
                                  .text("ServerDir", &P::ServerDir, &P::SetServerDir)
                                  .boolean("FtpFiles", &P::FtpFiles, &P::SetFtpFiles)
                                  .enumeration("DefFreq", ChangeFreqTypeNames(), &P::DefFreq, &P::SetDefFreq)
                                  .floating("DefPri", &P::DefPri, &P::SetDefPri)
                                  .textList("FollowQueryParts.Strings", &P::FollowQueryParts, &P::SetFollowQueryParts);
    return table;
}

void PrepareNewSiteMapProfile(TMapProfile &profile)
{
    // Only these three are set; everything else keeps the constructor's defaults, such as the
    // output file "sitemap.html".
    profile.SetFileTypes(DefaultSiteMapFileTypes);
    profile.SetWebsite(QStringLiteral("http://"));
    profile.SetMakeGoogleSM(true);
}

namespace {

// What every stored profile holds, whatever the file says: the writer knows only list output with class
// attributes, and folder items are never links.
void forceStoredLayout(TMapProfile &profile)
{
    profile.SetOutputFormat(mfmtList);
    profile.SetClassAttribs(true);
    profile.SetNoFolderLinks(true);
}

} // namespace

Tpf0::Result LoadSiteMapProfile(const QString &path, TMapProfile &profile, TSiteMapSettings &settings)
{
    // A separate profile is used so that a failed read leaves the caller's profile untouched. The
    // values set below stand for any field the file lacks.
    TMapProfile loaded;
    loaded.SetMakeGoogleSM(false);
    loaded.SetWebsite(QStringLiteral("http://"));
    loaded.SetServerName({});
    loaded.SetServerDir({});
    loaded.SetDefPri(0.5);
    loaded.SetDefFreq(cfMonthly);
    const Tpf0::Result result = TMapProfile::StreamTable().readFile(path, loaded);
    if (!result)
        return result;
    forceStoredLayout(loaded);
    // Overrides whatever the file said, so every loaded profile makes the sitemap.
    loaded.SetMakeGoogleSM(true);
    loaded.SetFileName(path);
    // Set explicitly because the file may store Untitled true, and SetFileName leaves Untitled
    // alone when the stored FileName already equals path.
    loaded.SetUntitled(false);
    // Clears any Modified flag stored in the file or left by the setters during the read.
    loaded.SetModified(false);
    profile = loaded;
    settings.SetLastFile(path);
    return result;
}

Tpf0::Result SaveSiteMapProfile(TMapProfile &profile, TSiteMapSettings &settings)
{
    // The forced layout is applied to the caller's profile itself before it is written.
    forceStoredLayout(profile);
    const Tpf0::Result result = TMapProfile::StreamTable().writeFile(profile.FileName(), profile);
    if (!result)
        return result;
    // Modified is cleared and the last file is recorded only after the write succeeded.
    profile.SetModified(false);
    settings.SetLastFile(profile.FileName());
    return result;
}

Tpf0::Result SaveSiteMapProfileAs(const QString &path, TMapProfile &profile, TSiteMapSettings &settings)
{
    // Works on a copy so that a failed save keeps the old name; on success the copy, with Modified
    // already cleared, replaces the profile.
    TMapProfile renamed = profile;
    renamed.SetFileName(path);
    const Tpf0::Result result = SaveSiteMapProfile(renamed, settings);
    if (result)
        profile = renamed;
    return result;
}

QString SiteMapProfileSaveAsStart(const TMapProfile &profile)
{
    // An untitled profile starts the dialog at "Profiles/Untitled.swk" in the user folder; a named
    // one starts at its own file.
    return profile.Untitled() ? Globals().UserFolder + QStringLiteral("Profiles/Untitled.swk") : profile.FileName();
}
