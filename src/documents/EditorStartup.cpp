/*
 * Starts the editor and finishes it, as far as its settings go. RunEditorStartup sets the paths
 * and mends half-written saves. It then creates Settings from brisk.ini, loads the recent files
 * and the startup preferences into Globals(), and keeps a snapshot of everything held. Last, it
 * removes temporary leftovers. FinishEditor later writes only the brisk.ini values that differ
 * from that snapshot, taken from both Settings and Globals() through HeldSettings, deletes
 * Settings, and then reports failed writes. Read failures and unfinished saves are kept until the
 * caller reports them through their own Report functions.
 */
#include "documents/EditorStartup.h"

#include "common/FileSaving.h"
#include "common/GeneralUtils.h"
#include "common/PreviewCopies.h"
#include "common/IniFiles.h"
#include "common/TemporaryFiles.h"
#include "documents/EditorSettings.h"
#include "documents/RecentFiles.h"
#include "documents/editor/FileTypes.h"
#include "platform/EndingReports.h"
#include "platform/PromptService.h"
#include "platform/StartupGlobals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <exception>
#include <utility>

namespace {

// Section names of brisk.ini, shared by the routines that load and store the startup preferences.
const QByteArray folders = QByteArrayLiteral("Folders");
const QByteArray general = QByteArrayLiteral("General");
const QByteArray spelling = QByteArrayLiteral("Spelling");
const QByteArray fileExt = QByteArrayLiteral("FileExt");

// Runs one shutdown or start-up step; a failure must not stop the steps after it.
template <typename Step>
void guarded(Step step)
{
    // Only std::exception is caught; any other thrown type still leaves the step and its caller.
    try {
        step();
    } catch (const std::exception &) {
    }
}

// The unfinished saves the start found, until they are reported.
QList<FileSaving::UnfinishedSave> &unfinishedSaves()
{
    // Function-local static, built on first use; it holds the list until ReportUnfinishedSaves
    // takes it.
    static QList<FileSaving::UnfinishedSave> saves;
    return saves;
}

// The values of brisk.ini the program held when they were loaded: what the write at the end
// compares with.
IniDocument &loadedSettings()
{
    // Filled by NoteLoadedSettings and compared with by SaveHeldSettings; it does not change by
    // itself after that.
    static IniDocument values;
    return values;
}

QString filterCaption(const char *caption, const QString &extensions)
{
    // For example, "HTML Files (" and "*.html;*.htm" give "HTML Files (*.html;*.htm)".
    return QString::fromLatin1(caption) + extensions + QLatin1Char(')');
}

} // namespace

QString ResolvePreferenceFolder(const QString &configured, const QString &programFolder)
{
    // A relative Configured is taken from ProgramFolder, an absolute one as it is. With
    // ProgramFolder "/opt/app/" and Configured "Working", an existing "/opt/app/Working" is
    // returned with AddTrailingBackslash applied. When it is missing or empty, ProgramFolder
    // itself is returned.
    const QString absolute = QDir::cleanPath(QDir(programFolder).absoluteFilePath(configured));
    if (configured.isEmpty() || !QFileInfo(absolute).isDir())
        return programFolder;
    return GeneralUtils::AddTrailingBackslash(absolute);
}

QString DefaultUserFolder(const QString &subfolder)
{
    const QString folder = Globals().UserFolder + subfolder;
    // mkpath also makes missing parents; when it fails, the user folder itself serves.
    return QDir().mkpath(folder) ? GeneralUtils::AddTrailingBackslash(folder) : Globals().UserFolder;
}

void RunEditorStartup()
{
    // ProgramFolder and UserFolder must already be set, since every path below is built on them.
    Globals().HelpIndexPath = Globals().ProgramFolder + QStringLiteral("help/index.html");
    Globals().IniPath = Globals().UserFolder + QStringLiteral("brisk.ini");
    // Before any file is read: a settings file a killed run left half written is mended first.
    unfinishedSaves() += FileSaving::RecoverUnfinishedSaves(GeneralUtils::KeptCopiesFolder());
    // Only the first call creates and loads the settings object; a later call keeps the existing
    // one without reading brisk.ini again.
    if (!Settings) {
        Settings = new TEditorSettings;
        Settings->SetIniFile(Globals().IniPath);
    }
    // Uses StandardButtons, so it has to follow the settings load.
    SetDialogButtonCaptions(Settings->StandardButtons);
    guarded([] { RecentFiles::InitRecentFiles(); });
    guarded([] { LoadStartupPreferences(); });
    // The snapshot is taken after both loads, so every value just read counts as unchanged and is
    // not written back at the end unless it is changed meanwhile.
    NoteLoadedSettings({});
    // Comes after LoadStartupPreferences, since WorkingFolder is only known from then on.
    RemoveLeftoversOfEndedRuns();
}

