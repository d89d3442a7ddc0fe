#pragma once
// Program-wide values fixed during start-up and read everywhere. The folders always end with "/".
// ProgramFolder, UserFolder and IniPath live in platform/AppPaths.h.
#include "platform/AppPaths.h"

#include <QString>

extern QString HelpIndexPath;           // ProgramFolder + "help/index.html"
extern const QString ProductTitle;      // "Velvor HTML Editor"
extern const QString MakerWebAddress;   // the maker's home page (window caption, credit footer)

// The captions every dialog puts on its two buttons: "OK"/"Cancel" with standard buttons on,
// else "Cool"/"No Way!".
extern QString OKButtonCaption;
extern QString CancelButtonCaption;

extern QString WorkingFolder;
extern QString GraphicsFolder;
extern QString BackgroundImagesFolder;
extern QString SoundFilesFolder;
extern QString ParserFilesFolder;

extern int StartupDocMode;              // 0 nothing, 1 a new blank page, 2 the most recent file
extern bool OnDemandPreview;
extern bool StartInDesignMode;
extern bool AutoSpellCheckOn;
extern bool DefaultWordWrap;
extern QString UnixLineEndExts;

// Extension lists ("*.html;*.htm;...") and the open dialog's filter captions built from them.
extern QString HTMLFileExts;
extern QString ServerFileExts;
extern QString TextFileExts;
extern QString ImageFileExts;
extern QString SoundFileExts;
extern QString HTMLFileFilter;
extern QString ServerFileFilter;
extern QString TextFileFilter;
extern QString ImageFileFilter;
extern QString SoundFileFilter;

extern QString LastImageFolder;

// Sets the two dialog button captions from the standard-buttons setting.
void SetDialogButtonCaptions(bool standardButtons);
