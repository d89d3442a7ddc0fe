#include "visual/PageSwitching.h"

#include "documents/DocumentSaving.h"
#include "documents/DocumentText.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/EditorSettings.h"
#include "documents/editor/SynMemo.h"
#include "platform/WaitCursor.h"
#include "visual/DuplicateTags.h"
#include "visual/EditorPageHandOvers.h"
#include "visual/HelpPage.h"
#include "visual/PreviewTest.h"
#include "visual/VisualEditor.h"
#include "visual/VisualHandover.h"

#include <optional>

namespace PageSwitching {

bool FToVisualFromCode = false;

namespace {

void debugLog(const QString &line)
{
    if (DocumentWorkspace *ws = Workspace())
        ws->Host().AddDebugLog(line);
}

// The base of the links of the active document's page in the visual editor.
QString visualBase(const TDocumentRec &record)
{
    return record.BaseFolder.isEmpty() ? GetDocumentTempFileName(-1) : record.BaseFolder;
}

// The active document's page in the visual editor: the one kept aside since the way to the code
// view, with its undo, while the code view's text is still the one it took back then; else a new
// page made from that text. False after a failure (reported).
bool loadActivePage(DocumentWorkspace &ws, TDocumentRec &record, TVisualEditor &visual)
{
    const QString base = visualBase(record);
    const bool modified = DocumentIsModified(-1);
    if (visual.ResumeDocument(&record, ws.SynEditor()->RawText(), base, modified))
        return true;
    if (!visual.NewDocument())
        return false;
    SetVisualSource(DocumentGetPage(), base);
    if (!visual.HasDocument())
        return false; // the failure was reported
    visual.SetModified(modified);
    return true;
}

// The code view hands the active document to the visual editor; false when the switch must not
// happen.
bool enterFromCode(DocumentWorkspace &ws, TVisualEditor &visual)
{
    // The alert saves first itself when it is shown; only a skipped alert leaves the save to here.
    const bool alertSkipped = Settings && Settings->SwitchAlertDontShow;
    if (!ws.DocumentBusy && !ShowSwitchAlert())
        return false;
    if (CheckDuplicateTags(DocumentGetText(), true))
        return false;
    if (alertSkipped && Settings->SwitchSave && !ws.DocumentBusy && !DocumentSaveAs(-1))
        return false;
    TDocumentRec *record = ws.Record(-1);
    // The wait from here on is the page's: the window shows it from the click on, whatever the
    // page engine does before its first answer.
    const WaitCursor waiting;
    return record && loadActivePage(ws, *record, visual);
}

} // namespace

// The DOCTYPE comes before any markup, so the start of the page is enough to know it. The base is
// the one the switch uses: a document without a base folder of its own gets the name of its hidden
// copy (in its folder) here, as a preview or the switch itself would, since a host page loaded
// again for another base makes every later switch slower. Only the name: the copy itself is made
// when a browser is to show it, so that opening a page writes nothing beside it. Should the document's DOCTYPE differ by
// the switch, the host page is loaded again for it then, in the page process started here.
void PrepareVisualEditor(TVisualEditor &visual)
{
    constexpr qsizetype doctypeSearchBytes = 4096;
    DocumentWorkspace *ws = Workspace();
    TDocumentRec *record = ws ? ws->Record(-1) : nullptr;
    if (!record || ws->FEditorView != EditorView::Code) {
        visual.PrepareHost(QString(), QString());
        return;
    }
    const QByteArray page = DocumentGetPage();
    visual.PrepareHost(VisualHandover(page.first(qMin(page.size(), doctypeSearchBytes))).doctype(), visualBase(*record));
}

int TargetPage(int newIndex, bool visualTabHidden)
{
    return visualTabHidden && newIndex > 0 ? newIndex + 1 : newIndex;
}

bool ShowSwitchAlert()
{
    if (!Settings || Settings->SwitchAlertDontShow)
        return true;
    const SwitchNoticeAnswer answer = ShowSwitchNotice(Settings->SwitchAlertDontShow);
    Settings->SwitchAlertDontShow = answer.dontShowAgain;
    if (answer.goOn)
        return true;
    if (answer.testInBrowser)
        TestInDefaultBrowser();
    return false;
}

bool CheckDuplicateTags(const QByteArray &text, bool showMessage)
{
    if (!Settings)
        return false;
    DocumentWorkspace *ws = Workspace();
    return FindDuplicateTags(DuplicateTagList(Settings->BadDuplicateTags), text, showMessage,
                             ws ? ws->SynEditor() : nullptr);
}

bool EditorPageChanging(int newIndex, bool visualTabHidden, const EditorPages &pages)
{
    debugLog(QStringLiteral("pcEditorChanging: NewIndex: ") + QString::number(newIndex));
    DocumentWorkspace *ws = Workspace();
    const int target = TargetPage(newIndex, visualTabHidden);
    if (target == WorkspaceHost::VisualPage) {
        if (!ws || !pages.visual || !CanEditVisually(QString(), true))
            return false;
        if (ws->FEditorView == EditorView::Code) {
            if (!enterFromCode(*ws, *pages.visual))
                return false;
            FToVisualFromCode = true;
        } else {
            FToVisualFromCode = false;
        }
    }
    if ((target == WorkspaceHost::CodePage || target == WorkspaceHost::PreviewPage) && pages.visual)
        pages.visual->StopLoad();
    debugLog(QStringLiteral("pcEditorChanging_Exit: NewIndex: ") + QString::number(newIndex));
    return true;
}

namespace {

// The text the code view takes back from the page: the page as it is now when it was changed
// since its load; its loaded bytes when it is as loaded again after the code view took an edit of
// it back before (every edit since undone); nothing when the code view's text stands (no change,
// or a page that failed meanwhile, whose edits are lost as its message said).
std::optional<QByteArray> textFromPage(TVisualEditor &visual)
{
    if (!visual.ChangedSinceLoad())
        return visual.Resumed() && visual.HasDocument() ? std::optional(visual.LoadedBytes()) : std::nullopt;
    // Names in lower case only where the editor wrote the markup: what the user did not edit keeps
    // its bytes as written.
    QByteArray text = visual.DocumentHtml(Settings && Settings->ConvertToLConSwitch);
    if (!visual.HasDocument())
        return std::nullopt;
    return text;
}

} // namespace

bool TakeTextFromVisual(TVisualEditor &visual)
{
    DocumentWorkspace *ws = Workspace();
    TDocumentRec *record = ws ? ws->Record(-1) : nullptr;
    visual.StopLoad();
    if (!record || visual.PageOwner() != record) {
        visual.DropDocument();
        return false;
    }
    const std::optional<QByteArray> text = textFromPage(visual);
    if (record != ws->ShownRecord()) {
        // Not the document in the source editor (a tab change under way): its text takes the page.
        if (text)
            ws->SetStoredPage(*record, *text);
        visual.DropDocument();
        return text.has_value();
    }
    const QByteArray before = ws->SynEditor()->RawText();
    if (text)
        ws->SetStoredPage(*record, *text);
    const QByteArray after = ws->SynEditor()->RawText();
    // The page is kept aside for the way back, with its undo; the code view does not wait for it.
    visual.KeepDocument(after);
    return after != before;
}

void EditorPageChanged(int page, const EditorPages &pages)
{
    debugLog(QStringLiteral("pcEditorChange, active page: ") + QString::number(page));
    DocumentWorkspace *ws = Workspace();
    if (!ws)
        return;
    WorkspaceHost &host = ws->Host();
    TDocumentRec *record = ws->Record(-1);
    switch (page) {
    case WorkspaceHost::VisualPage:
        // The page on show is always the active document's own: one that holds no page, or
        // another document's, gets the active document's page.
        if (record && pages.visual && pages.visual->PageOwner() != record)
            loadActivePage(*ws, *record, *pages.visual);
        ws->FEditorView = EditorView::Visual;
        if (record)
            record->ViewMode = WorkspaceHost::VisualPage;
        host.ClearSplitPreview();
        break;
    case WorkspaceHost::CodePage:
        if (ws->FEditorView == EditorView::Visual && pages.visual) {
            TakeTextFromVisual(*pages.visual);
            if (record && record->SelStart >= 0) {
                ws->SynEditor()->SetSelStart(record->SelStart);
                ws->SynEditor()->SetSelLength(qMax(0, record->SelLength));
            }
        }
        ws->FEditorView = EditorView::Code;
        if (record)
            record->ViewMode = WorkspaceHost::CodePage;
        break;
    case WorkspaceHost::PreviewPage: ShowPreview(pages.preview); break;
    case WorkspaceHost::HelpPage:
        if (pages.help)
            pages.help->ShowFirstPage();
        break;
    default: break;
    }
    host.FocusEditor();
    host.RefreshCommandStates();
    host.UpdateDocumentStatus();
    debugLog(QStringLiteral("pcEditorChange_exit, active page: ") + QString::number(page));
}

} // namespace PageSwitching