void RemoveLeftoversOfEndedRuns()
{
    PreviewCopies::RemoveCopiesOfEndedRuns(Globals().UserFolder);
    // The user folder loses all temporaries, the working folder only preview copies. When both
    // folders are the same it is cleaned once, with the wider kind.
    if (!Globals().UserFolder.isEmpty())
        TemporaryFiles::RemoveFolderLeftovers(Globals().UserFolder, TemporaryFiles::FolderLeftovers::AllTemporaries);
    if (!Globals().WorkingFolder.isEmpty() && Globals().WorkingFolder != Globals().UserFolder)
        TemporaryFiles::RemoveFolderLeftovers(Globals().WorkingFolder, TemporaryFiles::FolderLeftovers::PreviewCopies);
}

void LoadStartupPreferences()
{
    const IniDocument ini = IniFiles::LoadForReading(Globals().IniPath);
    // The user's own folders live under the user folder (made on first use); a configured folder
    // that is gone gives that default again.
    const auto folder = [&](const char *key, const QString &subfolder) {
        const QString configured = ini.readString(folders, key, QString());
        // A configured folder is checked against the user folder. A missing or empty one falls
        // back to the default subfolder, which is created when needed.
        if (configured.isEmpty() || !QFileInfo(QDir(Globals().UserFolder).absoluteFilePath(configured)).isDir())
            return DefaultUserFolder(subfolder);
        return ResolvePreferenceFolder(configured, Globals().UserFolder);
    };
    Globals().WorkingFolder = folder("StartupFolder", QStringLiteral("Working/"));
    Globals().GraphicsFolder = folder("ImagesFolder", QStringLiteral("Graphics/"));
    Globals().BackgroundImagesFolder = folder("BackgroundFolder", QStringLiteral("Graphics/Backgrnds/"));
    Globals().SoundFilesFolder = folder("SoundsFolder", QStringLiteral("Sounds/"));
    Globals().OnDemandPreview = ini.readBool(general, "OnDemandOn", false);
    Globals().StartInDesignMode = ini.readBool(general, "StartDesignMode", false);
    Globals().StartupDocMode = ini.readInteger(general, "StartDocMode", 0);
    Globals().AutoSpellCheckOn = ini.readBool(spelling, "AutoSpellCheck", false);
    Globals().DefaultWordWrap = ini.readBool(general, "Wordwrap", false);
    // Reads brisk.ini again on its own, so the filters come from the file, not from ini above.
    LoadFileTypeFilters();
    Globals().UnixLineEndExts = ini.readString(general, "SaveAsUnixFileExt", QString());
    // The parser folder must be known before LoadParserExtensions.
    Globals().ParserFilesFolder = UserParserFolder();
    LoadParserExtensions(Globals().IniPath);
}

QString UserParserFolder()
{
    // The shipped parser files are copied once into the user's own parser folder, where the user
    // may change them; the shipped folder stays as it is and serves when the copy cannot be made.
    const QString shipped = Globals().ProgramFolder + QStringLiteral("Parsers2/");
    const QString own = Globals().UserFolder + QStringLiteral("Parsers2/");
    // The two are equal when the user folder is the program folder. A copy is then pointless, and
    // when the folder cannot be made the shipped one is used.
    if (own == shipped || !QDir().mkpath(own))
        return shipped;
    const QDir shippedDir(shipped);
    // Only plain files are copied, not subfolders. A copy already present is kept, so the user's
    // edits survive. One failed copy makes the whole result the shipped folder, even if earlier
    // files were copied.
    for (const QString &name : shippedDir.entryList(QDir::Files)) {
        if (!QFileInfo::exists(own + name) && !QFile::copy(shipped + name, own + name))
            return shipped;
        // Owner write permission is added, also to copies made earlier, so files shipped read-only
        // can be edited; a failure is ignored.
        QFile::setPermissions(own + name, QFile::permissions(own + name) | QFileDevice::WriteOwner);
    }
    return own;
}

void SaveStartupPreferences()
{
    guarded([] {
        IniFiles::Update(Globals().IniPath, [](IniDocument &ini) {
            StoreStartupPreferences(ini);
            // Each call reports a change, whatever the stored values are.
            return true;
        });
    });
}

