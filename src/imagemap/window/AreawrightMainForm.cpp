// The window's construction, its life (show, first activation, close, destruction) and its keys.
#include "imagemap/window/AreawrightMainForm.h"

#include "imagemap/AreawrightPanel.h"
#include "imagemap/window/AreawrightCommands.h"
#include "imagemap/window/AreawrightSettings.h"
#include "imagemap/window/MapFilePaths.h"
#include "imagemap/window/PropertyGrid.h"
#include "imagemap/window/XRFormUtils.h"
#include "platform/PromptService.h"
#include "platform/RulerBar.h"
#include "platform/StartupGlobals.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Also used as the title of information and error prompts.
const QString WindowCaption = QStringLiteral("Velvor Area Wright 4.0");
// Joined with line breaks to make the first text of the property hint pane.
const QStringList HintStart = {QStringLiteral("When a property is selected above, a"),
                               QStringLiteral("description of the property is displayed"), QStringLiteral("here.")};

// The file dialogs of the window: each starts in the folder it is given, or in the user's
// folder when it has none.
AreawrightFileDialogs StandardFileDialogs(QWidget *owner)
{
    // Every dialog is a function object that can be swapped out. Each returns false or an empty
    // string on cancel, and only then leaves the caller's name untouched.
    AreawrightFileDialogs dialogs;
    dialogs.askOpenFileName = [owner](QString &FileName, const char *Filter) {
        // A non-empty name opens the dialog in that file's folder, otherwise in the user folder.
        const QString start = FileName.isEmpty() ? Globals().UserFolder : QFileInfo(FileName).absolutePath();
        const QString chosen = QFileDialog::getOpenFileName(owner, QString(), start,
                                                            MapFilePaths::DialogFilter(Filter));
        if (chosen.isEmpty())
            return false;
        FileName = chosen;
        return true;
    };
    dialogs.askMapSaveFileName = [owner](QString &FileName, const QString &StartFolder) {
        QFileDialog dialog(owner);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(MapFilePaths::DialogFilter(MapFilePaths::PageFilter));
        dialog.setDefaultSuffix(QStringLiteral("html"));
        dialog.setDirectory(StartFolder);
        if (!FileName.isEmpty())
            dialog.selectFile(FileName);
        // A missing selection counts as a cancel, so a true result always comes with a chosen
        // name.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        FileName = dialog.selectedFiles().first();
        return true;
    };
    // Gives the chosen program path, or an empty string on cancel, which PreviewMapInBrowser reads
    // as giving up.
    dialogs.askBrowser = [owner] {
        return QFileDialog::getOpenFileName(owner, QStringLiteral("Select an Application"), Globals().ProgramFolder,
                                            MapFilePaths::DialogFilter(MapFilePaths::ProgramFilter));
    };
    return dialogs;
}

} // namespace

// The order matters. The settings are read before any widget exists. BuildWidgets creates the
// panel, the labels and the docks that BuildCommands and WirePanel connect to. ApplyColors needs
// both the settings and the panel.
TfrmAreawrightMain::TfrmAreawrightMain(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAreawrightMain"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    m_fileDialogs = StandardFileDialogs(this);
    LoadAreawrightSettings();
    BuildWidgets();
    BuildCommands();
    WirePanel();
    setWindowTitle(WindowCaption);
    setAcceptDrops(true);

    // The rulers are synced every 100 ms by polling, not on each scroll or zoom.
    m_timerRuler.setInterval(100);
    connect(&m_timerRuler, &QTimer::timeout, this, [this] { SyncRulers(); });
    m_timerRuler.start();
    // A one-shot timer that showEvent starts, so the wizard opens only after the window is on
    // screen, and only when the setting asks for it.
    m_timerFirstActivateWizard.setInterval(100);
    m_timerFirstActivateWizard.setSingleShot(true);
    connect(&m_timerFirstActivateWizard, &QTimer::timeout, this, [this] {
        if (AreaSettings().ShowWizardOnStart)
            RunMapWizard(0);
    });
    // A drop is acted on outside the drop event, so the dragging program is not kept waiting.
    m_timerDrop.setInterval(0);
    m_timerDrop.setSingleShot(true);
    connect(&m_timerDrop, &QTimer::timeout, this, [this] {
        // The pending path is taken and cleared at once. Several drops before the timer fires
        // leave only the last path.
        const QString file = std::exchange(m_pendingDrop, QString());
        if (!file.isEmpty())
            OpenFileByType(file);
    });

    UpdateCommandStates();
    UpdateAllPropertyGrids();
    XRFormUtils::SetPositionFileName(QStringLiteral("mapforms.ini"));
    m_mru.LoadFromFile(Globals().UserFolder + QStringLiteral("mapper.mru"));
    ApplyColors();
    resize(1024, 700);
    // With no saved position, the window is centred and maximized; showEvent then skips the
    // restore because the window is maximized.
    if (!QFileInfo(XRFormUtils::PositionFilePath()).isFile()) {
        XRFormUtils::CenterFormOnWorkArea(this);
        setWindowState(Qt::WindowMaximized);
    }
}

