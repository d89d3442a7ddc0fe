/*
 * Runs the editor's start-up and shutdown steps on the program-wide globals. RunEditorStartup
 * builds the help and ini paths, creates Settings when there is none, then loads the recent files
 * and the start-up preferences. Saving and FinishEditor write the same keys back, and FinishEditor
 * then deletes Settings. Each step is wrapped in guarded, so a std::exception thrown in one step
 * still lets the later steps run.
 */
#include "workspace/documents/EditorStartup.h"

#include "common/GeneralUtils.h"
#include "common/IniFiles.h"
#include "workspace/documents/EditorSettings.h"
#include "workspace/documents/FileTypes.h"
#include "workspace/documents/RecentFiles.h"
#include "platform/StartupGlobals.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace {

// Section names of the ini file, shared by the load and save code so that both use the same
// sections.
const QByteArray folders = QByteArrayLiteral("Folders");
const QByteArray general = QByteArrayLiteral("General");
const QByteArray spelling = QByteArrayLiteral("Spelling");
const QByteArray fileExt = QByteArrayLiteral("FileExt");

// Runs one shutdown or start-up step; a failure must not stop the steps after it.
template<typename Step>
void guarded(Step step)
{
    // Only std::exception and its subclasses are caught here; any other thrown type leaves the
    // step and stops the caller.
    try {
        step();
    } catch (const std::exception &) {
    }
}

QString filterCaption(const char *caption, const QString &extensions)
{
    // Builds a dialog filter caption, for example "HTML Files (" with "*.html;*.htm" gives "HTML
    // Files (*.html;*.htm)".
    return QString::fromLatin1(caption) + extensions + QLatin1Char(')');
}

} // namespace

QString ResolvePreferenceFolder(const QString &configured, const QString &programFolder)
{
    // A relative value is resolved against programFolder and an absolute one is kept; for example,
    // "Working" under "/opt/app/" becomes "/opt/app/Working" before the trailing separator is
    // added.
    const QString absolute = QDir::cleanPath(QDir(programFolder).absoluteFilePath(configured));
    // An empty value is rejected explicitly, because resolving it would yield programFolder
    // itself; both that case and a missing folder return programFolder unchanged.
    if (configured.isEmpty() || !QFileInfo(absolute).isDir())
        return programFolder;
    return GeneralUtils::AddTrailingBackslash(absolute);
}

void RunEditorStartup()
{
    // Both paths must be set before Settings is created and before the preferences are read, since
    // both use IniPath.
    HelpIndexPath = ProgramFolder + QStringLiteral("help/index.html");
    IniPath = UserFolder + QStringLiteral("brisk.ini");
    // Settings is created only when none exists, so a repeated start-up keeps the existing object
    // and its ini file.
    if (!Settings) {
        Settings = new TEditorSettings;
        Settings->SetIniFile(IniPath);
    }
    SetDialogButtonCaptions(Settings->StandardButtons);
    // The recent files come first; a failure there must not keep the preferences from loading.
    guarded([] { RecentFiles::InitRecentFiles(); });
    guarded([] { LoadStartupPreferences(); });
}

void LoadStartupPreferences()
{
    // The ini file is loaded once here, and every read below works on that copy.
    const IniDocument ini = IniFiles::LoadForReading(IniPath);
    // A missing key falls back to ProgramFolder plus the relative default, and a folder that does
    // not exist becomes ProgramFolder.
    const auto folder = [&](const char *key, const QString &defaultValue) {
        return ResolvePreferenceFolder(ini.readString(folders, key, ProgramFolder + defaultValue), ProgramFolder);
    };
    WorkingFolder = folder("StartupFolder", QStringLiteral("Working/"));
    GraphicsFolder = folder("ImagesFolder", QStringLiteral("Graphics/"));
    BackgroundImagesFolder = folder("BackgroundFolder", QStringLiteral("Graphics/Backgrnds/"));
    SoundFilesFolder = folder("SoundsFolder", QStringLiteral("Sounds/"));
    OnDemandPreview = ini.readBool(general, "OnDemandOn", false);
    StartInDesignMode = ini.readBool(general, "StartDesignMode", false);
    StartupDocMode = ini.readInteger(general, "StartDocMode", 0);
    AutoSpellCheckOn = ini.readBool(spelling, "AutoSpellCheck", false);
    DefaultWordWrap = ini.readBool(general, "Wordwrap", false);
    // The filter lists are loaded from the ini file again by their own function, so this call does
    // not depend on the copy above.
    LoadFileTypeFilters();
    UnixLineEndExts = ini.readString(general, "SaveAsUnixFileExt", QString());
    // ParserFilesFolder always sits under the program folder and is never read from the ini file.
    ParserFilesFolder = ProgramFolder + QStringLiteral("Parsers2/");
    LoadParserExtensions(IniPath);
}

