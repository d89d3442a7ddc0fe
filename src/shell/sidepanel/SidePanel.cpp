#include "shell/sidepanel/SidePanel.h"
#include "platform/WaitCursor.h"

#include "commands/CommandDispatcher.h"
#include "commands/CommandNumbers.h"
#include "documents/DocumentText.h"
#include "documents/Documents.h"
#include "documents/EditorSettings.h"
#include "platform/PromptService.h"
#include "shell/bars/CommandBars.h"
#include "shell/sidepanel/CharactersPage.h"
#include "shell/sidepanel/FilesPage.h"
#include "shell/sidepanel/PanelTree.h"
#include "shell/sidepanel/ProjectsPage.h"
#include "shell/sidepanel/ScriptPage.h"
#include "shell/sidepanel/SnippetsPage.h"
#include "shell/sidepanel/TagsPage.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCursor>
#include <QDockWidget>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace SidePanelRules;

namespace {

// Set by the constructor and cleared by the destructor of that same panel; SidePanel() and
// IsSidePanelDrop read it.
TSidePanel *theSidePanel = nullptr;

} // namespace

TSidePanel *SidePanel()
{
    return theSidePanel;
}

bool IsSidePanelDrop(const QMimeData *data, int *page)
{
    // A drop counts only with the panel's drag format, a live panel and a non-empty FDragText, so
    // a drag whose page left the text empty is refused here.
    if (!data || !data->hasFormat(QLatin1String(SidePanelDragType)) || !theSidePanel
        || theSidePanel->FDragText.isEmpty())
        return false;
    if (page)
        *page = data->data(QLatin1String(SidePanelDragType)).toInt();
    return true;
}