// The position is saved and the test pages are deleted even when the window closes without passing
// the save question.
TfrmAreawrightMain::~TfrmAreawrightMain()
{
    XRFormUtils::SaveFormPosition(this);
    DeleteTemporaryFiles();
}

// A QMainWindow inside the dialog supplies the docks and the status bar. Its central tabs are
// Design and Preview, and the preview widget goes into its stacked host later.
void TfrmAreawrightMain::BuildWidgets()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // A main window always makes itself a top-level window; here it is the dialog's content.
    m_frame = new QMainWindow(this);
    m_frame->setWindowFlags(Qt::Widget);
    outer->addWidget(m_frame);
    m_frame->setDockOptions(QMainWindow::AnimatedDocks);

    m_pages = new QTabWidget;
    m_pages->addTab(BuildDesignPage(), QStringLiteral("Design"));
    m_previewHost = new QStackedWidget;
    m_pages->addTab(m_previewHost, QStringLiteral("Preview"));
    m_frame->setCentralWidget(m_pages);
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) { PageChanged(index); });

    // The HTML pane is read-only and only shows what the panel generates, decoded as UTF-8.
    m_memoHtml = new QsciScintilla;
    m_memoHtml->setReadOnly(true);
    auto *lexer = new QsciLexerHTML(m_memoHtml);
    lexer->setDefaultFont(QFont(QStringLiteral("Courier New"), 10));
    lexer->setFont(QFont(QStringLiteral("Courier New"), 10));
    m_memoHtml->setLexer(lexer);
    m_memoHtml->setUtf8(true);
    m_memoHtml->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_memoHtml, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        // Command states are refreshed before the context menu pops up, so its items match the
        // current selection.
        UpdateCommandStates();
        m_htmlMenu->popup(m_memoHtml->mapToGlobal(at));
    });
    connect(m_memoHtml, &QsciScintilla::selectionChanged, this, [this] { UpdateCommandStates(); });
    m_dockHtml = new QDockWidget(QStringLiteral("HTML"));
    m_dockHtml->setObjectName(QStringLiteral("dkPanelHTML"));
    m_dockHtml->setWidget(m_memoHtml);
    m_frame->addDockWidget(Qt::BottomDockWidgetArea, m_dockHtml);

    BuildPropertyPanes();
    // BuildPropertyPanes must run first: the map and image docks exist only after it, and are
    // found by their object names.
    m_docks = {m_dockArea, m_frame->findChild<QDockWidget *>(QStringLiteral("dkPanelMap")),
               m_frame->findChild<QDockWidget *>(QStringLiteral("dkPanelImage")), m_dockHint, m_dockHtml};
    // All docks start fixed; Ctrl+Shift+F11 in keyPressEvent switches them between fixed and
    // movable.
    for (QDockWidget *dock : m_docks)
        dock->setFeatures(QDockWidget::NoDockWidgetFeatures);

    m_spAreaHint = new QLabel;
    m_spMain = new QLabel;
    // A long report (the areas left out of a map read from a page) takes more lines rather than
    // being cut at the pane's edge; the status bar grows to show them.
    m_spMain->setWordWrap(true);
    m_spCoordinates = new QLabel;
    m_spZoom = new QLabel(QStringLiteral("100%"));
    m_spAreaHint->setMinimumWidth(220);
    m_spCoordinates->setMinimumWidth(120);
    m_spZoom->setMinimumWidth(60);
    m_frame->statusBar()->addWidget(m_spAreaHint);
    // Only the message label takes the spare width (stretch 1); the other labels keep their
    // minimum widths.
    m_frame->statusBar()->addWidget(m_spMain, 1);
    m_frame->statusBar()->addWidget(m_spCoordinates);
    m_frame->statusBar()->addWidget(m_spZoom);
}

