#include "documents/Documents.h"

#include "common/GeneralUtils.h"
#include "common/PreviewCopies.h"
#include "common/HtmlUtils.h"
#include "common/TemporaryFiles.h"
#include "documents/DocumentFileDialogs.h"
#include "documents/DocumentHandOvers.h"
#include "documents/DocumentSaving.h"
#include "documents/DocumentText.h"
#include "documents/DocumentWorkspace.h"
#include "documents/EditorSettings.h"
#include "documents/OverwriteCheck.h"
#include "documents/RecentFiles.h"
#include "documents/VisualEditorBridge.h"
#include "documents/dialogs/PromptChoiceForm.h"
#include "documents/editor/FileTypes.h"
#include "documents/editor/ScintillaBytes.h"
#include "documents/editor/SynMemo.h"
#include "platform/PromptService.h"
#include "platform/StartupGlobals.h"
#include "platform/TerminationSignals.h"

#include <Qsci/qsciscintilla.h>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabBar>
#include <QtGlobal>

namespace {

QString untitledName(int number)
{
    return QStringLiteral("Untitled") + QString::number(number) + QStringLiteral(".html");
}

// The body of a new page after the standard page start.
QByteArray blankPageBody()
{
    return QByteArrayLiteral("<head>\r\n  <title></title>\r\n") + "</head>\r\n<body>\r\n"
           + (Globals().StartInDesignMode ? QByteArrayLiteral("<div></div>\r\n") : QByteArrayLiteral("\r\n"))
           + "</body>\r\n</html>\r\n\r\n";
}

bool containsObjectTag(const QByteArray &text)
{
    return text.toLower().contains("<object");
}

void logOpenedDocument(const QString &fileName)
{
    AppendToOpenLog(fileName);
}

void showOpenFailure(const QString &fileName, const QString &error)
{
    ShowPrompt({.text = QStringLiteral("The following file could not be opened:\n\n") + fileName
                        + QStringLiteral("\n\n") + error,
                .caption = QStringLiteral("Open"),
                .icon = PromptIcon::Error,
                .buttons = PromptButton::Ok,
                .parent = Workspace() ? Workspace()->Host().Window() : nullptr});
}

// A file that looks binary is opened as it is, and the user is told that it will be saved unchanged.
void warnBinaryFile(const QString &fileName)
{
    ShowPrompt(
        {.text = QStringLiteral("The following file contains NUL bytes and looks like a binary file:\n\n") + fileName
                 + QStringLiteral("\n\nIt is shown in the code view and saved exactly as it is, without any change to "
                                  "its links or line ends."),
         .caption = QStringLiteral("Open"),
         .icon = PromptIcon::Warning,
         .buttons = PromptButton::Ok,
         .parent = Workspace() ? Workspace()->Host().Window() : nullptr});
}

// Reads a file to open; on failure the user is told and the result is false.
bool readDocumentFile(const QString &fileName, QByteArray &bytes)
{
    QString error;
    if (GeneralUtils::ReadFileText(fileName, bytes, &error))
        return true;
    showOpenFailure(fileName, error);
    return false;
}

// A termination asked for while a file is read or loaded: the program is about to close, so the
// open goes no further (the file itself is untouched) and the close comes at once.
bool openOvertakenByTermination()
{
    return TerminationUnderWay();
}

// The split-screen preview belongs to the document: a new one shows its own page there when its
// record asks for the preview, and the panel is hidden (and emptied) otherwise, so that it never
// goes on showing the document that was active before.
void showOwnPreview(WorkspaceHost &host, const TDocumentRec &record)
{
    host.ShowSplitPreview(record.PreviewVisible, record.PreviewHeight);
}

// The active document, already in the source editor, comes into the editor area in the view it
// was last shown in: in the visual view with its own page (loaded from its bytes as they stand
// unless the page there already is its own), else in the code view, never under another
// document's page. Base is the base of the page's links; empty for the one a switch from the code
// view gives. The document shown before handed its edits back and let go of the page already
// (DocumentStoreSettings).
void showActiveInItsView(DocumentWorkspace &ws, TDocumentRec &record, const QString &base)
{
    WorkspaceHost &host = ws.Host();
    VisualEditorBridge *visual = ws.VisualEditor();
    if ((Settings && Settings->NoVisualTab) || !visual)
        record.ViewMode = WorkspaceHost::CodePage;
    if (record.ViewMode == WorkspaceHost::VisualPage) {
        if (visual->PageOwner() != &record) {
            QByteArray text = ws.SynEditor()->RawText();
            if (text.trimmed().isEmpty())
                text = QByteArrayLiteral("<html><body></body></html>");
            visual->NewDocument();
            SetVisualSource(text, !base.isEmpty()               ? base
                                  : !record.BaseFolder.isEmpty() ? record.BaseFolder
                                                                 : GetDocumentTempFileName(-1));
            visual->SetModified(record.Modified);
        }
        ws.FEditorView = EditorView::Visual;
        // The Help page is no document's view: it stays until the user leaves it.
        if (host.EditorPage() != WorkspaceHost::HelpPage)
            host.SetEditorPage(WorkspaceHost::VisualPage);
        return;
    }
    // Set first, so that leaving the visual page takes nothing from it into this document.
    ws.FEditorView = EditorView::Code;
    if (host.EditorPage() == WorkspaceHost::VisualPage || host.EditorPage() == WorkspaceHost::PreviewPage)
        host.SetEditorPage(WorkspaceHost::CodePage);
}

// The new document's record and its page, made while the workspace is busy (newDocument).
TDocumentRec *fillNewDocument(bool withHeader, bool withBody, const QByteArray &initialText, const QString &baseFolder,
                              const QString &fileName, int docType, const QByteArray &fileBytes, bool loadVisual)
{
    DocumentWorkspace *ws = Workspace();
    WorkspaceHost &host = ws->Host();
    TSynMemo &editor = *ws->SynEditor();
    // The leaving document keeps its state (a no-op when the caller stored it already).
    DocumentStoreSettings();
    host.AddDebugLog(QStringLiteral("DocumentNew: ") + fileName);

    const QScopedValueRollback<bool> switching(ws->FSwitchingTabs, true);
    host.LockWindowUpdates(true);
    if (fileName.isEmpty())
        ++ws->UntitledCounter;
    ++ws->FTabCounter;

    auto record = std::make_unique<TDocumentRec>();
    record->Untitled = true;
    record->FileName = untitledName(ws->UntitledCounter);
    record->CaretToBodyEnd = false;
    record->WordWrap = Globals().DefaultWordWrap;
    record->EditorState = std::make_unique<TFileObject>();

    QByteArray text = initialText;
    if (text.isEmpty() && withHeader) {
        text = HTMLUtils::GetDocumentHeader(docType == 1);
        if (withBody)
            text += blankPageBody();
        // A page built here is written into above its body end; a whole page handed in (fetched
        // from the web, a site map) is read from its top, where the caret stays.
        record->CaretToBodyEnd = true;
    }
    const QByteArray stored = fileName.isEmpty() ? text : fileBytes;

    bool visual = Globals().StartInDesignMode && ws->VisualEditor() && !(Settings && Settings->NoVisualTab);
    if (visual && !fileName.isEmpty())
        visual = host.CanEditVisually(fileName) && !containsObjectTag(stored);
    record->ViewMode = visual ? WorkspaceHost::VisualPage : WorkspaceHost::CodePage;
    record->BaseFolder = baseFolder;
    if (visual && record->BaseFolder.isEmpty())
        record->BaseFolder = Globals().WorkingFolder;

    record->SavedText = stored;
    record->FileType = ftHTML;
    record->DocKind = dkNormal;
    record->SelStart = -1;
    record->SelLength = -1;
    record->PreviewHeight = 150;
    record->PreviewVisible = Globals().OnDemandPreview;
    record->Modified = false;

    TDocumentRec *rec = record.get();
    // A file being opened is named by its own name from the start: reading a big one into the
    // editor takes a while, and the title and tab would show a made-up untitled name meanwhile.
    const QString shownName = fileName.isEmpty() ? rec->FileName : fileName;
    ws->AppendTab(std::move(record), QFileInfo(shownName).fileName());
    ws->BringIntoEditor(*rec);
    SetWindowCaption(shownName);
    editor.SetWordWrap(rec->WordWrap);
    editor.SetFileType(rec->FileType);
    host.ShowEditorArea(true);
    host.LockWindowUpdates(false);
    host.ArrangeAfterNewDocument();

    // The document's bytes go into its store as they are, also when the visual editor shows it.
    ws->LoadStoredBytes(*rec, stored);
    if (loadVisual) {
        showActiveInItsView(*ws, *rec, rec->BaseFolder);
    } else {
        // The caller shows it once it knows the view (the page that showed stays meanwhile, but
        // belongs to no document any more).
        ws->FEditorView = EditorView::Code;
    }

    editor.SetLiveSpell(host.AutoSpellCheckChecked());
    if (rec->CaretToBodyEnd)
        PlaceCaretBeforeBodyEnd();
    if (loadVisual)
        showOwnPreview(host, *rec);
    return rec;
}

// DocumentNew with the file's bytes already read (FileName given) and the record it made; with
// LoadVisual false the caller finishes the record (its visual load and its preview).
TDocumentRec *newDocument(bool withHeader, bool withBody, const QByteArray &initialText, const QString &baseFolder,
                          const QString &fileName, int docType, const QByteArray &fileBytes, bool loadVisual)
{
    DocumentWorkspace *ws = Workspace();
    TDocumentRec *record = nullptr;
    {
        const QScopedValueRollback<bool> busy(ws->DocumentBusy, true);
        record = fillNewDocument(withHeader, withBody, initialText, baseFolder, fileName, docType, fileBytes,
                                 loadVisual);
    }
    emit ws->ActiveDocumentChanged();
    return record;
}

// The already-open file again: on Yes its disk content replaces the document.
void offerReload(const DocumentWorkspace &ws, int index, const QString &fileName)
{
    if (ShowPrompt({.text = QStringLiteral("The following file is already open in the editor:\n\n%1\n\n"
                                           "Would you like to reload the file from the disk?\n\n"
                                           "YES: Discard any file changes and reload from disk.\n"
                                           "NO: Abort the file load.")
                                .arg(fileName),
                    .caption = QStringLiteral("Document Already Open"),
                    .icon = PromptIcon::Information,
                    .buttons = PromptButton::Yes | PromptButton::No,
                    .parent = ws.Host().Window()})
        == PromptButton::Yes)
        ReloadDocumentFromDisk(index);
}

} // namespace

