#pragma once
// Which documents may be previewed or edited in the visual editor, and the two places a browser
// shows the active document: the Preview page and the split-screen preview below the code view.
// Browsers are shown the document's temporary copy beside it (so that its relative links work)
// when it has changes or no file yet, else the file itself; style sheets are shown through the
// test page made from CSSTest.dat.
#include "common/IniDocument.h"

#include <QString>
#include <QUrl>

class TPageView;

// [NonPreview] Fixed and User of brisk.ini: extensions ("*.js;*.xml") that are never previewed.
extern QString NonPreviewFixedExts;
extern QString NonPreviewUserExts;
extern const QString DefaultNonPreviewFixedExts;
// Style sheets, shown through the test page and never edited visually.
extern const QString StyleSheetExts;
// Text files that the Preview page shows as a blank page.
extern const QString BlankPreviewExts;

void LoadNonPreviewLists();
// Writes both lists in one write.
void SaveNonPreviewLists();
// Sets both lists in Ini, as SaveNonPreviewLists writes them.
void StoreNonPreviewLists(IniDocument &ini);

// False, with the not-allowed notice when ShowMessages, when the file's extension is in the
// non-preview lists. An empty FileName means the active document's.
bool CanPreview(const QString &fileName, bool showMessages);
// The test before the visual editor is used: no frameset, no embedded object (the user may test
// the page in the browser instead), and neither a non-preview nor a style-sheet extension. The
// text checked is the active document's, or the file's own when FileName names another file.
bool CanEditVisually(const QString &fileName, bool showMessages);

// The browser shows a blank page.
void ClearPreview(TPageView *browser);
// Fills the Preview page for the active document.
void ShowPreview(TPageView *browser);
// Fills the split-screen preview when its panel is visible; true when it navigated.
bool RefreshQuickView(TPageView *browser, bool panelVisible);
// Stops the browser and sends it to Url. An invalid address sounds the error beep and gives false
// with "Unable to navigate to <Url>. <reason>." in Error.
bool NavigateBrowser(TPageView *browser, const QString &url, QString *error = nullptr);

// Writes the style-sheet test page for the style sheet (every "%cssfile%" of CSSTest.dat in the
// program folder replaced by its name) into the private temporary folder; the page's name, empty
// when CSSTest.dat is missing or the page cannot be written.
QString WriteStyleSheetTestPage(const QString &styleSheet);