void StoreStartupPreferences(IniDocument &ini)
{
    // Folders are stored with AddTrailingBackslash applied.
    ini.setString(folders, "StartupFolder", GeneralUtils::AddTrailingBackslash(Globals().WorkingFolder));
    ini.setString(folders, "ImagesFolder", GeneralUtils::AddTrailingBackslash(Globals().GraphicsFolder));
    ini.setString(folders, "BackgroundFolder", GeneralUtils::AddTrailingBackslash(Globals().BackgroundImagesFolder));
    ini.setString(folders, "SoundsFolder", GeneralUtils::AddTrailingBackslash(Globals().SoundFilesFolder));
    ini.setInteger(general, "StartDocMode", Globals().StartupDocMode);
    ini.setString(general, "SaveAsUnixFileExt", Globals().UnixLineEndExts);
    ini.setBool(general, "StartDesignMode", Globals().StartInDesignMode);
    ini.setBool(general, "OnDemandOn", Globals().OnDemandPreview);
    ini.setBool(spelling, "AutoSpellCheck", Globals().AutoSpellCheckOn);
    ini.setBool(general, "Wordwrap", Globals().DefaultWordWrap);
    // The parser extensions go into the same document, so they are written with the rest.
    StoreParserExtensions(ini);
}

IniFiles::IniStore HeldSettings(const IniFiles::IniStore &more)
{
    // More is captured by value, so the store stays usable after the caller's argument is gone.
    // Settings is checked on each run: once FinishEditor has deleted it, only the startup
    // preferences and More are stored.
    return [more](IniDocument &ini) {
        if (Settings)
            Settings->StoreSettings(ini);
        StoreStartupPreferences(ini);
        if (more)
            more(ini);
    };
}

void NoteLoadedSettings(const IniFiles::IniStore &more)
{
    // More is part of the snapshot, so its values compare as unchanged too; RunEditorStartup
    // passes none.
    loadedSettings() = IniFiles::HeldValues(HeldSettings(more));
}

QString DefaultFileExts(const QString &kind)
{
    // Used when [FileExt] lacks a key; an unknown kind gives an empty string.
    static const QHash<QString, QString> defaults{
        {QStringLiteral("HTML"), QStringLiteral("*.html;*.htm;*.vtm;*.vtml")},
        {QStringLiteral("Server"), QStringLiteral("*.asp;*.css;*.shtml;*.phtml;*.php;*.php3;*.xml;*.xsl;*.cfm;*.cfml")},
        {QStringLiteral("Text"), QStringLiteral("*.txt;*.pl;*.cgi;*.snp;*.js;*.vb;*.vbs;*.bas")},
        {QStringLiteral("Image"), QStringLiteral("*.bmp;*.gif;*.jpg;*.jpeg;*.png")},
        {QStringLiteral("Sound"), QStringLiteral("*.mid;*.wav;*.au;*.ra;*.ram")},
    };
    return defaults.value(kind);
}

void LoadFileTypeFilters()
{
    const IniDocument ini = IniFiles::LoadForReading(Globals().IniPath);
    const auto list = [&ini](const char *kind) {
        return ini.readString(fileExt, kind, DefaultFileExts(QLatin1String(kind)));
    };
    Globals().HTMLFileExts = list("HTML");
    Globals().ServerFileExts = list("Server");
    Globals().TextFileExts = list("Text");
    Globals().ImageFileExts = list("Image");
    Globals().SoundFileExts = list("Sound");
    Globals().HTMLFileFilter = filterCaption("HTML Files (", Globals().HTMLFileExts);
    Globals().ServerFileFilter = filterCaption("Server HTML Files (", Globals().ServerFileExts);
    Globals().TextFileFilter = filterCaption("Text Files (", Globals().TextFileExts);
    Globals().ImageFileFilter = filterCaption("Image Files (", Globals().ImageFileExts);
    Globals().SoundFileFilter = filterCaption("Sound Files (", Globals().SoundFileExts);
}

bool SaveHeldSettings(const IniFiles::IniStore &more)
{
    // Compares what is held now with the start-up snapshot, so only the values changed during the
    // run reach the file.
    return IniFiles::UpdateChanged(Globals().IniPath, loadedSettings(), HeldSettings(more));
}