bool ReloadDocumentFromDisk(int index)
{
    DocumentWorkspace *ws = Workspace();
    TDocumentRec *record = ws ? ws->Record(index) : nullptr;
    if (!record)
        return false;
    const QString fileName = record->FileName;
    QByteArray bytes;
    if (!readDocumentFile(fileName, bytes))
        return false;
    if (index != ws->ActiveIndex())
        ws->ActivateTab(index);
    ws->LoadStoredBytes(*record, bytes);
    if (ws->FEditorView == EditorView::Visual && ws->VisualEditor()) {
        SetVisualSource(bytes, fileName);
        ws->VisualEditor()->SetModified(false);
    }
    record->SavedText = bytes;
    record->ChangedOutside = false;
    record->Modified = false;
    NoteDocumentFileState(*record);
    ws->Host().UpdateDocumentStatus();
    return true;
}

void AppendToOpenLog(const QString &line)
{
    const QString logFile = qEnvironmentVariable("VELVOR_OPEN_LOG");
    if (logFile.isEmpty())
        return;
    QFile log(logFile);
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(line.toUtf8() + '\n');
}

TDocumentRec *GetDocumentRec(int index)
{
    DocumentWorkspace *ws = Workspace();
    if (!ws)
        return nullptr;
    if (index == -1 && ws->Count() > 0 && ws->ActiveIndex() < 0)
        ws->ActivateTab(ws->Count() - 1);
    return ws->Record(index);
}