TSidePanel::TSidePanel(QMainWindow &window, QDockWidget &host, CommandHost &commands, CommandBars &bars)
    : QWidget(&host), m_window(window), m_host(host), m_commands(commands), m_bars(bars)
{
    // The latest panel built replaces any earlier one in the global.
    theSidePanel = this;
    setObjectName(QStringLiteral("pnlSidePanel"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    pcFloat = new QTabBar(this);
    pcFloat->setObjectName(QStringLiteral("pcFloat"));
    pcFloat->setShape(QTabBar::RoundedWest);
    pcFloat->setMouseTracking(true);
    pcFloat->setExpanding(false);
    // Hovering and clicking the strip reach eventFilter, which opens the floating panel.
    pcFloat->installEventFilter(this);
    layout->addWidget(pcFloat, 0, Qt::AlignTop);

    // Parented to the window rather than the strip's host, so it can lie over the editors while
    // floating.
    pnlFloat = new QWidget(&m_window);
    pnlFloat->setObjectName(QStringLiteral("pnlFloat"));
    pnlFloat->setAutoFillBackground(true);
    auto *floatLayout = new QVBoxLayout(pnlFloat);
    floatLayout->setContentsMargins(2, 2, 2, 2);
    pnlFloatPages = new QStackedWidget(pnlFloat);
    floatLayout->addWidget(pnlFloatPages);

    // The Files page shows at start; the Projects page keeps the project manager's tree in step
    // from the start. The others are made when first shown or used, an empty place standing in.
    Files = new TFilesPage(*this);
    Projects = new TProjectsPage(*this);
    const std::array<const char *, PageCount> captions = {"Files",    "Tags",     "Javascript", "DHTML",
                                                          "Snippets", "Projects", "Characters"};
    // A page not yet made holds its stack place with a bare QWidget, keeping stack indexes equal
    // to tab indexes.
    for (int index = 0; index < PageCount; ++index) {
        m_pages[index] = index == FilesPage      ? static_cast<QWidget *>(Files)
                         : index == ProjectsPage ? Projects
                                                 : nullptr;
        pnlFloatPages->addWidget(m_pages[index] ? m_pages[index] : new QWidget);
        pcFloat->addTab(QLatin1String(captions[index]));
        pcFloat->setTabToolTip(index, QLatin1String(captions[index]));
    }
    // Only the Characters tab's tooltip differs from its caption.
    pcFloat->setTabToolTip(CharactersPage, QStringLiteral("Special Characters"));

    timerFloat = new QTimer(this);
    timerFloat->setInterval(WatchInterval);
    connect(timerFloat, &QTimer::timeout, this, &TSidePanel::watchMouse);
    timerFloatPop = new QTimer(this);
    timerFloatPop->setInterval(SlideInterval);
    connect(timerFloatPop, &QTimer::timeout, this, &TSidePanel::slideTick);

    // SetupFilesPanel: the strip's width by the screen, the panel hidden, the Files page first.
    const qreal dpi = m_window.screen() ? m_window.screen()->logicalDotsPerInch() : 96;
    // Strip and host widths follow the screen's logical dpi, 96 without a screen.
    pcFloat->setFixedWidth(StripWidth(dpi));
    setFixedWidth(HostWidth(dpi));
    pnlFloat->resize(FloatPanelWidth, pnlFloat->height());
    pnlFloat->hide();
    // An empty title bar widget and no features leave the dock without a title, close or float
    // controls.
    m_host.setTitleBarWidget(new QWidget(&m_host));
    m_host.setFeatures(QDockWidget::NoDockWidgetFeatures);
    m_host.setWidget(this);
    m_host.show();
    FPanelPage = FilesPage;
    // Connected after the tabs are added, so the first tab becoming current during construction
    // does not call pageChanged.
    connect(pcFloat, &QTabBar::currentChanged, this, &TSidePanel::pageChanged);
    updatePinButtons();
    // The items of the panel's pop-ups follow the panel's own page and selection, which change
    // without a report to the window: their states are taken again as a pop-up opens.
    for (const char *popup : {"pumGeneral", "pumFiles"})
        if (QMenu *menu = m_bars.Menu(QLatin1String(popup)))
            connect(menu, &QMenu::aboutToShow, this, [this] { m_commands.UpdateFileStates(); });
    // The view items' checks are set each time this menu opens.
    if (QMenu *views = m_bars.Menu(QStringLiteral("miFileViewPopup")))
        connect(views, &QMenu::aboutToShow, this, &TSidePanel::markFileView);
}

void TSidePanel::markFileView()
{
    // miFileViewPopupPopup: the style shown, or Thumbnails while they are on.
    const std::pair<const char *, int> items[] = {
        {"miFileViewIcons", Cmd::FileViewIcons},
        {"miFileViewList", Cmd::FileViewList},
        {"miFileViewReport", Cmd::FileViewReport},
        {"miFileViewSmallIcons", Cmd::FileViewSmallIcons},
    };
    // The four style items are checked only while thumbnails are off; the Thumbnails item shows
    // their state alone.
    for (const auto &[name, style] : items)
        if (QAction *item = m_bars.Action(QLatin1String(name))) {
            item->setCheckable(true);
            item->setChecked(!Files->Thumbnails() && Files->ViewStyle() == style);
        }
    if (QAction *item = m_bars.Action(QStringLiteral("miFileViewThumbnails"))) {
        item->setCheckable(true);
        item->setChecked(Files->Thumbnails());
    }
}

TSidePanel::~TSidePanel()
{
    // Clears the global only if it still points here, so a newer panel stays reachable.
    if (theSidePanel == this)
        theSidePanel = nullptr;
}

int TSidePanel::ActivePage() const
{
    return pcFloat->currentIndex();
}

QWidget *TSidePanel::page(int index)
{
    // Files and Projects are always set here, so they return at once.
    if (m_pages[index])
        return m_pages[index];
    QWidget *made = nullptr;
    switch (index) {
    case TagsPage: made = new TTagsPage(*this); break;
    case JavascriptPage: made = new TScriptPage(*this, ScriptLibrary::Javascript); break;
    case DhtmlPage: made = new TScriptPage(*this, ScriptLibrary::Dhtml); break;
    case SnippetsPage: made = new TSnippetsPage(*this); break;
    case CharactersPage: made = new TCharactersPage(*this); break;
    default: return nullptr;
    }
    QWidget *standIn = pnlFloatPages->widget(index);
    const bool current = pnlFloatPages->currentIndex() == index;
    pnlFloatPages->insertWidget(index, made);
    if (current)
        pnlFloatPages->setCurrentWidget(made);
    pnlFloatPages->removeWidget(standIn);
    delete standIn;
    m_pages[index] = made;
    return made;
}

TTagsPage *TSidePanel::Tags()
{
    return static_cast<TTagsPage *>(page(TagsPage));
}

TScriptPage *TSidePanel::Javascript()
{
    return static_cast<TScriptPage *>(page(JavascriptPage));
}

TScriptPage *TSidePanel::Dhtml()
{
    return static_cast<TScriptPage *>(page(DhtmlPage));
}

TSnippetsPage *TSidePanel::Snippets()
{
    return static_cast<TSnippetsPage *>(page(SnippetsPage));
}

TCharactersPage *TSidePanel::Characters()
{
    return static_cast<TCharactersPage *>(page(CharactersPage));
}

void TSidePanel::pageChanged(int index)
{
    // An index of -1 comes with no current tab and is ignored.
    if (index < 0)
        return;
    page(index);
    // Making the page runs its AddPinButton, which may raise the widest button row; fitToPages
    // then widens the panel before the page shows.
    fitToPages();
    {
        const WaitCursor wait;
        pnlFloatPages->setCurrentIndex(index);
    }
    FPanelPage = index;
    // FPanelPage is set before the refresh so the page sees itself as shown.
    RefreshSidePanelPage();
}

void TSidePanel::RefreshSidePanelPage()
{
    switch (ActivePage()) {
    case TagsPage: Tags()->Refresh(); break;
    // Snippets reload on each show; the script pages reload only when forced by their button; the
    // Files page has no refresh here.
    case SnippetsPage: Snippets()->Refresh(true); break;
    case ProjectsPage: Projects->Refresh(); break;
    case JavascriptPage: Javascript()->Refresh(false); break;
    case DhtmlPage: Dhtml()->Refresh(false); break;
    case CharactersPage: Characters()->Refresh(); break;
    default: break;
    }
}

QRect TSidePanel::hostRectInWindow() const
{
    return QRect(m_host.mapTo(&m_window, QPoint(0, 0)), m_host.size());
}

int TSidePanel::floatPanelWidth() const
{
    return qMax(FloatPanelWidth, m_widestButtonRow);
}

void TSidePanel::fitToPages()
{
    // Pinned, the dock's minimum grows to strip plus panel plus 4 and the dock is resized, but
    // only when that is wider than now; nothing ever shrinks. Floating, only the panel's own width
    // grows.
    const int needed = floatPanelWidth();
    if (FPanelPinned) {
        const int width = pcFloat->width() + needed + 4;
        if (minimumWidth() < width) {
            setMinimumWidth(width);
            m_window.resizeDocks({&m_host}, {width}, Qt::Horizontal);
        }
    } else if (pnlFloat->width() < needed) {
        pnlFloat->resize(needed, pnlFloat->height());
    }
}

void TSidePanel::placeFloatPanel(int left)
{
    const QRect host = hostRectInWindow();
    // The panel always spans the host's full height from the host's top, in window coordinates.
    pnlFloat->setGeometry(left, host.top(), pnlFloat->width(), host.height());
}

void TSidePanel::ShowFloatPanel()
{
    // Ignored while a slide is running or when pinned, so repeated mouse moves do not restart it.
    if (FPanelSliding || FPanelPinned)
        return;
    FPanelSliding = true;
    FPanelOpening = true;
    const int stripRight = pcFloat->mapTo(&m_window, QPoint(pcFloat->width(), 0)).x();
    // The panel starts with its right edge at the strip's right edge, hidden behind the host,
    // which is raised above it.
    placeFloatPanel(stripRight - pnlFloat->width());
    pnlFloat->raise();
    m_host.raise();
    pnlFloat->show();
    timerFloat->start();
    timerFloatPop->start();
}

void TSidePanel::slideTick()
{
    const QRect host = hostRectInWindow();
    const int hidden = pcFloat->mapTo(&m_window, QPoint(pcFloat->width(), 0)).x() - pnlFloat->width();
    // Opening ends with the panel's left at the host's right edge; closing ends at the hidden
    // position of ShowFloatPanel.
    const int target = FPanelOpening ? host.left() + host.width() : hidden;
    const int left = NextSlideLeft(pnlFloat->x(), target, FPanelOpening);
    placeFloatPanel(left);
    // The slide timer keeps running until NextSlideLeft lands exactly on the target.
    if (left != target)
        return;
    timerFloatPop->stop();
    if (FPanelOpening) {
        // At full open the Files filter is applied, and panel mode 3 pins the panel.
        Files->ApplyFilter();
        if (Settings && Settings->ResPanelMode == 3)
            TogglePinned();
    } else if (!FPanelPinned) {
        pnlFloat->hide();
    }
}

bool TSidePanel::IsMouseOverSidePanel() const
{
    const QPoint mouse = m_host.mapFromGlobal(QCursor::pos());
    // The panel's right edge in host coordinates, so the host and the panel are tested together.
    const int panelRight = pnlFloat->x() - hostRectInWindow().left() + pnlFloat->width();
    return MouseOverSidePanel(mouse, m_host.size(), panelRight, pnlFloat->height());
}

void TSidePanel::watchMouse()
{
    // Once the mouse is outside both, watching stops and the slide runs back; FPanelSliding drops
    // so a new touch of the strip can open it again.
    if (IsMouseOverSidePanel())
        return;
    timerFloat->stop();
    FPanelOpening = false;
    timerFloatPop->start();
    FPanelSliding = false;
}

void TSidePanel::TogglePinned()
{
    const WaitCursor wait;
    if (FPanelPinned)
        unpin();
    else
        pin();
    updatePinButtons();
}

void TSidePanel::pin()
{
    // Both timers stop so no slide moves the panel after it joins the layout.
    timerFloat->stop();
    timerFloatPop->stop();
    FPanelPinned = true;
    FPanelSliding = false;
    auto *row = static_cast<QHBoxLayout *>(layout());
    // Index 1 puts the panel right after the strip, taking the row's stretch; inserting reparents
    // it into this widget.
    row->insertWidget(1, pnlFloat, 1);
    pnlFloat->show();
    // The panel keeps its width; the dock's edge lets the user widen it.
    const int width = pcFloat->width() + floatPanelWidth() + 4;
    setMinimumWidth(width);
    setMaximumWidth(QWIDGETSIZE_MAX);
    m_window.resizeDocks({&m_host}, {width}, Qt::Horizontal);
    QTimer::singleShot(0, this, [this, width] { m_window.resizeDocks({&m_host}, {width}, Qt::Horizontal); });
}

void TSidePanel::unpin()
{
    FPanelPinned = false;
    // The pinned width is kept, but not below floatPanelWidth.
    const int width = pnlFloat->width();
    layout()->removeWidget(pnlFloat);
    // Reparenting hides the widget, hence the show that follows.
    pnlFloat->setParent(&m_window);
    pnlFloat->resize(qMax(width, floatPanelWidth()), pnlFloat->height());
    setFixedWidth(pcFloat->width() + 4);
    const int stripRight = pcFloat->mapTo(&m_window, QPoint(pcFloat->width(), 0)).x();
    // The panel is placed just right of the strip and then slides back hidden, since FPanelOpening
    // is false when the slide timer starts.
    placeFloatPanel(stripRight + 2);
    pnlFloat->show();
    pnlFloat->raise();
    m_host.raise();
    FPanelOpening = false;
    timerFloatPop->start();
    FPanelSliding = false;
}

void TSidePanel::updatePinButtons()
{
    QStyle *style = QApplication::style();
    // Left arrow means unpin, right arrow means pin; every pin button shows the same state.
    const QIcon icon = style->standardIcon(FPanelPinned ? QStyle::SP_ArrowLeft : QStyle::SP_ArrowRight);
    for (QToolButton *button : m_pinButtons) {
        button->setIcon(icon);
        button->setToolTip(FPanelPinned ? QStringLiteral("Unpin from Side") : QStringLiteral("Pin to Side"));
    }
}

void TSidePanel::AddPinButton(QWidget *page, QBoxLayout *layout, const char *name)
{
    auto *button = new QToolButton(page);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(18, 18);
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, &TSidePanel::TogglePinned);
    layout->addWidget(button);
    m_pinButtons.append(button);
    // The pin ends its page's row of buttons: the row is complete, and the panel must hold it.
    const QMargins margins = pnlFloat->layout()->contentsMargins();
    // The row's minimum width plus the panel's side margins; called as the row's last button, it
    // measures the complete row.
    m_widestButtonRow = qMax(m_widestButtonRow, layout->minimumSize().width() + margins.left() + margins.right());
    updatePinButtons();
}

void TSidePanel::SetSidePanelStartMode(bool atStart, bool afterPreferences)
{
    if (!Settings)
        return;
    if (atStart)
        Files->SelectFilter(Settings->FileTypeIndex);
    // StartModeAction decides from the panel mode, the call's cause, the last shown state and the
    // current pin state; any action other than Nothing toggles the pin.
    const StartAction action = StartModeAction(Settings->ResPanelMode, atStart, afterPreferences,
                                               Settings->ViewPanelLast, FPanelPinned);
    if (action == StartAction::Nothing)
        return;
    // Pinning at start also switches to the Files page first.
    if (action == StartAction::Pin)
        pcFloat->setCurrentIndex(FilesPage);
    TogglePinned();
}

void TSidePanel::ShowSidePanelTab(int index)
{
    // A pinned panel stays pinned; only the tab changes.
    if (!FPanelPinned)
        TogglePinned();
    pcFloat->setCurrentIndex(index);
}

void TSidePanel::AfterPreferences(bool accepted)
{
    // A cancelled dialog changes nothing, neither filters nor start mode.
    if (!accepted)
        return;
    Files->FillFileFilterList();
    SetSidePanelStartMode(false, true);
}

bool TSidePanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only a floating panel reacts: a mouse move opens it in mouse-over mode, a button release
    // otherwise. The event is always passed on.
    if (watched == pcFloat && !FPanelPinned && Settings) {
        if (event->type() == QEvent::MouseMove && Settings->ResMouseOver)
            ShowFloatPanel();
        else if (event->type() == QEvent::MouseButtonRelease && !Settings->ResMouseOver)
            ShowFloatPanel();
    }
    return QWidget::eventFilter(watched, event);
}