void SaveStartupPreferences()
{
    guarded([] {
        // All the keys are set in one Update call on IniPath.
        IniFiles::Update(IniPath, [](IniDocument &ini) {
            // Folders are written with a trailing separator, the same form the load path produces.
            ini.setString(folders, "StartupFolder", GeneralUtils::AddTrailingBackslash(WorkingFolder));
            ini.setString(folders, "ImagesFolder", GeneralUtils::AddTrailingBackslash(GraphicsFolder));
            ini.setString(folders, "BackgroundFolder", GeneralUtils::AddTrailingBackslash(BackgroundImagesFolder));
            ini.setString(folders, "SoundsFolder", GeneralUtils::AddTrailingBackslash(SoundFilesFolder));
            ini.setInteger(general, "StartDocMode", StartupDocMode);
            ini.setString(general, "SaveAsUnixFileExt", UnixLineEndExts);
            ini.setBool(general, "StartDesignMode", StartInDesignMode);
            ini.setBool(general, "OnDemandOn", OnDemandPreview);
            ini.setBool(spelling, "AutoSpellCheck", AutoSpellCheckOn);
            ini.setBool(general, "Wordwrap", DefaultWordWrap);
            return true;
        });
    });
    // Kept as a separate guarded step, so the parser lists are still saved when the update above
    // throws.
    guarded([] { SaveParserExtensions(IniPath); });
}

void LoadFileTypeFilters()
{
    const IniDocument ini = IniFiles::LoadForReading(IniPath);
    // Each list keeps its built-in default when its key is missing.
    HTMLFileExts = ini.readString(fileExt, "HTML", QStringLiteral("*.html;*.htm;*.vtm;*.vtml"));
    ServerFileExts = ini.readString(fileExt, "Server",
                                    QStringLiteral("*.asp;*.css;*.shtml;*.phtml;*.php;*.php3;*.xml;*.xsl;*.cfm;*.cfml"));
    TextFileExts = ini.readString(fileExt, "Text", QStringLiteral("*.txt;*.pl;*.cgi;*.snp;*.js;*.vb;*.vbs;*.bas"));
    ImageFileExts = ini.readString(fileExt, "Image", QStringLiteral("*.bmp;*.gif;*.jpg;*.jpeg;*.png"));
    SoundFileExts = ini.readString(fileExt, "Sound", QStringLiteral("*.mid;*.wav;*.au;*.ra;*.ram"));
    HTMLFileFilter = filterCaption("HTML Files (", HTMLFileExts);
    ServerFileFilter = filterCaption("Server HTML Files (", ServerFileExts);
    TextFileFilter = filterCaption("Text Files (", TextFileExts);
    ImageFileFilter = filterCaption("Image Files (", ImageFileExts);
    SoundFileFilter = filterCaption("Sound Files (", SoundFileExts);
}

void FinishEditor()
{
    // The recent files are saved before Settings is deleted; the guard lets the deletion run even
    // when the save throws.
    guarded([] { RecentFiles::SaveRecentFiles(); });
    guarded([] {
        delete Settings;
        // Reset to null so that a later RunEditorStartup creates a new object, and so that code
        // testing Settings sees that there is none.
        Settings = nullptr;
    });
}
