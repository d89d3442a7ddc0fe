/*
 * Loads and saves the start-up preferences key by key through Ini_Unit, passing IniPath on every
 * call. Folders are resolved and checked for existence, then stored in the globals; the boolean
 * and integer options and the extension lists follow, and the filter captions are built from the
 * lists. Saving writes the same keys and then the parser extension lists.
 */
#include "workspace/documents/StartupPreferences.h"

#include "common/GeneralUtils.h"
#include "common/IniUnit.h"
#include "workspace/documents/FileTypes.h"
#include "workspace/documents/StartupGlobals.h"

#include <QDir>
#include <QFileInfo>


using namespace Ini_Unit;

namespace {

// Section names shared by the load and save code.
const QString folders = QStringLiteral("Folders");
const QString general = QStringLiteral("General");
const QString spelling = QStringLiteral("Spelling");
const QString fileExt = QStringLiteral("FileExt");

// The folder's full, clean spelling with a trailing "/"; ProgramFolder when it does not exist.
QString existingFolder(const QString &folder)
{
    // A relative path is resolved against the process's current directory, not the program folder;
    // the result is cleaned and given a trailing separator before the existence check.
    const QString full = GeneralUtils::AddTrailingBackslash(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    return QFileInfo(full).isDir() ? full : ProgramFolder;
}

QString readFolder(const QString &key, const QString &defaultFolder)
{
    // A missing key yields the default folder, which then passes the same existence check.
    return existingFolder(IniReadString(IniPath, folders, key, defaultFolder));
}

} // namespace

void LoadStartupPreferences()
{
    // Defaults sit under ProgramFolder; any of them that does not exist falls back to
    // ProgramFolder itself.
    WorkingFolder = readFolder(QStringLiteral("StartupFolder"), ProgramFolder + QStringLiteral("Working/"));
    GraphicsFolder = readFolder(QStringLiteral("ImagesFolder"), ProgramFolder + QStringLiteral("Graphics/"));
    BackgroundImagesFolder =
        readFolder(QStringLiteral("BackgroundFolder"), ProgramFolder + QStringLiteral("Graphics/Backgrnds/"));
    SoundFilesFolder = readFolder(QStringLiteral("SoundsFolder"), ProgramFolder + QStringLiteral("Sounds/"));
    OnDemandPreview = IniReadBool(IniPath, general, QStringLiteral("OnDemandOn"), false);
    StartInDesignMode = IniReadBool(IniPath, general, QStringLiteral("StartDesignMode"), false);
    StartupDocMode = IniReadInteger(IniPath, general, QStringLiteral("StartDocMode"), 0);
    AutoSpellCheckOn = IniReadBool(IniPath, spelling, QStringLiteral("AutoSpellCheck"), false);
    DefaultWordWrap = IniReadBool(IniPath, general, QStringLiteral("Wordwrap"), false);
    // The filter captions are rebuilt from the ini file on every load.
    LoadFileTypeFilters();
    UnixLineEndExts = IniReadString(IniPath, general, QStringLiteral("SaveAsUnixFileExt"), QString());
    // ParserFilesFolder always sits under the program folder and is never read from the ini file.
    ParserFilesFolder = ProgramFolder + QStringLiteral("Parsers2/");
    LoadParserExtensions();
}

void SaveStartupPreferences()
{
    // A failed write only loses these preferences; the program closes all the same.
    IniWriteString(IniPath, folders, QStringLiteral("StartupFolder"), GeneralUtils::AddTrailingBackslash(WorkingFolder));
    // Every folder is written with a trailing separator, the same form existingFolder returns.
    IniWriteString(IniPath, folders, QStringLiteral("ImagesFolder"), GeneralUtils::AddTrailingBackslash(GraphicsFolder));
    IniWriteString(IniPath, folders, QStringLiteral("BackgroundFolder"),
                   GeneralUtils::AddTrailingBackslash(BackgroundImagesFolder));
    IniWriteString(IniPath, folders, QStringLiteral("SoundsFolder"), GeneralUtils::AddTrailingBackslash(SoundFilesFolder));
    IniWriteInteger(IniPath, general, QStringLiteral("StartDocMode"), StartupDocMode);
    IniWriteString(IniPath, general, QStringLiteral("SaveAsUnixFileExt"), UnixLineEndExts);
    IniWriteBool(IniPath, general, QStringLiteral("StartDesignMode"), StartInDesignMode);
    IniWriteBool(IniPath, general, QStringLiteral("OnDemandOn"), OnDemandPreview);
    IniWriteBool(IniPath, spelling, QStringLiteral("AutoSpellCheck"), AutoSpellCheckOn);
    IniWriteBool(IniPath, general, QStringLiteral("Wordwrap"), DefaultWordWrap);
    // The parser lists are written last, each to its own numbered key.
    SaveParserExtensions();
}

void LoadFileTypeFilters()
{
    // Each list keeps its built-in default when its key is missing.
    HTMLFileExts = IniReadString(IniPath, fileExt, QStringLiteral("HTML"), QStringLiteral("*.html;*.htm;*.vtm;*.vtml"));
    ServerFileExts = IniReadString(IniPath, fileExt, QStringLiteral("Server"),
                                   QStringLiteral("*.asp;*.css;*.shtml;*.phtml;*.php;*.php3;*.xml;*.xsl;*.cfm;*.cfml"));
    TextFileExts = IniReadString(IniPath, fileExt, QStringLiteral("Text"),
                                 QStringLiteral("*.txt;*.pl;*.cgi;*.snp;*.js;*.vb;*.vbs;*.bas"));
    ImageFileExts = IniReadString(IniPath, fileExt, QStringLiteral("Image"), QStringLiteral("*.bmp;*.gif;*.jpg;*.jpeg;*.png"));
    SoundFileExts = IniReadString(IniPath, fileExt, QStringLiteral("Sound"), QStringLiteral("*.mid;*.wav;*.au;*.ra;*.ram"));
    // Each caption wraps its list, for example "Sound Files (*.mid;*.wav;*.au;*.ra;*.ram)".
    HTMLFileFilter = QStringLiteral("HTML Files (") + HTMLFileExts + QLatin1Char(')');
    ServerFileFilter = QStringLiteral("Server HTML Files (") + ServerFileExts + QLatin1Char(')');
    TextFileFilter = QStringLiteral("Text Files (") + TextFileExts + QLatin1Char(')');
    ImageFileFilter = QStringLiteral("Image Files (") + ImageFileExts + QLatin1Char(')');
    SoundFileFilter = QStringLiteral("Sound Files (") + SoundFileExts + QLatin1Char(')');
}
