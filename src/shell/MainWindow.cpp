/*
 * Builds the main window: a stacked centre that swaps a background picture for the editor pages,
 * the shared source editor inside the Code Editor page, the document tab strip, a dock for the
 * side panel, status labels and the command bars, whose clicks reach MenuClick. The constructor
 * sets the global window pointer first, and SetupUI then builds in a fixed order: the bars before
 * the editor buttons that read their actions, and the source editor before the workspace built on
 * it. An event filter on the tab strip shows a hovered tab's full file name. The strip's context
 * menu remembers the tab it was opened on for Close Tab. FormShow and FormActivate wait until
 * after the first show.
 */
#include "shell/MainWindow.h"

#include "commands/CommandNumbers.h"
#include "commands/CommandTable.h"
#include "documents/DocumentHandOvers.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/EditorStartup.h"
#include "documents/EditorSettings.h"
#include "documents/OutsideChanges.h"
#include "documents/editor/SynMemo.h"
#include "platform/AppPaths.h"
#include "platform/GifResource.h"
#include "platform/KeyboardReturn.h"
#include "platform/Pictures.h"
#include "platform/StartupGlobals.h"
#include "platform/WindowPosition.h"
#include "shell/DocumentCommands.h"
#include "shell/ProgramCommands.h"
#include "shell/Startup.h"
#include "shell/VisualTabWaitCursor.h"
#include "shell/bars/CommandBars.h"
#include "shell/extras/ExtrasPanel.h"
#include "shell/menus/BarRoutines.h"
#include "shell/sidepanel/SidePanel.h"
#include "shell/windowinput/FileDrops.h"
#include "shell/windowinput/WindowKeys.h"
#include "visual/EditorPageHandOvers.h"
#include "visual/PreviewTest.h"
#include "visual/VisualSpelling.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// This is set as the constructor's first step, so it is already non-null while SetupUI and
// everything it calls run.
TfrmVHEditor *frmVHEditor = nullptr;

namespace {

// The window's least size.
constexpr int leastWidth = 640;
constexpr int leastHeight = 400;

// The source editor's own key bindings give way to the program's shortcuts, so that a shortcut
// always runs its command (Ctrl+Shift+L is "Convert to lowercase" here, not a line delete).
void releaseProgramShortcuts(QsciScintilla *editor, const QList<QAction *> &items)
{
    QsciCommandSet *commands = editor->standardCommands();
    for (const QAction *item : items) {
        for (const QKeySequence &sequence : item->shortcuts()) {
            if (sequence.isEmpty())
                continue;
            // Only the first key of a sequence counts, so a multi-chord shortcut frees only the
            // editor binding of its first chord.
            const int key = sequence[0].toCombined();
            // boundTo is asked again after each clear, so every editor command bound to the key,
            // through its main or its alternate key, is freed before the next sequence.
            while (QsciCommand *command = commands->boundTo(key)) {
                if (command->key() == key)
                    command->setKey(0);
                if (command->alternateKey() == key)
                    command->setAlternateKey(0);
            }
        }
    }
}

} // namespace

TfrmVHEditor::TfrmVHEditor(const QStringList &arguments, QWidget *parent) : QMainWindow(parent), m_arguments(arguments)
{
    frmVHEditor = this;
    setObjectName(QStringLiteral("frmVHEditor"));
    setMinimumSize(leastWidth, leastHeight);
    InitPictureResources();
    // The saved position is loaded before the layout is built, and the returned window state is
    // kept in FStartState.
    FStartState = GeneralUtils::LoadWindowPosition(this, Globals().IniPath);
    FFirstActivation = true;
    SetupUI();
    new TFileDrops(*this, *SynEditor);
    // The keyboard comes back to the window that had it when a dialog or box closes.
    new KeyboardReturn(this);
    // The window-keys handler gets two callbacks: one runs an item as a menu click, the other
    // cycles the document tabs forward or back.
    new TWindowKeys(*this, *m_bars, *this,
                    {[this](QAction *item) { MenuClick(item); }, [this](bool forward) { SelectNextTab(forward); }});
    // FormShow and then FormActivate run after the window is first shown, not here in the
    // constructor.
    RunAfterFirstShow(this, [this] {
        FormShow();
        FormActivate();
    });
    // Everything of brisk.ini the window holds is loaded now: the write at the end compares with this.
    NoteLoadedSettings(heldWindowSettings());
}