bool HasOpenDocuments()
{
    return Workspace() && Workspace()->Count() > 0;
}

bool IsCodeEditorActive()
{
    const TDocumentRec *record = GetDocumentRec(-1);
    return record && record->ViewMode == WorkspaceHost::CodePage;
}

bool IsDocumentUntitled(int index)
{
    const TDocumentRec *record = GetDocumentRec(index);
    return record && record->Untitled;
}

TDocumentRec *FindDocumentByFileName(const QString &fileName)
{
    DocumentWorkspace *ws = Workspace();
    const int index = FindTabByFileName(fileName);
    return index >= 0 ? ws->Record(index) : nullptr;
}

int FindTabByFileName(const QString &fileName)
{
    DocumentWorkspace *ws = Workspace();
    if (!ws)
        return -1;
    for (int index = 0; index < ws->Count(); ++index)
        if (ws->Record(index)->FileName == fileName)
            return index;
    return -1;
}

QString GetOpenFileNames()
{
    DocumentWorkspace *ws = Workspace();
    if (!ws)
        return {};
    QStringList names;
    for (int index = 0; index < ws->Count(); ++index)
        names << ws->Record(index)->FileName;
    return names.join(QStringLiteral("\r\n"));
}

void DocumentNew(bool withHeader, bool withBody, const QByteArray &initialText, const QString &baseFolder,
                 const QString &fileName, int docType)
{
    if (!Workspace())
        return;
    QByteArray bytes;
    if (!fileName.isEmpty() && !readDocumentFile(fileName, bytes))
        return;
    newDocument(withHeader, withBody, initialText, baseFolder, fileName, docType, bytes, true);
}

