// What the main window does for the document routines and for the command dispatcher: the
// editor area, the caption, the pages, the command states and the status panes.
#include "shell/MainWindow.h"

#include "commands/CommandAvailability.h"
#include "commands/CommandNumbers.h"
#include "commands/CommandTable.h"
#include "documents/DocumentHandOvers.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/VisualEditorBridge.h"
#include "documents/editor/SynMemo.h"
#include "platform/StartupGlobals.h"
#include "publishing/sitemap/SiteMapMainForm.h"
#include "shell/FileCommands.h"
#include "shell/VisualStateReport.h"
#include "shell/bars/CommandBars.h"
#include "shell/extras/ExtrasPanel.h"
#include "shell/newdocument/NewDocumentForm.h"
#include "shell/newdocument/QuickStartForm.h"
#include "shell/sidepanel/SidePanel.h"
#include "shell/sidepanel/SnippetsPage.h"
#include "visual/VisualEditor.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

// ---- clicks and the dispatcher ----

void TfrmVHEditor::MenuClick(QAction *item)
{
    // Window-list entries are handled here. Every other item goes to the dispatcher with its
    // number, caption and description.
    const int number = CommandBars::ItemNumber(item);
    if (number == Cmd::WindowEntry) {
        // A window-list entry: its own tab while that tab still holds the file (two tabs may show
        // the same name), else the first tab of exactly that file name.
        const QString fileName = CommandBars::ItemHint(item);
        const QVariant tab = item->property(windowListTabProperty);
        const TDocumentRec *record = tab.isValid() ? m_workspace->Record(tab.toInt()) : nullptr;
        // The tab index stored when the Window menu was built is trusted only while that tab still
        // holds the file. If tabs closed since then and a different file sits at that index, the
        // name lookup is used instead. An index of -1 activates nothing.
        const int index = (record && record->FileName == fileName) ? tab.toInt() : FindTabByFileName(fileName);
        if (index >= 0)
            m_workspace->ActivateTab(index);
        return;
    }
    DispatchCommand(number, item->text(), CommandBars::ItemDescription(item));
}

void TfrmVHEditor::RunCommand(int number)
{
    // Runs a command by number through the same path as a click on its item. Nothing happens if no
    // action carries that number.
    if (QAction *item = m_bars->ActionOfCommand(number))
        MenuClick(item);
}

void TfrmVHEditor::DispatchCommand(int number, const QString &caption, const QString &description)
{
    ::DispatchCommand(*this, m_commands, number, caption, description);
}

namespace {

// Gives the document routines their dialogs, parented to the main window.
class WindowDocumentHandOvers : public DocumentHandOvers
{
public:
    explicit WindowDocumentHandOvers(QWidget *window) : m_window(window) {}
    NewDocumentChoice ExecuteNewDocumentDialog() override { return ExecuteNewDocument(); }
    bool ExecuteQuickStart(QByteArray &pageText, bool &openWithPreview) override
    {
        return ExecuteQuickStartWizard(pageText, openWithPreview);
    }
    void ExecuteNewFromTemplate() override { NewFromTemplate(m_window); }
    // A map written for the editor opens as a new page whose links resolve in the site's folder.
    void CreateSiteMap(const QString &profileFile) override
    {
        QByteArray html;
        QString fileName;
        // If the generator fails or is cancelled, no page opens. Otherwise the map's file name
        // supplies the base folder, with a trailing slash added.
        if (ExecuteSiteMapGenerator(profileFile, html, fileName, m_window))
            DocumentNew(false, false, html, QFileInfo(fileName).absolutePath() + QLatin1Char('/'), {}, 0);
    }

private:
    QWidget *m_window;
};

} // namespace

void TfrmVHEditor::InstallHandOvers()
{
    // The window owns the hand-overs object and registers only a raw pointer to it. The destructor
    // unregisters it before the member goes.
    m_documentHandOvers = std::make_unique<WindowDocumentHandOvers>(this);
    SetDocumentHandOvers(m_documentHandOvers.get());
}

// ---- command states ----

::EditorPage TfrmVHEditor::ActivePage() const
{
    // Any index other than the visual, preview and help pages, including -1, counts as the code
    // editor.
    switch (pcEditor->currentIndex()) {
    case WorkspaceHost::VisualPage: return EditorPage::VisualEditor;
    case WorkspaceHost::PreviewPage: return EditorPage::Preview;
    case WorkspaceHost::HelpPage: return EditorPage::Help;
    default: return EditorPage::CodeEditor;
    }
}

