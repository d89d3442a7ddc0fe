#pragma once
// The program-wide values fixed during start-up and read everywhere, as one struct reached
// through Globals(). The start-up code fills it (InitAppPaths, RunEditorStartup,
// LoadStartupPreferences, LoadFileTypeFilters); the Preferences dialog changes some of it later.
// Tests swap the whole struct (ScopedGlobals in tests/support). The folders always end with "/".
#include <QString>

struct StartupGlobals {
    QString ProgramFolder; // folder of the executable: the data files shipped with the program
    QString UserFolder;    // folder of everything the program writes (settings, stores, profiles)
    QString IniPath;       // UserFolder + "brisk.ini"
    QString HelpIndexPath; // ProgramFolder + "help/index.html"

    // The captions every dialog puts on its two buttons: "OK"/"Cancel" with standard buttons on,
    // else "Cool"/"No Way!".
    QString OKButtonCaption = QStringLiteral("Cool");
    QString CancelButtonCaption = QStringLiteral("No Way!");

    QString WorkingFolder;
    QString GraphicsFolder;
    QString BackgroundImagesFolder;
    QString SoundFilesFolder;
    QString ParserFilesFolder;

    int StartupDocMode = 0; // 0 nothing, 1 a new blank page, 2 the most recent file
    bool OnDemandPreview = false;
    bool StartInDesignMode = false;
    bool AutoSpellCheckOn = false;
    bool DefaultWordWrap = false;
    QString UnixLineEndExts;

    // Extension lists ("*.html;*.htm;...") and the open dialog's filter captions built from them.
    QString HTMLFileExts;
    QString ServerFileExts;
    QString TextFileExts;
    QString ImageFileExts;
    QString SoundFileExts;
    QString HTMLFileFilter;
    QString ServerFileFilter;
    QString TextFileFilter;
    QString ImageFileFilter;
    QString SoundFileFilter;

    QString LastImageFolder;
};

// The one set of program-wide values.
StartupGlobals &Globals();

extern const QString ProductTitle;    // "Velvor HTML Editor"
extern const QString MakerWebAddress; // the maker's home page (window caption, credit footer)

// Sets the two dialog button captions from the standard-buttons setting.
void SetDialogButtonCaptions(bool standardButtons);
