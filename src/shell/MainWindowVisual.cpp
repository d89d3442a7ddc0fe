// The visual editor of the main window: its page, the bridge the document routines use, the
// checks before a page change, and what its display, failure and pop-up reports do to the window.
#include "shell/MainWindow.h"

#include "commands/CommandNumbers.h"

#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "platform/TerminationSignals.h"
#include "platform/pages/PageEngine.h"
#include "platform/WhenIdle.h"
#include "shell/bars/CommandBars.h"
#include "shell/windowinput/VisualDrops.h"
#include "visual/EditorPageHandOvers.h"
#include "visual/FirstDisplay.h"
#include "visual/PreviewTest.h"
#include "visual/VisualBridge.h"
#include "visual/VisualEditor.h"
#include "visual/panels/DHTMLPropPanel.h"
#include "visual/panels/SwitchAlertForm.h"

#include <QDeadlineTimer>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// How long a right-click waits for the visual view to be entered (the first entry of a run makes
// the page engine), and how often it looks.
constexpr int visualMenuWait = 10000;
constexpr int visualMenuPoll = 20;

// What the page-switching rules hand to the window: the browser test is the menu command.
class WindowPageHandOvers : public EditorPageHandOvers
{
public:
    explicit WindowPageHandOvers(TfrmVHEditor &window) : m_window(window) {}
    void TestInDefaultBrowser() override { m_window.RunCommand(Cmd::TestDefault); }
    SwitchNoticeAnswer ShowSwitchNotice(bool dontShowAgain) override
    {
        SwitchNoticeAnswer answer;
        answer.dontShowAgain = dontShowAgain;
        answer.goOn = ConfirmSwitchToVisual(answer.dontShowAgain);
        return answer;
    }

private:
    TfrmVHEditor &m_window;
};

} // namespace

void TfrmVHEditor::CreateVisualEditor()
{
    VisualEditor = new TVisualEditor(tsEditDesign);
    VisualEditor->setObjectName(QStringLiteral("VisualEditor"));
    auto *layout = new QVBoxLayout(tsEditDesign);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(VisualEditor);
    // The property bar under the editor: the fields of the selected element.
    auto *propertyBar = new TDHTMLPropPanel(tsEditDesign);
    layout->addWidget(propertyBar);
    propertyBar->SetDHTMLEdit(VisualEditor);
    propertyBar->OnBeforeBrowseForFile = [this](TCustomDHTMLProp *, QString &fileName, QString &folder, QString &,
                                                bool &handled) {
        handled = true;
        const QString chosen = QFileDialog::getOpenFileName(
            this, QStringLiteral("Open"), fileName.isEmpty() ? folder : fileName, QStringLiteral("All Files (*)"));
        if (!chosen.isEmpty())
            fileName = chosen;
    };
    connect(VisualEditor, &TVisualEditor::DisplayChanged, propertyBar, &TDHTMLPropPanel::UpdateForSelection,
            Qt::QueuedConnection);
    m_pages.visual = VisualEditor;
    m_visualBridge = std::make_unique<VisualBridge>(*VisualEditor);
    m_workspace->SetVisualEditor(m_visualBridge.get());

    // Queued: the report may come while the page answers another call, and the window reads only
    // the last snapshot, never the page itself, for its states.
    connect(VisualEditor, &TVisualEditor::DisplayChanged, this, &TfrmVHEditor::onVisualDisplayChanged,
            Qt::QueuedConnection);
    connect(VisualEditor, &TVisualEditor::EngineFailed, this, [this](const QString &) {
        // The message was shown; the document goes on in the code view as it entered.
        if (pcEditor->currentIndex() == WorkspaceHost::VisualPage)
            SetEditorPage(WorkspaceHost::CodePage);
    });
    // Queued: the request comes inside the engine's own task, where the page cannot answer a call.
    connect(
        VisualEditor, &TVisualEditor::ContextPopup, this,
        [this](const QPoint &position) { openVisualMenu(position, QDeadlineTimer(visualMenuWait)); },
        Qt::QueuedConnection);
    new TVisualDrops(*VisualEditor);

    m_pageHandOvers = std::make_unique<WindowPageHandOvers>(*this);
    SetEditorPageHandOvers(m_pageHandOvers.get());
}