void DocumentNewBlankPage()
{
    DocumentNew(true, true, {}, {}, {}, (Settings && Settings->DefaultToXHTML) ? 1 : 0);
}

bool DocumentNewFromDialog()
{
    if (!Workspace())
        return false;
    switch (ExecuteNewDocumentDialog()) {
    case NewDocumentChoice::Cancel: return false;
    case NewDocumentChoice::QuickStart: DocumentNewQuickStart(); break;
    case NewDocumentChoice::BlankPage: DocumentNewBlankPage(); break;
    case NewDocumentChoice::FromTemplate: ExecuteNewFromTemplate(); break;
    }
    return true;
}

bool DocumentNewQuickStart()
{
    if (!Workspace())
        return false;
    const bool savedPreview = Globals().OnDemandPreview;
    QByteArray pageText;
    bool withPreview = Globals().OnDemandPreview;
    if (!ExecuteQuickStart(pageText, withPreview))
        return false;
    Globals().OnDemandPreview = withPreview;
    DocumentNew(false, false, pageText, {}, {}, 0);
    if (TDocumentRec *record = GetDocumentRec(-1))
        record->CaretToBodyEnd = true;
    PlaceCaretBeforeBodyEnd();
    Globals().OnDemandPreview = savedPreview;
    return true;
}

bool DocumentOpen(const QString &fileName, int docKind)
{
    DocumentWorkspace *ws = Workspace();
    if (!ws)
        return false;
    if (GeneralUtils::ExtractFileExt(fileName).toLower() == QLatin1String(".swk")) {
        CreateSiteMap(fileName);
        return false;
    }
    WorkspaceHost &host = ws->Host();
    host.AddDebugLog(QStringLiteral("DocumentOpen: ") + fileName);
    const QScopedValueRollback<bool> busy(ws->DocumentBusy, true);

    const int openIndex = FindTabByFileName(fileName);
    if (openIndex >= 0) {
        offerReload(*ws, openIndex, fileName);
        return false;
    }
    if (!GeneralUtils::FileExists(fileName)) {
        ShowFileNotFound(fileName, host.Window());
        return false;
    }
    QByteArray bytes;
    if (!readDocumentFile(fileName, bytes) || openOvertakenByTermination())
        return false;
    const bool binary = GeneralUtils::LooksBinary(bytes);
    if (binary)
        warnBinaryFile(fileName);

    TSynMemo &editor = *ws->SynEditor();
    if (HasOpenDocuments())
        DocumentStoreSettings();
    const bool wasSwitching = ws->FSwitchingTabs;
    ws->FSwitchingTabs = true;
    TDocumentRec *record = newDocument(false, false, {}, {}, fileName, 0, bytes, false);
    if (openOvertakenByTermination()) {
        // Not yet the user's: the page as loaded, unchanged, goes without a question.
        record->Modified = false;
        record->SavedText = bytes;
        ws->FSwitchingTabs = wasSwitching;
        DocumentClose(ws->IndexOf(record));
        return false;
    }
    record->FileName = fileName;
    record->DocKind = docKind;
    record->Untitled = false;
    record->CaretToBodyEnd = false;
    record->AddCreditFooter = false;
    record->SavedText = bytes;
    NoteDocumentFileState(*record);
    TemporaryFiles::RemoveLeftovers(fileName);
    UpdateTabCaption(ws->IndexOf(record));
    record->FileType = GetFileTypeOfFile(fileName);
    editor.SetFileType(record->FileType);
    editor.SetWordWrap(record->WordWrap);
    record->Modified = false;
    if (binary)
        record->ViewMode = WorkspaceHost::CodePage; // the visual editor would rewrite every byte of it
    if (record->ViewMode == WorkspaceHost::VisualPage && host.CheckDuplicateTags(editor.Text()))
        record->ViewMode = WorkspaceHost::CodePage;
    showActiveInItsView(*ws, *record, fileName);
    showOwnPreview(host, *record);
    ws->FSwitchingTabs = wasSwitching;
    host.UpdateDocumentStatus();
    RecentFiles::AddRecentFile(fileName);
    logOpenedDocument(fileName);
    return true;
}