// A 2 x 2 grid. The top row is the horizontal ruler behind a corner square as wide as the vertical
// ruler, so both rulers start where the picture starts. Below it are the vertical ruler and the
// scroll area.
QWidget *TfrmAreawrightMain::BuildDesignPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    m_rulerHorz = new RulerBar(Qt::Horizontal);
    m_rulerVert = new RulerBar(Qt::Vertical);
    m_rulerHostHorz = new QWidget;
    auto *host = new QGridLayout(m_rulerHostHorz);
    host->setContentsMargins(0, 0, 0, 0);
    host->setSpacing(0);
    auto *corner = new QWidget;
    corner->setFixedSize(RulerBar::StandardThickness, RulerBar::StandardThickness);
    corner->setAutoFillBackground(true);
    host->addWidget(corner, 0, 0);
    host->addWidget(m_rulerHorz, 0, 1);
    m_scrImage = new QScrollArea;
    m_scrImage->setObjectName(QStringLiteral("scrImage"));
    m_scrImage->setBackgroundRole(QPalette::Dark);
    QPalette silver = m_scrImage->palette();
    silver.setColor(QPalette::Dark, QColor(0xC0, 0xC0, 0xC0));
    m_scrImage->setPalette(silver);
    m_scrImage->setWidgetResizable(false);
    m_scrImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scrImage->setFocusPolicy(Qt::StrongFocus);
    // The window filters the viewport's events, so it sees mouse actions on the picture area
    // before the scroll area does.
    m_scrImage->viewport()->installEventFilter(this);
    grid->addWidget(m_rulerHostHorz, 0, 0, 1, 2);
    grid->addWidget(m_rulerVert, 1, 0);
    grid->addWidget(m_scrImage, 1, 1);

    m_panel = new TAreawrightPanel;
    // The scroll area takes the focus and the panel never does. Focus on the scroll area counts as
    // being on the Design page for the clipboard and Del keys.
    m_panel->setFocusPolicy(Qt::NoFocus);
    m_scrImage->setWidget(m_panel);
    // The panel stays hidden until a picture is loaded.
    m_panel->hide();
    return page;
}