void TfrmVHEditor::SetupUI()
{
    // The bars come first because the editor buttons, the shortcut release and the toolbar layout
    // below all read their actions.
    m_bars = new CommandBars(this);
    connect(m_bars, &CommandBars::Clicked, this, &TfrmVHEditor::MenuClick);

    auto *central = new QWidget(this);
    auto *centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(0);
    auto *splExtras = new QSplitter(Qt::Vertical, central);
    splExtras->setObjectName(QStringLiteral("splExtras"));
    m_centre = new QStackedWidget(splExtras);

    pnlBackground = new QWidget(m_centre);
    pnlBackground->setObjectName(QStringLiteral("pnlBackground"));
    pnlBackground->setAutoFillBackground(true);
    QPalette backgroundColour = pnlBackground->palette();
    backgroundColour.setColor(QPalette::Window, QColor(0x2a, 0x16, 0x44));
    pnlBackground->setPalette(backgroundColour);
    auto *backgroundLayout = new QVBoxLayout(pnlBackground);
    imgBKG = new QLabel(pnlBackground);
    imgBKG->setObjectName(QStringLiteral("imgBKG"));
    imgBKG->setAlignment(Qt::AlignCenter);
    backgroundLayout->addWidget(imgBKG);
    // The start has decoded the picture while the editor loaded.
    const QString background = GeneralUtils::MainWindowBackground();
    GeneralUtils::ShowGIFResource(background, GeneralUtils::ReadStillGIFResource(background), imgBKG);

    pnlEditor = new QWidget(m_centre);
    pnlEditor->setObjectName(QStringLiteral("pnlEditor"));
    auto *editorLayout = new QVBoxLayout(pnlEditor);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    CreateEditorPages();
    editorLayout->addWidget(pcEditor);
    // The adding order makes the background page 0 and the editor page 1 of the centre.
    m_centre->addWidget(pnlBackground);
    m_centre->addWidget(pnlEditor);

    // The extras panel below the centre is hidden at start; it is made when first needed.
    m_extrasDebugPage = QFileInfo::exists(Globals().ProgramFolder + QStringLiteral("debug.dat"));
    m_extrasSplitter = splExtras;
    // The centre is the splitter's index 0 with stretch 3. The extras panel, added later, becomes
    // index 1 with stretch 1, so the centre takes three quarters of any spare height.
    splExtras->addWidget(m_centre);
    splExtras->setStretchFactor(0, 3);
    centralLayout->addWidget(splExtras, 1);

    // The source editor must exist before the workspace, which is constructed on it.
    CreateCodeEditor();
    m_workspace = std::make_unique<DocumentWorkspace>(SynEditor, central);
    m_workspace->SetHost(this);
    CreateVisualEditor();
    LoadNonPreviewLists();
    SetWorkspace(m_workspace.get());
    WatchForOutsideChanges(this);
    QTabBar *pcMain = m_workspace->TabBar();
    pcMain->setObjectName(QStringLiteral("pcMain"));
    pcMain->setContextMenuPolicy(Qt::CustomContextMenu);
    pcMain->setMouseTracking(true);
    // The filter feeds eventFilter, which shows the hovered tab's file name. Mouse tracking makes
    // move events arrive without a button held.
    pcMain->installEventFilter(this);
    connect(pcMain, &QTabBar::customContextMenuRequested, this, &TfrmVHEditor::onTabStripContextMenu);
    // Both a text change and a switch of active document refresh the document status pane.
    connect(m_workspace.get(), &DocumentWorkspace::DocumentTextChanged, this, &TfrmVHEditor::UpdateDocumentStatus);
    connect(m_workspace.get(), &DocumentWorkspace::ActiveDocumentChanged, this, &TfrmVHEditor::UpdateDocumentStatus);
    centralLayout->addWidget(pcMain);
    setCentralWidget(central);

    pnlBrowserHost = new QDockWidget(QStringLiteral("Resources"), this);
    pnlBrowserHost->setObjectName(QStringLiteral("pnlBrowserHost"));
    addDockWidget(Qt::LeftDockWidgetArea, pnlBrowserHost);
    pnlSidePanel = new TSidePanel(*this, *pnlBrowserHost, *this, *m_bars);
    m_bars->PlaceBars();

    CreateStatusBar();
    ConnectMenuPopups();
    InstallHandOvers();
    // Commands are registered only after every control they reach exists, and this window serves
    // as each of the four services.
    RegisterProgramCommands(m_commands, {*this, *this, *this, *this});

    ::SetWindowCaption(QString());
    ShowEditorArea(false);
    // This runs once the bars' actions exist, so the editor key bindings their shortcuts use are
    // freed.
    releaseProgramShortcuts(SynEditor->Editor(), m_bars->Actions());
    if (QAction *autoSpell = m_bars->Action(QStringLiteral("miAutoSpellCheck")))
        autoSpell->setChecked(Globals().AutoSpellCheckOn);
    // The default layout is taken before any saved toolbar layout loads, so ResetToolbars has the
    // untouched bars to go back to.
    m_defaultBarLayout = saveState();
    // Settings may be null at this point; then no saved bar layout loads and line numbers stay
    // off.
    if (Settings && Settings->SaveToolbar)
        LoadToolbarLayout(QStringLiteral("toolbar.dat"), true);
    // The Help page stays in the tab widget, but its tab is hidden.
    pcEditor->setTabVisible(WorkspaceHost::HelpPage, false);
    SynEditor->SetWordWrap(Globals().DefaultWordWrap);
    SynEditor->AutoGutter = true;
    SynEditor->SetLineNumbers(Settings && Settings->LineNumbers);
    UpdateEditorButtons();
}