void TSidePanel::FocusEditor()
{
    m_commands.FocusEditor();
}

QMenu *TSidePanel::PopupMenu(const QString &name) const
{
    return m_bars.Menu(name);
}

void TSidePanel::UpdateFileBrowserMenu(const QString &fileName)
{
    // On any page but Files the project list's selection is counted.
    const int count = ActivePage() == FilesPage ? Files->SelectedCount() : Projects->SelectedCount();
    m_fileMenuStates = FileMenuStatesFor(count, HasOpenDocuments(), fileName);
    const std::pair<const char *, bool> items[] = {
        {"miFileInsertLink", m_fileMenuStates.insertAsLink}, {"miFileInsertImage", m_fileMenuStates.insertImage},
        {"miFileInsertSound", m_fileMenuStates.insertSound}, {"miFileOpenInEditor", m_fileMenuStates.openInEditor},
        {"miConvertImage", m_fileMenuStates.convertImage},   {"miFileOpenAssociated", m_fileMenuStates.openAssociated},
    };
    for (const auto &[name, enabled] : items)
        if (QAction *item = m_bars.Action(QLatin1String(name)))
            item->setEnabled(enabled);
}

QStringList TSidePanel::FocusedListFiles(bool *focused) const
{
    const QWidget *focus = QApplication::focusWidget();
    QStringList paths;
    *focused = true;
    // Focused must point to a valid bool; it is always written. The Files list counts only when
    // its current view exists and holds the focus or is the focus.
    if (focus && Files->CurrentView() && (focus == Files->CurrentView() || Files->CurrentView()->isAncestorOf(focus)))
        paths = Files->SelectedPaths();
    else if (focus && (focus == Projects->lvProjects || Projects->lvProjects->isAncestorOf(focus)))
        paths = Projects->SelectedPaths();
    else
        *focused = false;
    // Folders and paths that no longer exist are dropped, so the list may be empty even when
    // Focused is true.
    paths.removeIf([](const QString &path) { return !QFileInfo(path).isFile(); });
    return paths;
}