// Builds the area, map, image and hint docks. The same five target choices serve the area and map
// grids. The return value is the area pane's host widget.
QWidget *TfrmAreawrightMain::BuildPropertyPanes()
{
    const QStringList targets = {QStringLiteral("Page Default (none)"), QStringLiteral("Same Frame (target=\"_self\")"),
                                 QStringLiteral("Whole Page (target=\"_top\")"),
                                 QStringLiteral("New Browser Window (target=\"_blank\")"),
                                 QStringLiteral("Parent Frame (target=\"_parent\")")};
    using Row = PropertyGrid::Row;
    using Kind = PropertyGrid::Kind;
    m_areaGrid = new PropertyGrid({
        Row{QStringLiteral("Name"),
            Kind::Text,
            QStringLiteral("(Optional) This is the name for the area. If specified, each name should be unique."),
            {}},
        Row{QStringLiteral("URL"),
            Kind::Text,
            QStringLiteral(
                "(Required) This is the URL (address) which the user will be sent to when they click the area."),
            {}},
        Row{QStringLiteral("Alt Text"),
            Kind::Text,
            QStringLiteral(
                "(Optional) This is the tooltip text the browser will display when the mouse hovers over an area."),
            {}},
        Row{QStringLiteral("Target"), Kind::Choice,
            QStringLiteral(
                "(Optional) This is the named frame the URL will be opened in. \"_blank\" opens in a new browser "
                "window."),
            targets},
        Row{QStringLiteral("MouseOver Text"),
            Kind::Text,
            QStringLiteral("(Optional) This is the status bar text displayed when the mouse moves over an area."),
            {}},
        Row{QStringLiteral("Shape"),
            Kind::Label,
            QStringLiteral("(Read-Only) The current type of the selected area."),
            {}},
    });
    m_mapGrid = new PropertyGrid({
        Row{QStringLiteral("Name"),
            Kind::Text,
            QStringLiteral(
                "(Required) This is the name for the map which the image will refer to. Each map name on a page "
                "should be unique."),
            {}},
        Row{QStringLiteral("Default URL"),
            Kind::Text,
            QStringLiteral("(Optional) This is the URL (address) which the user will be sent to when they click on a "
                           "non-area."),
            {}},
        Row{QStringLiteral("Default Target"), Kind::Choice,
            QStringLiteral("(Optional) Default Target for non-area clicks"), targets},
    });
    m_imageGrid = new PropertyGrid({
        Row{QStringLiteral("File"),
            Kind::File,
            QStringLiteral("This is the filename of the image for the image map."),
            {}},
        Row{QStringLiteral("Type"),
            Kind::Label,
            QStringLiteral("(Read-Only) This is the type of the currently loaded image."),
            {}},
        Row{QStringLiteral("Size"),
            Kind::Label,
            QStringLiteral("(Read-Only) This is the size of the currenly loaded image."),
            {}},
        Row{QStringLiteral("Color Depth"),
            Kind::Label,
            QStringLiteral("(Read-Only) This is the color depth of the currently loaded image."),
            {}},
    });
    connect(m_areaGrid, &PropertyGrid::rowEdited, this, &TfrmAreawrightMain::AreaGridEdited);
    connect(m_mapGrid, &PropertyGrid::rowEdited, this, &TfrmAreawrightMain::MapGridEdited);
    for (PropertyGrid *grid : {m_areaGrid, m_mapGrid, m_imageGrid})
        connect(grid, &PropertyGrid::rowFocused, this, [this, grid](int row) { ShowRowHint(grid, row); });
    connect(m_imageGrid, &PropertyGrid::fileButtonClicked, this, [this] {
        // The file button changes the picture when that command is enabled, and otherwise starts a
        // new map.
        MenuClick(Action(AreawrightCmd::ChangeImage)->isEnabled() ? AreawrightCmd::ChangeImage : AreawrightCmd::New);
    });

    auto *areaHost = new QWidget;
    auto *areaLayout = new QVBoxLayout(areaHost);
    areaLayout->setContentsMargins(2, 2, 2, 2);
    auto *areasLabel = new QLabel(QStringLiteral("Areas:"));
    m_areaList = new QComboBox;
    m_areaList->setPlaceholderText(QStringLiteral("(No Area Selected)"));
    areasLabel->setBuddy(m_areaList);
    connect(m_areaList, &QComboBox::activated, this, [this](int index) {
        // Each item's data holds the area's index in the map, and index -1 is ignored.
        if (index >= 0)
            m_panel->SetSelectedArea(m_areaList->itemData(index).toInt());
    });
    areaLayout->addWidget(areasLabel);
    areaLayout->addWidget(m_areaList);
    areaLayout->addWidget(m_areaGrid);

    auto dock = [this](const QString &title, const char *name, QWidget *content) {
        auto *panel = new QDockWidget(title);
        panel->setObjectName(QString::fromLatin1(name));
        panel->setWidget(content);
        m_frame->addDockWidget(Qt::RightDockWidgetArea, panel);
        return panel;
    };
    m_dockArea = dock(QStringLiteral("Area Properties"), "dkPanelArea", areaHost);
    dock(QStringLiteral("Map Properties"), "dkPanelMap", m_mapGrid);
    dock(QStringLiteral("Image Properties"), "dkPanelImage", m_imageGrid);
    m_memoPropertyHint = new QPlainTextEdit(HintStart.join(QLatin1Char('\n')));
    m_memoPropertyHint->setReadOnly(true);
    m_dockHint = dock(QStringLiteral("Property Hint"), "dkPanelHint", m_memoPropertyHint);
    // A starting width only: ApplyPaneSizes replaces it with the saved size on first show.
    m_frame->resizeDocks({m_dockArea}, {300}, Qt::Horizontal);
    return areaHost;
}