void TfrmVHEditor::CreateEditorPages()
{
    pcEditor = new QTabWidget(pnlEditor);
    pcEditor->setObjectName(QStringLiteral("pcEditor"));
    tsEditHTML = new QWidget;
    tsEditHTML->setObjectName(QStringLiteral("tsEditHTML"));
    tsEditDesign = new QWidget;
    tsEditDesign->setObjectName(QStringLiteral("tsEditDesign"));
    tsEditPreview = new QWidget;
    tsEditPreview->setObjectName(QStringLiteral("tsEditPreview"));
    tsEditHelp = new QWidget;
    tsEditHelp->setObjectName(QStringLiteral("tsEditHelp"));
    // The page constants of WorkspaceHost (CodePage, VisualPage, HelpPage) are used in this file
    // as indexes into these tabs, so the adding order must match them.
    pcEditor->addTab(tsEditHTML, QStringLiteral("Code Editor"));
    pcEditor->addTab(tsEditDesign, QStringLiteral("Visual Editor"));
    pcEditor->addTab(tsEditPreview, QStringLiteral("Preview"));
    pcEditor->addTab(tsEditHelp, QStringLiteral("Help"));
    CreateEditorButtons();
    connect(pcEditor, &QTabWidget::currentChanged, this, &TfrmVHEditor::onEditorPageChanged);
    new VisualTabWaitCursor(pcEditor, WorkspaceHost::VisualPage);
}