CommandStateSnapshot TfrmVHEditor::StateSnapshot() const
{
    // Gathers everything the state rules read. With no active document, the record fields keep the
    // values the snapshot was built with.
    CommandStateSnapshot s;
    s.documentOpen = HasOpenDocuments();
    s.page = ActivePage();
    s.customizing = m_bars->Customizing();
    VisualEditorBridge *visual = m_workspace->VisualEditor();
    s.visualEditorPresent = visual != nullptr;
    if (const TDocumentRec *record = m_workspace->Record(-1)) {
        s.viewModeNotCode = record->ViewMode != WorkspaceHost::CodePage;
        s.untitled = record->Untitled;
        s.fileType = record->FileType;
        s.modified = record->Modified;
    }
    // The selection is read from the editor of the page that is showing.
    if (s.page == EditorPage::VisualEditor)
        s.hasSelection = !VisualEditor->Snapshot().selectedText.isEmpty();
    else
        s.hasSelection = !SynEditor->SelText().isEmpty();
    s.codeCanUndo = SynEditor->CanUndo();
    s.codeCanRedo = SynEditor->CanRedo();
    // The rules decide on which pages the report counts.
    if (VisualEditor)
        s.visual = VisualStateReport(*VisualEditor);
    return s;
}

void TfrmVHEditor::applyStates(const CommandStates &states)
{
    // The copy button's state is remembered even while the extras panel does not exist. It changes
    // only when the rules gave that item an enabled value.
    m_bars->ApplyStates(states);
    // The button of the conversion output follows its command item.
    if (const std::optional<ItemState> copy = states.item(QStringLiteral("btnTidyCopy")); copy && copy->enabled) {
        m_tidyCopyEnabled = *copy->enabled;
        if (pnlExtras)
            pnlExtras->btnTidyCopy->setEnabled(*copy->enabled);
    }
}

void TfrmVHEditor::UpdateCommandStates()
{
    // Before the workspace exists there is nothing to judge, so nothing is changed.
    if (!m_workspace)
        return;
    applyStates(CommandStateRules::UpdateCommandStates(StateSnapshot(), m_commands));
}

void TfrmVHEditor::UpdateFileStates()
{
    // Works out only the File group and then the availability checks, a narrower pass than
    // UpdateCommandStates. It runs when the File menu opens.
    CommandStates states;
    const CommandStateSnapshot snapshot = StateSnapshot();
    CommandStateRules::UpdateFileStates(snapshot, states);
    CommandStateRules::ApplyAvailability(snapshot, m_commands, states);
    applyStates(states);
}

void TfrmVHEditor::UpdateEditStates()
{
    // The same narrow pass, for the Edit group.
    CommandStates states;
    const CommandStateSnapshot snapshot = StateSnapshot();
    CommandStateRules::UpdateEditStates(snapshot, states);
    CommandStateRules::ApplyAvailability(snapshot, m_commands, states);
    applyStates(states);
}

void TfrmVHEditor::RefreshCommandStates()
{
    UpdateCommandStates();
}

// ---- focus and status ----

void TfrmVHEditor::FocusEditor()
{
    // With no documents, focus stays where it is.
    if (!HasOpenDocuments())
        return;
    if (pcEditor->currentIndex() == WorkspaceHost::CodePage && SynEditor->isVisible() && SynEditor->isEnabled())
        SynEditor->setFocus();
    // Keys typed after a menu command go on into the page.
    else if (pcEditor->currentIndex() == WorkspaceHost::VisualPage && VisualEditor && VisualEditor->isVisible()
             && VisualEditor->isEnabled() && VisualEditor->HasDocument())
        VisualEditor->TakeKeyboard();
}

void TfrmVHEditor::UpdateDocumentStatus()
{
    if (!m_workspace)
        return;
    // Record(-1) is the active document. Without one, the document pane is emptied.
    TDocumentRec *record = m_workspace->Record(-1);
    if (!record) {
        statusDoc->clear();
        return;
    }
    VisualEditorBridge *visual = m_workspace->VisualEditor();
    // In the visual view the pane shows only the visual editor's saved state, with no caret
    // position.
    if (m_workspace->FEditorView == EditorView::Visual && visual) {
        statusDoc->setText(VisualEditor->Snapshot().modified || record->Untitled ? QStringLiteral("UNSAVED")
                                                                                 : QStringLiteral("Saved"));
        return;
    }
    // Back at the saved text (an edit undone): saved again.
    if (record->Modified && !DocumentIsModified(-1))
        record->Modified = false;
    // The caret is zero-based and shown one-based. A caret at x 0, y 4 reads "LINE: 5  COL: 1".
    const QPoint caret = SynEditor->GetCaretPos();
    statusDoc->setText(
        QStringLiteral("LINE: %1  COL: %2 - %3")
            .arg(caret.y() + 1)
            .arg(caret.x() + 1)
            .arg(record->Modified || record->Untitled ? QStringLiteral("UNSAVED") : QStringLiteral("Saved")));
}