bool TSidePanel::InsertFromSidePanel()
{
    // True whenever a document is open, even on a page that inserts nothing here (Files, Projects,
    // Characters).
    if (!HasOpenDocuments())
        return false;
    switch (ActivePage()) {
    case TagsPage: Tags()->InsertSelected(); break;
    case JavascriptPage: Javascript()->InsertSelected(); break;
    case DhtmlPage: Dhtml()->InsertSelected(); break;
    case SnippetsPage: Snippets()->InsertSelected(); break;
    default: break;
    }
    return true;
}

bool TSidePanel::OpenFromSidePanel()
{
    // Only the script and snippet pages can open a selected item's file; every other page returns
    // false.
    switch (ActivePage()) {
    case JavascriptPage: return Javascript()->OpenSelected();
    case DhtmlPage: return Dhtml()->OpenSelected();
    case SnippetsPage: return Snippets()->OpenSelected();
    default: return false;
    }
}

void TSidePanel::DropOnEditor(int page)
{
    switch (page) {
    // Snippets are inserted with a "Please Note" argument; Characters insert here but not from
    // InsertFromSidePanel.
    case SnippetsPage: Snippets()->InsertSelected(QStringLiteral("Please Note")); break;
    case TagsPage: Tags()->InsertSelected(); break;
    case CharactersPage: Characters()->InsertSelected(); break;
    case JavascriptPage: Javascript()->InsertSelected(); break;
    case DhtmlPage: Dhtml()->InsertSelected(); break;
    default: break;
    }
}

void TSidePanel::DropOnWorkspace(int sourcePage)
{
    // Only the two script pages insert on the empty workspace; drops from any other page are
    // ignored.
    if (sourcePage == JavascriptPage)
        Javascript()->InsertSelected();
    else if (sourcePage == DhtmlPage)
        Dhtml()->InsertSelected();
}
