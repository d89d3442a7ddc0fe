#include "workspace/documents/EditorStartup.h"

#include "common/GeneralUtils.h"
#include "common/IniFiles.h"
#include "platform/PromptService.h"
#include "workspace/documents/EditorSettings.h"
#include "workspace/documents/FileTypes.h"
#include "workspace/documents/RecentFiles.h"
#include "platform/StartupGlobals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace {

const QByteArray folders = QByteArrayLiteral("Folders");
const QByteArray general = QByteArrayLiteral("General");
const QByteArray spelling = QByteArrayLiteral("Spelling");
const QByteArray fileExt = QByteArrayLiteral("FileExt");

// Runs one shutdown or start-up step; a failure must not stop the steps after it.
template<typename Step>
void guarded(Step step)
{
    try {
        step();
    } catch (const std::exception &) {
    }
}

QString filterCaption(const char *caption, const QString &extensions)
{
    return QString::fromLatin1(caption) + extensions + QLatin1Char(')');
}

} // namespace

QString ResolvePreferenceFolder(const QString &configured, const QString &programFolder)
{
    const QString absolute = QDir::cleanPath(QDir(programFolder).absoluteFilePath(configured));
    if (configured.isEmpty() || !QFileInfo(absolute).isDir())
        return programFolder;
    return GeneralUtils::AddTrailingBackslash(absolute);
}

QString DefaultUserFolder(const QString &subfolder)
{
    const QString folder = UserFolder + subfolder;
    return QDir().mkpath(folder) ? GeneralUtils::AddTrailingBackslash(folder) : UserFolder;
}

void RunEditorStartup()
{
    HelpIndexPath = ProgramFolder + QStringLiteral("help/index.html");
    IniPath = UserFolder + QStringLiteral("brisk.ini");
    if (!Settings) {
        Settings = new TEditorSettings;
        Settings->SetIniFile(IniPath);
    }
    SetDialogButtonCaptions(Settings->StandardButtons);
    guarded([] { RecentFiles::InitRecentFiles(); });
    guarded([] { LoadStartupPreferences(); });
}

void LoadStartupPreferences()
{
    const IniDocument ini = IniFiles::LoadForReading(IniPath);
    // The user's own folders live under the user folder (made on first use); a configured folder
    // that is gone gives that default again.
    const auto folder = [&](const char *key, const QString &subfolder) {
        const QString configured = ini.readString(folders, key, QString());
        if (configured.isEmpty() || !QFileInfo(QDir(UserFolder).absoluteFilePath(configured)).isDir())
            return DefaultUserFolder(subfolder);
        return ResolvePreferenceFolder(configured, UserFolder);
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
    LoadFileTypeFilters();
    UnixLineEndExts = ini.readString(general, "SaveAsUnixFileExt", QString());
    ParserFilesFolder = UserParserFolder();
    LoadParserExtensions(IniPath);
}

QString UserParserFolder()
{
    // The shipped parser files are copied once into the user's own parser folder, where the user
    // may change them; the shipped folder stays as it is and serves when the copy cannot be made.
    const QString shipped = ProgramFolder + QStringLiteral("Parsers2/");
    const QString own = UserFolder + QStringLiteral("Parsers2/");
    if (own == shipped || !QDir().mkpath(own))
        return shipped;
    const QDir shippedDir(shipped);
    for (const QString &name : shippedDir.entryList(QDir::Files)) {
        if (!QFileInfo::exists(own + name) && !QFile::copy(shipped + name, own + name))
            return shipped;
        QFile::setPermissions(own + name, QFile::permissions(own + name) | QFileDevice::WriteOwner);
    }
    return own;
}

void SaveStartupPreferences()
{
    guarded([] {
        IniFiles::Update(IniPath, [](IniDocument &ini) {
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
    guarded([] { SaveParserExtensions(IniPath); });
}

void LoadFileTypeFilters()
{
    const IniDocument ini = IniFiles::LoadForReading(IniPath);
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
    guarded([] { RecentFiles::SaveRecentFiles(); });
    guarded([] {
        delete Settings;
        Settings = nullptr;
    });
    ReportLostSettings();
}

void ReportLostSettings()
{
    // The program's own settings files live in the user folder; a file the user saved elsewhere
    // (a menu design) reported its failure when it was saved.
    QList<IniFiles::WriteFailure> failures = IniFiles::TakeWriteFailures();
    failures.removeIf([](const IniFiles::WriteFailure &failure) { return !failure.path.startsWith(UserFolder); });
    if (failures.isEmpty())
        return;
    QString text = failures.size() == 1 ? QStringLiteral("The following settings file could not be written:\n")
                                        : QStringLiteral("The following settings files could not be written:\n");
    for (const IniFiles::WriteFailure &failure : failures)
        text += QStringLiteral("\n") + failure.path + QStringLiteral("\n") + failure.reason + QStringLiteral("\n");
    text += QStringLiteral("\nSettings changed since the program started are not kept.");
    PromptRequest request;
    request.text = text;
    request.caption = QStringLiteral("Settings");
    request.icon = PromptIcon::Warning;
    request.buttons = PromptButton::Ok;
    ShowPrompt(request);
}