void TfrmVHEditor::ClearMainStatus()
{
    pnlStatusMain->clear();
}

// ---- the rest of what the document routines ask of the window ----

QWidget *TfrmVHEditor::Window() const
{
    // Hands the document routines the window as a widget, even from a const call.
    return const_cast<TfrmVHEditor *>(this);
}

void TfrmVHEditor::ShowEditorArea(bool show)
{
    // Switches the central stack between the editor and the background. The tab strip is shown or
    // hidden with it.
    m_centre->setCurrentWidget(show ? pnlEditor : pnlBackground);
    m_workspace->TabBar()->setVisible(show);
}

bool TfrmVHEditor::EditorAreaShown() const
{
    return m_centre->currentWidget() == pnlEditor;
}

void TfrmVHEditor::SetWindowCaption(const QString &caption)
{
    setWindowTitle(caption);
}

QString TfrmVHEditor::WindowCaption() const
{
    return windowTitle();
}

void TfrmVHEditor::LockWindowUpdates(bool locked)
{
    // Locks nest. Lock, lock, unlock leaves a count of 1, so updates stay off. Extra unlocks are
    // clamped at 0.
    m_updatesLocked += locked ? 1 : -1;
    if (m_updatesLocked < 0)
        m_updatesLocked = 0;
    setUpdatesEnabled(m_updatesLocked == 0);
}

void TfrmVHEditor::ArrangeAfterNewDocument()
{
    // The extras panel, the tab strip and the status bar keep their order by layout.
    UpdateEditorButtons();
}

int TfrmVHEditor::EditorPage() const
{
    // The raw page index, where ActivePage gives an EditorPage value.
    return pcEditor->currentIndex();
}

void TfrmVHEditor::AddDebugLog(const QString &line)
{
    // Without the debug page the line goes nowhere, and the panel need not be made for it.
    if (pnlExtras || m_extrasDebugPage)
        ExtrasPanel().AddDebugLine(line);
}

bool TfrmVHEditor::AutoSpellCheckChecked() const
{
    const QAction *item = m_bars->Action(QStringLiteral("miAutoSpellCheck"));
    return item && item->isChecked();
}

void TfrmVHEditor::ClearConversionMessages(const QString &fileName)
{
    // Clears only the messages of the file that was converted last, and only if the panel was ever
    // made.
    if (fileName == FConvertedFile && pnlExtras)
        pnlExtras->ClearConversionMessages();
}

void TfrmVHEditor::ReloadSnippets()
{
    pnlSidePanel->Snippets()->Refresh(false);
}

void TfrmVHEditor::CloseWindow()
{
    close();
}

int TfrmVHEditor::MenuTabIndex() const
{
    return FMenuTabIndex;
}

TExtrasPanel &TfrmVHEditor::ExtrasPanel()
{
    // Makes the panel on first use. Every later caller gets the same one.
    if (!pnlExtras)
        CreateExtrasPanel();
    return *pnlExtras;
}

void TfrmVHEditor::ShowSearchResults(const QStringList &hits, const QString &searchText)
{
    // The search text is stored before the double-click handler runs on the listed hits.
    ShowExtrasPanel(TExtrasPanel::SearchResultsPage);
    ExtrasPanel().ListSearchResults(hits);
    ExtrasPanel().FSearchText = searchText;
    ExtrasPanel().lvSearchResultsDblClick();
}

void TfrmVHEditor::FindNextSearchHit()
{
    ExtrasPanel().FindNextHit();
}

void TfrmVHEditor::ShowCleanerMessages(const QList<TidyMessageRow> &messages)
{
    ShowExtrasPanel(TExtrasPanel::MessagesPage);
    ExtrasPanel().ListMessages(messages);
}

void TfrmVHEditor::SetConvertedFile(const QString &fileName)
{
    FConvertedFile = fileName;
}

void TfrmVHEditor::ShowExtrasPanel(int index)
{
    // A negative index hides the panel without making it.
    if (index < 0) {
        if (pnlExtras)
            pnlExtras->hide();
        return;
    }
    ExtrasPanel().ShowPage(index);
    pnlExtras->show();
}