bool DocumentBrowseToOpen()
{
    DocumentWorkspace *ws = Workspace();
    if (!ws)
        return false;
    FileDialogRequest request;
    request.kind = FileDialogRequest::Open;
    request.folder = Globals().WorkingFolder;
    request.filter = Globals().HTMLFileFilter + QLatin1Char('|') + Globals().HTMLFileExts + QLatin1Char('|')
                     + Globals().ServerFileFilter + QLatin1Char('|') + Globals().ServerFileExts + QLatin1Char('|')
                     + Globals().TextFileFilter + QLatin1Char('|') + Globals().TextFileExts
                     + QStringLiteral("|All Files (*.*)|*.*");
    request.multiple = true;
    request.parent = ws->Host().Window();
    for (const QString &fileName : RunFileDialog(request))
        DocumentOpen(fileName, dkNormal);
    return false;
}

void OpenDroppedFile(const QString &fileName)
{
    DocumentWorkspace *ws = Workspace();
    if (!ws)
        return;
    using GeneralUtils::ExtensionInList;
    if (ExtensionInList(fileName, Globals().HTMLFileExts) || ExtensionInList(fileName, Globals().ServerFileExts)
        || ExtensionInList(fileName, Globals().TextFileExts)) {
        if (!HasOpenDocuments()) {
            DocumentOpen(fileName, dkNormal);
        } else {
            ws->FDroppedFileName = fileName;
            ws->Host().StartDelayedFileLoad();
        }
    } else if (ExtensionInList(fileName, Globals().SoundFileExts)) {
        InsertSound(fileName);
    } else if (ExtensionInList(fileName, Globals().ImageFileExts)) {
        InsertImage(fileName, {}, 0);
    }
}

int AskInsertOrOpen()
{
    DocumentWorkspace *ws = Workspace();
    if (!ws)
        return 0;
    TfrmPromptChoice prompt(ws->Host().Window());
    prompt.setWindowTitle(QStringLiteral("Select Insert or Open"));
    prompt.resize(prompt.width(), 150);
    prompt.lblPrompt->setText(
        QStringLiteral("Would you like to insert the following file as a link or open it for editing?\n\n")
        + ws->FDroppedFileName);
    prompt.btnOne->setText(QStringLiteral("Insert"));
    prompt.btnTwo->setText(QStringLiteral("Open"));
    switch (prompt.exec()) {
    case mrYes: return 1;
    case mrNo: return 2;
    default: return 0;
    }
}

void DocumentActivateCurrent()
{
    DocumentWorkspace *ws = Workspace();
    if (!ws)
        return;
    TDocumentRec *record = ws->Record(-1);
    if (!record)
        return;
    const QScopedValueRollback<bool> busy(ws->DocumentBusy, true);
    WorkspaceHost &host = ws->Host();
    TSynMemo &editor = *ws->SynEditor();
    SetWindowCaption(record->FileName);
    host.AddDebugLog(QStringLiteral("DocumentActivateCurrent: ") + record->FileName);

    ws->BringIntoEditor(*record);
    // Text replaced while the tab was inactive is already in the document's store.
    record->ChangedOutside = false;

    showActiveInItsView(*ws, *record, {});

    editor.SetLiveSpell(host.AutoSpellCheckChecked());
    editor.SetFileType(record->FileType);
    editor.SetWordWrap(record->WordWrap);
    host.ShowSplitPreview(record->PreviewVisible, record->PreviewHeight);
    host.FocusEditor();
    host.RefreshCommandStates();
    emit ws->ActiveDocumentChanged();
}