// The visual view's own menu, with the table and layer items, set for the place right-clicked. A
// right-click that comes while the view is still being entered (the page shows as soon as it is
// loaded, and the switch goes on after that) or while the page loads waits for the end of it,
// bounded: until then the rules would read the code view, and what the switch does after the load
// moves the caret away from the click. Then the caret is put where the user clicked, and the items
// are set from that snapshot before the menu opens.
void TfrmVHEditor::openVisualMenu(const QPoint &position, const QDeadlineTimer &deadline)
{
    const TDocumentRec *record = m_workspace->Record(-1);
    const bool entering = !record || record->ViewMode != WorkspaceHost::VisualPage || VisualEditor->Busy();
    if (entering && !deadline.hasExpired()) {
        QTimer::singleShot(visualMenuPoll, this, [this, position, deadline] { openVisualMenu(position, deadline); });
        return;
    }
    if (pcEditor->currentIndex() != WorkspaceHost::VisualPage)
        return; // the view was left meanwhile
    VisualEditor->PlaceCaretForMenu(VisualEditor->mapFromGlobal(position));
    UpdateCommandStates();
    m_bars->Menu(QStringLiteral("pumDesign"))->popup(position);
}

// Long enough that the program has opened its start-up documents, and that a program started and
// ended at once never makes the engine; short against the time a user takes to reach for the tab.
constexpr int VisualPreparationQuietMs = 400;

void TfrmVHEditor::PrepareVisualEditorWhenIdle(std::vector<std::function<bool()>> stepsBefore)
{
    const auto wanted = [this] {
        return !FClosing && isVisible() && !TerminationUnderWay() && pcEditor->isTabVisible(WorkspaceHost::VisualPage)
               && PageEngines::Ensure();
    };
    std::vector<std::function<void()>> steps;
    steps.push_back([wanted] {
        if (wanted())
            PageEngines::StartShared();
    });
    steps.push_back([this, wanted] {
        if (wanted())
            VisualEditor->PrepareEngine();
    });
    steps.push_back([this, wanted] {
        if (wanted())
            PageSwitching::PrepareVisualEditor(*VisualEditor);
    });
    std::vector<std::function<bool()>> all = std::move(stepsBefore);
    for (std::function<bool()> &step : StepsThatNeverWait(std::move(steps)))
        all.push_back(std::move(step));
    // What the first switch did the first time, done on the prepared page.
    for (std::function<bool()> &step : FirstDisplay::Steps(*VisualEditor, tsEditDesign, wanted))
        all.push_back(std::move(step));
    RunStepsWhenIdle(VisualEditor, VisualPreparationQuietMs, std::move(all));
}

void TfrmVHEditor::onVisualDisplayChanged()
{
    if (FClosing)
        return;
    UpdateCommandStates();
    UpdateDocumentStatus();
    if (!pnlEditor->isVisible() || !HasOpenDocuments())
        return;
    // A change in the page marks the document the page belongs to, which is the active one.
    if (TDocumentRec *record = m_workspace->Record(-1);
        record && VisualEditor->PageOwner() == record && VisualEditor->Snapshot().modified)
        record->Modified = true;
    pnlStatusMain->setText(VisualEditor->Description());
}

bool TfrmVHEditor::CanEditVisually(const QString &fileName)
{
    return ::CanEditVisually(fileName, false);
}

bool TfrmVHEditor::CheckDuplicateTags(const QByteArray &text)
{
    return PageSwitching::CheckDuplicateTags(text, true);
}

void TfrmVHEditor::onEditorPageChanged(int index)
{
    // The page control has no "changing" report: a change made by the user is checked here, and
    // a refused one puts the page shown before back without a second report.
    if (!m_settingPage && !PageSwitching::EditorPageChanging(index, false, m_pages)) {
        const QSignalBlocker blocker(pcEditor);
        pcEditor->setCurrentIndex(m_shownPage);
        return;
    }
    m_shownPage = index;
    if (index == WorkspaceHost::PreviewPage || index == WorkspaceHost::HelpPage)
        CreateBrowsers();
    UpdateEditorButtons();
    PageSwitching::EditorPageChanged(index, m_pages);
}

void TfrmVHEditor::SetEditorPage(int page)
{
    m_settingPage = true;
    pcEditor->setCurrentIndex(page);
    m_settingPage = false;
}