void TfrmAreawrightMain::WirePanel()
{
    TAreawrightPanel *panel = m_panel;
    // Clicks and keys reach the window's widgets first; the window sees them all (eventFilter).
    qApp->installEventFilter(this);
    connect(panel, &TAreawrightPanel::OnStatusMessage, m_spMain, &QLabel::setText);
    connect(panel, &TAreawrightPanel::OnMousePosHint, m_spCoordinates, &QLabel::setText);
    connect(panel, &TAreawrightPanel::OnAreaHint, m_spAreaHint, &QLabel::setText);
    connect(panel, &TAreawrightPanel::OnImageProgress, m_spMain,
            [this](const QString &text, int) { m_spMain->setText(text); });
    connect(panel, &TAreawrightPanel::OnNewHTML, this, [this](const QByteArray &html) {
        m_memoHtml->setText(QString::fromUtf8(html));
        UpdateCommandStates();
    });
    connect(panel, &TAreawrightPanel::OnUpdateAreas, this, [this] { UpdatePropertyGrids(true, false, false, false); });
    // A pending edit in the area grid is committed while the old area is still selected, so it is
    // not applied to the newly selected one.
    connect(panel, &TAreawrightPanel::OnBeforeSelectionChange, this, [this] {
        if (m_panel->Map().SelectedIndex() >= 0)
            m_areaGrid->commitEdit();
    });
    connect(panel, &TAreawrightPanel::OnAreaSelected, this, [this] {
        UpdateCommandStates();
        UpdatePropertyGrids(false, true, false, false);
    });
    connect(panel, &TAreawrightPanel::OnContextMenu, this, [this] {
        UpdateCommandStates();
        m_contextMenu->popup(QCursor::pos());
    });
    connect(panel, &TAreawrightPanel::OnAreaCreated, this, &TfrmAreawrightMain::OnAreaCreated);
}

QString TfrmAreawrightMain::HtmlPaneText() const
{
    return m_memoHtml->text();
}

QString TfrmAreawrightMain::StatusText() const
{
    return m_spMain->text();
}

QString TfrmAreawrightMain::AreaHintText() const
{
    return m_spAreaHint->text();
}

QString TfrmAreawrightMain::CoordinatesText() const
{
    return m_spCoordinates->text();
}

QString TfrmAreawrightMain::ZoomText() const
{
    return m_spZoom->text();
}

// A map counts as open exactly when a picture file name is set, whether or not it has areas.
bool TfrmAreawrightMain::MapIsOpen() const
{
    return !m_panel->GraphicFilename().isEmpty();
}

void TfrmAreawrightMain::Info(const QString &text)
{
    ShowPrompt({text, WindowCaption, PromptIcon::Information, PromptButton::Ok, PromptButton::None, this});
}

// The three grid colours come from the settings; update() repaints the overlay so the change shows
// at once.
void TfrmAreawrightMain::ApplyColors()
{
    TAreaColors &colors = m_panel->Map().Colors;
    colors.RegularGridColor = ColorFromStream(AreaSettings().ColorRegular);
    colors.MouseOverGridColor = ColorFromStream(AreaSettings().ColorMouseOver);
    colors.SelectedGridColor = ColorFromStream(AreaSettings().ColorSelected);
    m_panel->AreaOverlay()->update();
}

void TfrmAreawrightMain::ApplyPaneSizes()
{
    // Saved sizes of 5 pixels or less are ignored, so a collapsed or unset value keeps the default
    // layout.
    if (AreaSettings().HTMLViewSize > 5)
        m_frame->resizeDocks({m_dockHtml}, {AreaSettings().HTMLViewSize}, Qt::Vertical);
    if (AreaSettings().PropViewSize > 5)
        m_frame->resizeDocks({m_dockArea}, {AreaSettings().PropViewSize}, Qt::Horizontal);
}

void TfrmAreawrightMain::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show restores the position, applies the pane sizes and may start the wizard;
    // later shows, such as after a minimize, skip all of this.
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    // A maximized window keeps its state. Otherwise the saved position is used, or the window is
    // centred if there is none.
    if (!isMaximized() && !XRFormUtils::RestoreFormPosition(this))
        XRFormUtils::CenterFormOnWorkArea(this);
    ApplyPaneSizes();
    UpdateAllPropertyGrids();
    if (!MapIsOpen())
        m_timerFirstActivateWizard.start();
}