void TfrmVHEditor::CreateEditorButtons()
{
    auto *buttons = new QWidget(pcEditor);
    auto *layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    struct Button {
        QToolButton **button;
        const char *name;
        const char *text;
        const char *toolTip;
        int number;
    };
    // Each entry ties a button to the command number it runs. The loop stores each new button
    // through the entry's pointer, so all five button fields are set once this returns.
    const Button list[] = {
        {&btnEditorLineNumbers, "btnEditorLineNumbers", "#", "Toggle Line Numbers", Cmd::ToggleLineNumbers},
        {&btnEditorWordWrap, "btnEditorWordWrap", "W", "Toggle Word Wrap", Cmd::ToggleWordWrap},
        {&btnEditorGutter, "btnEditorGutter", "G", "Toggle Gutter", Cmd::ToggleGutter},
        {&btnEditorQuickView, "btnEditorQuickView", "P", "Split Screen Preview", Cmd::ToggleQuickView},
        {&btnEditorClose, "btnEditorClose", "X", "Close", Cmd::Close},
    };
    for (const Button &entry : list) {
        auto *button = new QToolButton(buttons);
        button->setObjectName(QLatin1String(entry.name));
        button->setText(QLatin1String(entry.text));
        button->setToolTip(QLatin1String(entry.toolTip));
        // The picture of the command the button runs; the letter stays as its accessible text.
        if (const QAction *item = m_bars->ActionOfCommand(entry.number))
            button->setIcon(item->icon());
        button->setIconSize(QSize(16, 16));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setAutoRaise(true);
        // The number is copied out so the click lambda does not refer into the local list, which
        // is gone after this method returns.
        const int number = entry.number;
        connect(button, &QToolButton::clicked, this, [this, number] { RunCommand(number); });
        layout->addWidget(button);
        *entry.button = button;
    }
    pcEditor->setCornerWidget(buttons, Qt::TopRightCorner);
}

void TfrmVHEditor::CreateExtrasPanel()
{
    // The panel starts hidden, even after the splitter shows its other widgets.
    pnlExtras = new TExtrasPanel(m_extrasDebugPage);
    pnlExtras->hide();
    connect(pnlExtras->btnTidyCopy, &QPushButton::clicked, this, [this] { CopyConversionToEditor(*pnlExtras, *this); });
    connect(pnlExtras->btnCloseSearchResults, &QToolButton::clicked, this, [this] { ShowExtrasPanel(-1); });
    connect(pnlExtras->lvTidy, &QTreeWidget::itemDoubleClicked, this,
            [this] { pnlExtras->lvTidyDblClick(FConvertedFile); });
    // A copy-button state recorded before the panel existed is applied now; with none recorded,
    // the button keeps its default.
    if (m_tidyCopyEnabled)
        pnlExtras->btnTidyCopy->setEnabled(*m_tidyCopyEnabled);
    // The panel is added as the splitter's second widget, below the centre, which matches the
    // stretch index 1 set next.
    m_extrasSplitter->addWidget(pnlExtras);
    m_extrasSplitter->setStretchFactor(1, 1);
}

void TfrmVHEditor::CreateCodeEditor()
{
    // The split-screen preview goes below the editor in the same splitter.
    auto *splEditor = new QSplitter(Qt::Vertical, tsEditHTML);
    splEditor->setObjectName(QStringLiteral("splEditor"));
    SynEditor = new TSynMemo(splEditor);
    SynEditor->setObjectName(QStringLiteral("SynEditor"));
    splEditor->addWidget(SynEditor);
    auto *layout = new QVBoxLayout(tsEditHTML);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splEditor);
    SynEditor->SetParserFolder(Globals().ParserFilesFolder);
    // The product's own name is never a spelling mistake.
    connect(SynEditor, &TSynMemo::OnSpellWord, this,
            [](const QString &word, bool &accepted) { AcceptProductName(word, accepted); });
    // A selection change refreshes both the command states and the status pane.
    connect(SynEditor, &TSynMemo::OnUpdateSelection, this, [this] {
        UpdateCommandStates();
        UpdateDocumentStatus();
    });
    // On a right-button release, the pumEditor menu pops up at the mouse, with the position mapped
    // from the viewport to screen coordinates.
    connect(SynEditor, &TSynMemo::OnMouseUp, this, [this](Qt::MouseButton button, const QPoint &position) {
        if (button == Qt::RightButton)
            m_bars->Menu(QStringLiteral("pumEditor"))->popup(SynEditor->Editor()->viewport()->mapToGlobal(position));
    });
    // The editor's own context menu is switched off so that only pumEditor appears.
    SynEditor->Editor()->setContextMenuPolicy(Qt::NoContextMenu);
}