void DocumentStoreSettings()
{
    DocumentWorkspace *ws = Workspace();
    TDocumentRec *record = ws ? ws->Record(-1) : nullptr;
    if (!record || record != ws->ShownRecord())
        return;
    WorkspaceHost &host = ws->Host();
    TSynMemo &editor = *ws->SynEditor();
    host.AddDebugLog(QStringLiteral("DocumentStoreSettings: ") + record->FileName);
    if (ws->FEditorView == EditorView::Visual && ws->VisualEditor()) {
        VisualEditorBridge &visual = *ws->VisualEditor();
        // The page as the visual editor holds it becomes the text of the document it belongs to,
        // and of no other; the page is then let go, so that nothing typed reaches it any more.
        if (visual.PageOwner() == record) {
            ws->SetStoredPage(*record, visual.DocumentHtml());
            record->Modified = visual.IsModified();
            record->SelStart = visual.SelStart();
            record->SelLength = visual.SelLength();
        }
        visual.DropDocument();
        record->ViewMode = WorkspaceHost::VisualPage;
    } else if (ws->FEditorView == EditorView::Code) {
        record->Modified = editor.Modified();
        record->SelStart = editor.SelStart();
        record->SelLength = editor.SelLength();
        record->ViewMode = WorkspaceHost::CodePage;
    }
    record->ShowLineNumbers = editor.LineNumbers();
    record->ShowGutter = editor.Gutter();
    record->WordWrap = editor.WordWrap();
    // A hidden preview has no height of its own (none at all before it was first made): the
    // document keeps the height it last showed at, or the 150 of a new one.
    record->PreviewVisible = host.PreviewVisible();
    if (record->PreviewVisible)
        record->PreviewHeight = host.PreviewHeight();
    ws->TakeFromEditor(*record);
}

bool DocumentIsModified(int index)
{
    DocumentWorkspace *ws = Workspace();
    TDocumentRec *record = ws ? ws->Record(index) : nullptr;
    if (!record)
        return false;
    if (record == ws->ShownRecord() && ws->ActiveVisualEditor())
        return ws->ActiveVisualEditor()->IsModified();
    if (!record->Modified)
        return false;
    // An edit undone back to the saved text leaves nothing to save.
    if (ws->StoredTextEquals(*record, record->SavedText)) {
        record->Modified = false;
        return false;
    }
    return true;
}

bool DocumentClose(int index)
{
    DocumentWorkspace *ws = Workspace();
    if (!ws || ws->Count() == 0)
        return false;
    if (index == -1)
        index = ws->ActiveIndex();
    TDocumentRec *record = ws->Record(index);
    if (!record)
        return false;
    WorkspaceHost &host = ws->Host();
    const auto finish = [&host](bool result) {
        host.ClearMainStatus();
        host.RefreshCommandStates();
        return result;
    };

    if (record->ChangedOutside || DocumentIsModified(index)) {
        const PromptButton answer = ShowPrompt(
            {.text = QStringLiteral("Would you like to save the changes to the following file?\n\n") + record->FileName,
             .caption = QStringLiteral("Confirm"),
             .icon = PromptIcon::Question,
             .buttons = PromptButton::Yes | PromptButton::No | PromptButton::Cancel,
             .parent = host.Window()});
        if (answer == PromptButton::Cancel)
            return finish(false);
        if (answer == PromptButton::Yes && !DocumentSave(index))
            return finish(false);
    }

    host.ClearConversionMessages(record->FileName);
    host.ClearSplitPreview();
    PreviewCopies::Remove(record->TempFileName);
    const bool wasActive = index == ws->ActiveIndex();
    ws->RemoveTab(index);
    if (ws->Count() > 0) {
        if (wasActive)
            ws->ActivateTab(std::min(index, ws->Count() - 1));
    } else {
        if (ws->VisualEditor())
            ws->VisualEditor()->NewDocument();
        host.ShowEditorArea(false);
        SetWindowCaption({});
        emit ws->ActiveDocumentChanged();
    }
    return finish(true);
}

bool DocumentCloseAll()
{
    DocumentWorkspace *ws = Workspace();
    if (!ws)
        return true;
    for (int index = ws->Count() - 1; index >= 0; --index)
        if (!DocumentClose(index))
            return false;
    return true;
}