void FinishEditor(const IniFiles::IniStore &more)
{
    // Order matters: the recent files and brisk.ini are written before Settings is deleted, and
    // the failures of all of them are reported last.
    guarded([] { RecentFiles::SaveRecentFiles(); });
    // brisk.ini, when the close has not written it; the settings object then finds nothing left
    // to write of it, and writes links.ini.
    guarded([&more] { SaveHeldSettings(more); });
    guarded([] {
        delete Settings;
        // Set to null so HeldSettings and any later use see that the settings object is gone.
        Settings = nullptr;
    });
    ReportLostSettings();
}

namespace {

// The program's own settings files live in the user folder; a file the user keeps elsewhere (a menu
// design) reports its own failures where it is opened and saved.
QList<IniFiles::FileFailure> settingsFilesAmong(QList<IniFiles::FileFailure> failures)
{
    // A plain prefix test on the path string: every failure outside the user folder is dropped.
    failures.removeIf(
        [](const IniFiles::FileFailure &failure) { return !failure.path.startsWith(Globals().UserFolder); });
    return failures;
}

// One warning: the heading, each file with its reason, and what it means for the settings.
PromptRequest settingsFilesWarning(const QString &heading, const QList<IniFiles::FileFailure> &failures,
                                   const QString &meaning)
{
    // The heading, a blank line, then for each file its path and reason followed by a blank line,
    // and last the meaning.
    QString text = heading + QLatin1Char('\n');
    for (const IniFiles::FileFailure &failure : failures)
        text += QStringLiteral("\n") + failure.path + QStringLiteral("\n") + failure.reason + QStringLiteral("\n");
    return {.text = text + QLatin1Char('\n') + meaning,
            .caption = QStringLiteral("Settings"),
            .icon = PromptIcon::Warning,
            .buttons = PromptButton::Ok};
}

} // namespace

void ReportLostSettings()
{
    const QList<IniFiles::FileFailure> failures = settingsFilesAmong(IniFiles::TakeWriteFailures());
    if (failures.isEmpty())
        return;
    // Written-settings losses go through ReportWriteFailure, not ShowPrompt.
    ReportWriteFailure(settingsFilesWarning(
        failures.size() == 1 ? QStringLiteral("The following settings file could not be written:")
                             : QStringLiteral("The following settings files could not be written:"),
        failures, QStringLiteral("Settings changed since the program started are not kept.")));
}

void ReportUnreadSettings(const QList<IniFiles::FileFailure> &more)
{
    // The caller's own failures join those the ini layer collected, and both are filtered the same
    // way.
    const QList<IniFiles::FileFailure> failures = settingsFilesAmong(IniFiles::TakeReadFailures() + more);
    if (failures.isEmpty())
        return;
    const bool one = failures.size() == 1;
    ShowPrompt(settingsFilesWarning(one ? QStringLiteral("The following settings file could not be read:")
                                        : QStringLiteral("The following settings files could not be read:"),
                                    failures,
                                    one ? QStringLiteral("The program starts without it, and leaves it as it is.")
                                        : QStringLiteral("The program starts without them, and leaves them as they are.")));
}

void ReportUnfinishedSaves()
{
    // The list is emptied as it is taken, so a second call shows nothing.
    const QList<FileSaving::UnfinishedSave> saves = std::exchange(unfinishedSaves(), {});
    if (saves.isEmpty())
        return;
    QString text = QStringLiteral("The program was stopped while it saved the following files:\n");
    for (const FileSaving::UnfinishedSave &save : saves) {
        text += QStringLiteral("\n") + save.fileName + QStringLiteral("\n");
        // Four cases per file. Restored: the old content is back. Changed since, with no error:
        // the old content is kept apart. Changed since, with an error: the old content is kept
        // after a header. Otherwise the new text partly covers the old, and the error is shown.
        if (save.restored)
            text += QStringLiteral("Its previous content has been put back.\n");
        else if (save.changedSince && save.error.isEmpty())
            text += QStringLiteral("It was changed since, so it was left as it is. Its previous content is kept in:\n%1\n")
                        .arg(save.keptCopy);
        else if (save.changedSince)
            text += QStringLiteral("It was changed since, so it was left as it is. Its previous content could not be "
                                   "set apart (%1); it is kept, after a header, in:\n%2\n")
                        .arg(save.error, save.keptCopy);
        else
            text += QStringLiteral("Part of the new text is over the old. Its previous content could not be put back "
                                   "(%1); it is kept, after a header, in:\n%2\n")
                        .arg(save.error, save.keptCopy);
    }
    // A single warning covers every unfinished save.
    ShowPrompt({.text = text,
                .caption = QStringLiteral("Unfinished Save"),
                .icon = PromptIcon::Warning,
                .buttons = PromptButton::Ok});
}