void TfrmAreawrightMain::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
}

// Every way of closing the window (Exit, Esc, the title bar, Insert Into HTML Editor) passes the
// save question first.
void TfrmAreawrightMain::reject()
{
    // If the save question is cancelled, the dialog stays open and FinishClose does not run.
    if (MapIsOpen() && !QuerySaveMap())
        return;
    FinishClose();
    QDialog::reject();
}

void TfrmAreawrightMain::accept()
{
    if (MapIsOpen() && !QuerySaveMap())
        return;
    FinishClose();
    QDialog::accept();
}

// Shared by accept and reject. Pane sizes are saved only for visible docks, since a hidden dock's
// size means nothing. A failed settings save is reported, but the close goes on.
void TfrmAreawrightMain::FinishClose()
{
    m_timerRuler.stop();
    m_timerFirstActivateWizard.stop();
    if (m_dockHtml->isVisible())
        AreaSettings().HTMLViewSize = m_dockHtml->height();
    if (m_dockArea->isVisible())
        AreaSettings().PropViewSize = m_dockArea->width();
    if (const Tpf0::Result saved = SaveAreawrightSettings(); !saved)
        ShowPrompt({saved.error, WindowCaption, PromptIcon::Error, PromptButton::Ok, PromptButton::None, this});
}

void TfrmAreawrightMain::keyPressEvent(QKeyEvent *event)
{
    using namespace AreawrightCmd;
    // Only Shift, Ctrl and Alt are compared, so other modifier flags, such as the keypad flag, do
    // not break the matches below.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    QWidget *focus = QApplication::focusWidget();
    // Design counts when that tab is current and the focus is nowhere, on the scroll area, inside
    // the Design page or on the window itself. The HTML pane and the grids keep their own copy and
    // Delete keys.
    const bool onDesign = m_pages->currentIndex() == 0
                          && (!focus || focus == m_scrImage || m_pages->widget(0)->isAncestorOf(focus)
                              || focus == this);
    // The key runs a command only while its action is enabled, just as the menu would allow.
    auto runIfEnabled = [this](int tag) {
        if (Action(tag)->isEnabled())
            MenuClick(tag);
    };
    if (event->key() == Qt::Key_Escape) {
        event->accept(); // the window is no dialog box: Esc does not close it
        return;
    }
    if (event->key() == Qt::Key_F1 && mods == Qt::NoModifier) {
        MenuClick(HelpContents);
        return;
    }
    if (event->key() == Qt::Key_F11 && mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        // The first dock's floatable flag decides the direction for all of them: fixed docks
        // become movable and floatable, and pressing the keys again fixes them.
        const bool movable = !(m_docks.first()->features() & QDockWidget::DockWidgetFloatable);
        for (QDockWidget *dock : m_docks)
            dock->setFeatures(movable ? QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable
                                      : QDockWidget::NoDockWidgetFeatures);
        return;
    }
    if (onDesign && mods == Qt::ControlModifier) {
        const QHash<int, int> keys = {{Qt::Key_C, Copy}, {Qt::Key_X, Cut}, {Qt::Key_V, Paste}};
        if (keys.contains(event->key())) {
            runIfEnabled(keys.value(event->key()));
            return;
        }
    }
    if (onDesign && mods == Qt::NoModifier && event->key() == Qt::Key_Delete) {
        runIfEnabled(Delete);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmAreawrightMain::dragEnterEvent(QDragEnterEvent *event)
{
    // Any drag that carries URLs is accepted; the file type is checked only when the drop is
    // handled.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TfrmAreawrightMain::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first URL is used, and only when it is a local file.
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    m_pendingDrop = urls.first().toLocalFile();
    m_timerDrop.start();
}

bool ExecuteAreawright(QString &ImagePath, QByteArray &Markup)
{
    // Runs the editor as a modal dialog over the active window. ImagePath and Markup are assigned
    // only when the dialog is accepted; otherwise they stay as they were.
    TfrmAreawrightMain window(QApplication::activeWindow());
    if (window.exec() != QDialog::Accepted)
        return false;
    ImagePath = window.ResultImagePath();
    Markup = window.ResultMarkup();
    return true;
}