void TfrmVHEditor::CreateStatusBar()
{
    pnlStatusMain = new QLabel(this);
    pnlStatusMain->setObjectName(QStringLiteral("pnlStatusMain"));
    statusDoc = new QLabel(this);
    statusDoc->setObjectName(QStringLiteral("statusDoc"));
    statusDoc->setMinimumWidth(220);
    // The main label takes the stretch and shows tab hovers; the document label stays on the
    // right, at least 220 pixels wide.
    statusBar()->addWidget(pnlStatusMain, 1);
    statusBar()->addPermanentWidget(statusDoc);
}

void TfrmVHEditor::UpdateEditorButtons()
{
    // The corner buttons, Close included, and the four toggle menu items show only on the Code
    // Editor page; every other page hides them.
    const bool code = pcEditor->currentIndex() == WorkspaceHost::CodePage;
    for (QToolButton *button :
         {btnEditorClose, btnEditorLineNumbers, btnEditorWordWrap, btnEditorGutter, btnEditorQuickView})
        button->setVisible(code);
    for (const char *name : {"miToggleQuickView", "miToggleGutter", "miToggleWordWrap", "miToggleLineNumbers"})
        if (QAction *item = m_bars->Action(QLatin1String(name)))
            item->setVisible(code);
}

void TfrmVHEditor::SelectNextTab(bool forward)
{
    const int count = m_workspace->Count();
    if (count == 0)
        return;
    const int current = m_workspace->ActiveIndex();
    // This wraps at both ends. With 4 tabs, forward from 3 goes to 0, and back from 0 gives (0 - 1
    // + 4) % 4 = 3. Adding count keeps the left operand non-negative, because % of a negative
    // number in C++ is negative.
    const int next = forward ? (current + 1) % count : (current - 1 + count) % count;
    m_workspace->ActivateTab(next);
}

// Forwards to the global function of the same name, passing this window.
void TfrmVHEditor::HandleInstanceMessage(const QStringList &strings)
{
    ::HandleInstanceMessage(this, strings);
}

bool TfrmVHEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (m_workspace && watched == m_workspace->TabBar()) {
        QTabBar *pcMain = m_workspace->TabBar();
        if (event->type() == QEvent::MouseMove) {
            // The full name of the document under the mouse.
            const int index = pcMain->tabAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            const TDocumentRec *record = m_workspace->Record(index);
            const QString text = (index >= 0 && record) ? record->FileName : QString();
            // The label is set only when the text changes, not on every mouse move.
            if (pnlStatusMain->text() != text)
                pnlStatusMain->setText(text);
        } else if (event->type() == QEvent::Leave) {
            pnlStatusMain->clear();
        }
    }
    // No event is consumed here; every event goes on to the base class filter.
    return QMainWindow::eventFilter(watched, event);
}

void TfrmVHEditor::onTabStripContextMenu(const QPoint &position)
{
    QTabBar *pcMain = m_workspace->TabBar();
    const int index = pcMain->tabAt(position);
    // A right-click off every tab shows no menu and leaves FMenuTabIndex as it was.
    if (index < 0)
        return;
    // Close Tab closes this index, which it reads through MenuTabIndex.
    FMenuTabIndex = index;
    if (QAction *close = m_bars->Action(QStringLiteral("miCloseTab")))
        close->setText(QStringLiteral("&Close ")
                       + m_workspace->TabCaption(index).replace(QLatin1Char('&'), QStringLiteral("&&")));
    m_bars->Menu(QStringLiteral("pumFilesTab"))->popup(pcMain->mapToGlobal(position));
}
