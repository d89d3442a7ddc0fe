#pragma once
// The document tabs: creating, opening, finding, activating, storing and closing documents.
// Every routine works on the current workspace (Workspace()) and does nothing (false, null,
// empty) while there is none. A document is addressed by its tab index; -1 is the active tab.
#include "documents/DocumentCaptions.h"
#include "documents/DocumentFileInserts.h"
#include "documents/DocumentRec.h"

#include <QByteArray>
#include <QString>

class QWidget;

// The record of a tab. For -1, when no tab is active but tabs exist, the last tab is made active
// first. Null when there is no such tab.
TDocumentRec *GetDocumentRec(int index);
bool HasOpenDocuments();
// A tab exists and the active document is in the code view.
bool IsCodeEditorActive();
bool IsDocumentUntitled(int index);
// The first tab whose file name equals FileName exactly (letter case counts).
TDocumentRec *FindDocumentByFileName(const QString &fileName);
int FindTabByFileName(const QString &fileName);
// The file names of all tabs in order, joined with CR LF (none after the last).
QString GetOpenFileNames();

// Creates a tab. Without FileName: an untitled page ("Untitled<n>.html") holding InitialText,
// or, when that is empty and WithHeader is set, the standard page start (DocType 1 XHTML,
// 0 HTML) and with WithBody a head and an empty body. With FileName: that file's bytes.
void DocumentNew(bool withHeader, bool withBody, const QByteArray &initialText, const QString &baseFolder,
                 const QString &fileName, int docType);
// A blank page: the standard page start, XHTML when the settings ask for it, with a head and an
// empty body.
void DocumentNewBlankPage();
// The New command: false when the New dialog is cancelled.
bool DocumentNewFromDialog();
// A page from the Quick Start wizard; false when cancelled.
bool DocumentNewQuickStart();
// Opens the file in a new tab (true), or offers to reload it when it is open already (false).
// A site-map profile (".swk") goes to the site-map tool. A missing file is reported; an
// unreadable one is reported and opens nothing. Every opened file's name is appended, one a
// line, to the diagnostics log named by the environment variable VELVOR_OPEN_LOG when it is set.
bool DocumentOpen(const QString &fileName, int docKind = dkNormal);
// Replaces the document's text by its file's content (the tab becomes active); the document then
// counts as unchanged. False, with the reason shown, when the file cannot be read.
bool ReloadDocumentFromDisk(int index);
// Appends a line to the diagnostics log named by VELVOR_OPEN_LOG, when it is set.
void AppendToOpenLog(const QString &line);
// The Open dialog, then DocumentOpen for each chosen file. Always false.
bool DocumentBrowseToOpen();
// A file dropped on the source editor or handed over for insertion: pages and text files are
// opened (asking insert-or-open first when documents are open), sounds and images inserted.
void OpenDroppedFile(const QString &fileName);
// The insert-or-open question for the dropped file: 1 insert, 2 open, 0 cancel.
int AskInsertOrOpen();
// Brings the active tab's document into the editors.
void DocumentActivateCurrent();
// Keeps the active editor's state in the active record.
void DocumentStoreSettings();
// Whether a document differs from its file: its live text against SavedText (the visual
// editor's own state for the active document in the visual view).
bool DocumentIsModified(int index);
// Closes a tab after the save question; false when the user cancels or the save fails.
bool DocumentClose(int index);
// Closes the tabs from the last to the first, stopping at the first refusal; false then.
bool DocumentCloseAll();
// The caret to the line above "</body>" of the active document; the document counts as saved.
void PlaceCaretBeforeBodyEnd();

// "The following file could not be found:" with the name, as a warning. Names in messages are
// shortened as menus shorten them (GeneralUtils::ShownText).
void ShowFileNotFound(const QString &fileName, QWidget *parent = nullptr);
// Why a name that is no regular file cannot be opened: ShowFileNotFound when nothing is there, else
// a warning that it is a folder, or a pipe, device or socket.
void ShowNotAPage(const QString &fileName, QWidget *parent = nullptr);
// The same for names that could not be opened at once: ShowNotAPage for one, a single warning
// listing every one of them, with why, for several; nothing for none.
void ShowNamesNotOpened(const QStringList &fileNames, QWidget *parent = nullptr);