void PlaceCaretBeforeBodyEnd()
{
    DocumentWorkspace *ws = Workspace();
    TDocumentRec *record = ws ? ws->Record(-1) : nullptr;
    if (Globals().StartInDesignMode || !record || record != ws->ShownRecord())
        return;
    TSynMemo &editor = *ws->SynEditor();
    QsciScintilla &view = *editor.Editor();
    const QByteArray text = editor.RawText();
    const qsizetype bodyEnd = text.indexOf("</body>");
    if (bodyEnd >= 0) {
        view.SendScintilla(QsciScintillaBase::SCI_GOTOPOS,
                           static_cast<unsigned long>(ScintillaBytes::EditorPosition(view, bodyEnd)));
        const QPoint caret = editor.GetCaretPos();
        editor.SetCaretPos(QPoint(caret.x(), std::max(caret.y() - 1, 0)));
    }
    record->CaretToBodyEnd = false;
    record->Modified = false;
    record->SavedText = text;
    editor.SetModified(false);
}

void ShowFileNotFound(const QString &fileName, QWidget *parent)
{
    const QString text = QStringLiteral("The following file could not be found:\n\n")
                         + GeneralUtils::ShownText(fileName);
    ShowPrompt({.text = text,
                .caption = QStringLiteral("File Not Found"),
                .icon = PromptIcon::Warning,
                .buttons = PromptButton::Ok,
                .parent = parent});
}

namespace {

// What is at a name that is no regular file: nothing, a folder, or something else.
enum class NotAPage { Missing, Folder, Special };

NotAPage notAPageOf(const QString &fileName)
{
    const QFileInfo found(fileName);
    if (!found.exists())
        return NotAPage::Missing;
    return found.isDir() ? NotAPage::Folder : NotAPage::Special;
}

} // namespace

void ShowNotAPage(const QString &fileName, QWidget *parent)
{
    const NotAPage kind = notAPageOf(fileName);
    if (kind == NotAPage::Missing) {
        ShowFileNotFound(fileName, parent);
        return;
    }
    const QString what = kind == NotAPage::Folder
                             ? QStringLiteral("The following is a folder, not a page:\n\n")
                             : QStringLiteral("The following is not a regular file (it is a pipe, a device or a "
                                              "socket), so it cannot be opened as a page:\n\n");
    ShowPrompt({.text = what + GeneralUtils::ShownText(fileName),
                .caption = QStringLiteral("Cannot Open File"),
                .icon = PromptIcon::Warning,
                .buttons = PromptButton::Ok,
                .parent = parent});
}

void ShowNamesNotOpened(const QStringList &fileNames, QWidget *parent)
{
    if (fileNames.size() <= 1) {
        if (!fileNames.isEmpty())
            ShowNotAPage(fileNames.first(), parent);
        return;
    }
    // One box, however many names another start handed over: each on a line of its own, shortened,
    // so the box is laid out at once.
    QString list;
    bool allMissing = true;
    for (const QString &name : fileNames) {
        const NotAPage kind = notAPageOf(name);
        allMissing = allMissing && kind == NotAPage::Missing;
        list += QLatin1Char('\n') + GeneralUtils::ShownText(name)
                + (kind == NotAPage::Missing  ? QStringLiteral(" (not found)")
                   : kind == NotAPage::Folder ? QStringLiteral(" (a folder)")
                                              : QStringLiteral(" (not a regular file)"));
    }
    ShowPrompt({.text = QStringLiteral("The following files could not be opened:\n") + list,
                .caption = allMissing ? QStringLiteral("File Not Found") : QStringLiteral("Cannot Open File"),
                .icon = PromptIcon::Warning,
                .buttons = PromptButton::Ok,
                .parent = parent});
}

void DocumentWorkspace::ActivateTab(int index)
{
    TDocumentRec *target = Record(index);
    if (!target || (target == m_shown && index == ActiveIndex()))
        return;
    if (m_visual)
        m_visual->StopLoad();
    if (!FSwitchingTabs && m_shown)
        DocumentStoreSettings();
    const QScopedValueRollback<bool> switching(FSwitchingTabs, true);
    {
        const QSignalBlocker blocker(m_tabBar);
        m_tabBar->setCurrentIndex(index);
    }
    DocumentActivateCurrent();
}
