// The window's menus and toolbars, the one command handler and the command states.
#include "imagemap/window/AreawrightMainForm.h"

#include "common/XRFiles.h"
#include "imagemap/AreawrightPanel.h"
#include "imagemap/window/AreawrightAboutForm.h"
#include "imagemap/window/AreawrightCommands.h"
#include "imagemap/window/AreawrightOptionsForm.h"
#include "imagemap/window/AreawrightSettings.h"
#include "imagemap/window/MapFilePaths.h"
#include "imagemap/window/PropertyGrid.h"
#include "platform/RulerBar.h"
#include "platform/ShellOpen.h"
#include "platform/StartupGlobals.h"
#include "platform/pages/PageView.h"

#include <Qsci/qsciscintilla.h>

#include <QActionGroup>
#include <QComboBox>
#include <QDockWidget>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

using namespace AreawrightCmd;

namespace {

// The maker's online help page for the tool.
const QString OnlineHelpAddress = QStringLiteral("https://www.velvor.example/areawright/help/");

} // namespace

// Creates one QAction for each entry of AreawrightCommands and keys it by tag in m_actions. It
// then builds the menus, toolbars and pop-up menus from those same actions, so a command's enabled
// and checked state shows everywhere at once. m_frame and m_pages must already exist, and every
// tag used below must be in the command table, because Action returns null for an unknown tag.
void TfrmAreawrightMain::BuildCommands()
{
    for (const AreawrightCommand &command : AreawrightCommands()) {
        auto *action = new QAction(QString::fromUtf8(command.caption), this);
        action->setObjectName(QString::fromLatin1(command.name));
        action->setData(command.tag);
        if (!command.shortcut.isEmpty())
            action->setShortcut(command.shortcut);
        connect(action, &QAction::triggered, this, [this, tag = command.tag] { MenuClick(tag); });
        // Adding each action to the dialog itself keeps its shortcut working even when no menu or
        // toolbar that holds it is visible.
        addAction(action);
        m_actions.insert(command.tag, action);
    }
    // setShortcuts replaces whatever shortcut the table gave these two commands with the two
    // sequences listed for each.
    Action(ZoomIn)->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)});
    Action(ZoomOut)->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Minus), QKeySequence(Qt::CTRL | Qt::Key_Underscore)});
    Action(Ruler)->setCheckable(true);
    Action(Ruler)->setChecked(true);
    // A QActionGroup is exclusive by default, so checking one drawing mode unchecks the others;
    // the same holds for the two page actions below.
    auto *modes = new QActionGroup(this);
    for (int tag : {Rectangle, Circle, Polygon, SelectArrow}) {
        Action(tag)->setCheckable(true);
        modes->addAction(Action(tag));
    }
    Action(SelectArrow)->setChecked(true);
    auto *pages = new QActionGroup(this);
    for (int tag : {ViewDesign, ViewPreview}) {
        Action(tag)->setCheckable(true);
        pages->addAction(Action(tag));
    }
    Action(ViewDesign)->setChecked(true);

    // The recent-files submenu is shared by the menus (tag -1) and the main toolbar button, and it
    // is rebuilt each time it opens.
    m_recentMenu = new QMenu(QStringLiteral("&Recent Files"), this);
    m_recentMenu->setObjectName(QStringLiteral("miRecentItemsPopup"));
    connect(m_recentMenu, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });

    // In a tag list, 0 stands for a separator and -1 for the recent-files submenu; any other value
    // must be a command tag.
    auto fill = [this](QMenu *menu, const QList<int> &tags) {
        for (int tag : tags) {
            if (tag == 0)
                menu->addSeparator();
            else if (tag == -1)
                menu->addMenu(m_recentMenu);
            else
                menu->addAction(Action(tag));
        }
    };
    for (const AreawrightMenu &entry : AreawrightMenus())
        fill(m_frame->menuBar()->addMenu(QString::fromUtf8(entry.title)), entry.tags);

    // Builds a tool button whose menu, owned by the button, opens on a plain click and lists the
    // given commands.
    auto dropDown = [this](const QString &caption, const QList<int> &tags) {
        auto *button = new QToolButton;
        button->setText(caption);
        button->setPopupMode(QToolButton::InstantPopup);
        auto *menu = new QMenu(button);
        for (int tag : tags)
            menu->addAction(Action(tag));
        button->setMenu(menu);
        return button;
    };
    QToolBar *main = m_frame->addToolBar(QStringLiteral("Main"));
    main->setObjectName(QStringLiteral("tbMain"));
    main->addAction(Action(Wizard));
    main->addAction(Action(New));
    main->addAction(Action(OpenFromHTML));
    main->addSeparator();
    auto *recent = new QToolButton;
    recent->setText(QStringLiteral("Recent Files"));
    recent->setPopupMode(QToolButton::InstantPopup);
    recent->setMenu(m_recentMenu);
    main->addWidget(recent);
    main->addSeparator();
    QToolButton *save = dropDown(QStringLiteral("Save"), {Save, SaveAs});
    save->setObjectName(QStringLiteral("btnSaveDropDown"));
    main->addWidget(save);
    main->addSeparator();
    main->addAction(Action(ImageInfo));
    main->addAction(Action(Options));
    QToolButton *test = dropDown(QStringLiteral("Test In Browser"), {TestDefault, TestFavorite});
    test->setObjectName(QStringLiteral("btnTestDropDown"));
    main->addWidget(test);
    main->addSeparator();
    main->addAction(Action(InsertToEditor));

    m_frame->addToolBarBreak();
    QToolBar *design = m_frame->addToolBar(QStringLiteral("Design"));
    design->setObjectName(QStringLiteral("dbcDesign"));
    for (int tag : std::initializer_list<int>{
             Rectangle, Circle, Polygon, SelectArrow, 0,       AreaProperties, 0, Cut,           Copy,   Paste, Delete,
             0,         Ruler,  0,       ZoomIn,      ZoomOut, ZoomNormal,     0, MapProperties, CopyMap}) {
        if (tag == 0)
            design->addSeparator();
        else
            design->addAction(Action(tag));
    }
    QToolBar *preview = m_frame->addToolBar(QStringLiteral("Preview"));
    preview->setObjectName(QStringLiteral("dbcPreview"));
    preview->addAction(Action(PreviewBack));
    preview->addAction(Action(PreviewForward));
    preview->addSeparator();
    preview->addAction(Action(PreviewStop));
    preview->addSeparator();
    preview->addAction(Action(PreviewRefresh));
    // Both test drop-downs share one object name, so UpdateCommandStates can find and switch both
    // of them with findChildren.
    QToolButton *previewTest = dropDown(QStringLiteral("Test In Browser"), {TestDefault, TestFavorite});
    previewTest->setObjectName(QStringLiteral("btnTestDropDown"));
    preview->addWidget(previewTest);
    // The preview toolbar starts hidden. On each tab change, the preview toolbar shows only on tab
    // 1 and the design toolbar only on tab 0.
    preview->setVisible(false);
    connect(m_pages, &QTabWidget::currentChanged, preview, [preview, design](int page) {
        preview->setVisible(page == 1);
        design->setVisible(page == 0);
    });

    // Both pop-up menus reuse the shared actions, so their items follow UpdateCommandStates like
    // the toolbars do.
    m_contextMenu = new QMenu(this);
    fill(m_contextMenu, {ImageInfo, 0, MapProperties, AreaProperties, 0, CopyMap, 0, Cut, Copy, Paste, Delete, 0,
                         ZoomIn, ZoomOut, ZoomNormal});
    m_htmlMenu = new QMenu(this);
    fill(m_htmlMenu, {CopyHtml, HTMLSelectAll, 0, CopyMap});
}

// Rebuilds the submenu just before it opens, after calling RemoveMissing on the list; an empty
// list shows one disabled item.
void TfrmAreawrightMain::FillRecentMenu()
{
    m_recentMenu->clear();
    m_mru.RemoveMissing();
    if (m_mru.Count() == 0) {
        m_recentMenu->addAction(QStringLiteral("No Recent Files"))->setEnabled(false);
        return;
    }
    for (const QString &path : m_mru.Entries()) {
        QAction *item = m_recentMenu->addAction(path);
        item->setToolTip(path);
        item->setStatusTip(path);
        // The lambda hands the path to MenuClick as Description, and OpenFileByType decides how to
        // open it.
        item->setData(RecentFile);
        const bool picture = XRFiles::ExtensionInList(path, QString::fromLatin1(MapFilePaths::PictureExts));
        // Paths with a picture extension get the file icon, and anything else gets the
        // detailed-view icon.
        item->setIcon(style()->standardIcon(picture ? QStyle::SP_FileIcon : QStyle::SP_FileDialogDetailedView));
        connect(item, &QAction::triggered, this, [this, path] { MenuClick(RecentFile, path); });
    }
}

// Runs every action, menu item and recent file: the tag picks the handler, and AfterCommand then
// refreshes the command states and the checked drawing mode. Whatever the tag, the panel first
// cancels construction and ends its status report, so an unknown tag does only that plus the
// refresh.
void TfrmAreawrightMain::MenuClick(int Tag, const QString &Description)
{
    m_panel->CancelConstruction();
    m_panel->EndStatusReport();
    QString chosen;
    switch (Tag) {
    case New: OpenImageForNewMap({}); break;
    case Wizard: RunMapWizard(0); break;
    case OpenFromHTML: OpenMapFromHTML({}); break;
    case Save: SaveMap(); break;
    case SaveAs: SaveMapAs(); break;
    case ChangeImage: ChangeMapImage(); break;
    case RecentFile: OpenFileByType(Description); break;
    case Close:
        // Close calls QuerySaveMap only while a map is open.
        if (MapIsOpen())
            QuerySaveMap();
        break;
    case Exit: reject(); break;
    case ZoomIn: ZoomView(ZoomKind::In); break;
    case ZoomOut: ZoomView(ZoomKind::Out); break;
    case ZoomNormal: ZoomView(ZoomKind::Normal); break;
    case Ruler: {
        // The action's check state has already toggled when it fires, so it holds the new setting;
        // the ruler timer runs only while the rulers are visible.
        const bool on = Action(Ruler)->isChecked();
        m_rulerHostHorz->setVisible(on);
        m_rulerVert->setVisible(on);
        if (on)
            m_timerRuler.start();
        else
            m_timerRuler.stop();
        break;
    }
    case ViewDesign: ShowPage(0); break;
    case ViewPreview: ShowPage(1); break;
    // m_preview is a QPointer, which is null when the view was never created or has been
    // destroyed, so each preview command checks it first.
    case PreviewBack:
        if (m_preview)
            m_preview->back();
        break;
    case PreviewForward:
        if (m_preview)
            m_preview->forward();
        break;
    case PreviewStop:
        if (m_preview)
            m_preview->stop();
        break;
    case PreviewRefresh:
        if (m_preview)
            m_preview->reload();
        break;
    case Rectangle: m_panel->SetAreaMode(asRectangle); break;
    case Circle: m_panel->SetAreaMode(asCircle); break;
    case Polygon: m_panel->SetAreaMode(asPolygon); break;
    case SelectArrow: m_panel->SetAreaMode(asNone); break;
    case Cut:
        m_panel->CutSelectedArea();
        m_spMain->clear();
        break;
    case Copy: m_panel->Map().CopySelectedArea(); break;
    case Paste:
        m_panel->PasteArea();
        m_spMain->clear();
        break;
    case Delete: DeleteAreaConfirmed(); break;
    case AreaProperties: FocusGrid(m_areaGrid); break;
    case ImageInfo: FocusGrid(m_imageGrid); break;
    case MapProperties: FocusGrid(m_mapGrid); break;
    case CopyMap: CopyMapToClipboard(); break;
    case TestDefault: PreviewMapInBrowser(0, {}, chosen); break;
    case TestFavorite:
        PreviewMapInBrowser(1, AreaSettings().FavoriteBrowser, chosen);
        // A browser picked during the test becomes the new favourite, and an empty result keeps
        // the old one.
        if (!chosen.isEmpty())
            AreaSettings().FavoriteBrowser = chosen;
        break;
    // Insert returns at once without AfterCommand, so the command states are not refreshed after
    // it.
    case InsertToEditor: InsertMapIntoEditor(); return;
    case Options:
        // New colours are applied only when the options dialog was accepted.
        if (ExecuteAreawrightOptions(this))
            ApplyColors();
        break;
    case HelpContents:
        XRFiles::OpenWithAssociatedApp(Globals().ProgramFolder + QStringLiteral("Areawright.chm"), this);
        break;
    case HelpOnline: XRFiles::OpenWithAssociatedApp(OnlineHelpAddress, this); break;
    case About: ShowAreawrightAbout(this); break;
    case CopyHtml: m_memoHtml->copy(); break;
    case HTMLSelectAll: m_memoHtml->selectAll(); break;
    default: break;
    }
    AfterCommand(Tag);
}

// Ignores the tag and refreshes all command states. It then checks the mode button that matches
// the panel's actual mode, so a mode the panel changed by itself is shown, and a mode missing from
// the table falls back to the select arrow.
void TfrmAreawrightMain::AfterCommand(int)
{
    UpdateCommandStates();
    const QHash<TAreaStyle, int> modeTags = {
        {asRectangle, Rectangle}, {asCircle, Circle}, {asPolygon, Polygon}, {asNone, SelectArrow}};
    Action(modeTags.value(m_panel->AreaMode(), SelectArrow))->setChecked(true);
}

// Focuses the first row that is not a label; a disabled grid, or one with only label rows, is left
// alone.
void TfrmAreawrightMain::FocusGrid(PropertyGrid *grid)
{
    if (!grid->isEnabled())
        return;
    for (int row = 0; row < grid->rowCountOf(); ++row) {
        if (grid->rowAt(row).kind != PropertyGrid::Kind::Label) {
            grid->focusRow(row);
            return;
        }
    }
}

// The preview tab (index 1) is shown only while it is enabled, which UpdateCommandStates ties to
// an open map; index 0 always switches.
void TfrmAreawrightMain::ShowPage(int index)
{
    if (index == 1 && !m_pages->isTabEnabled(1))
        return;
    m_pages->setCurrentIndex(index);
}

// Sets each command's enabled state from five facts: whether a map is open, whether the design tab
// is current, whether an area is selected, whether an area can be pasted, and the current zoom
// factor.
void TfrmAreawrightMain::UpdateCommandStates()
{
    const bool loaded = MapIsOpen();
    const bool design = m_pages->currentIndex() == 0;
    const bool selected = loaded && m_panel->Map().SelectedIndex() >= 0;
    const bool pastable = loaded && m_panel->CanPasteArea();
    const double zoom = m_panel->GraphicInfo().Zoom;
    auto enable = [this](std::initializer_list<int> tags, bool on) {
        for (int tag : tags)
            Action(tag)->setEnabled(on);
    };
    enable({Save, SaveAs, Close}, loaded);
    if (auto *save = findChild<QToolButton *>(QStringLiteral("btnSaveDropDown")))
        save->setEnabled(loaded);
    // Zoom in turns off once zoom reaches 8.0, and zoom out turns off once it falls to 0.26 or
    // below; both also need the design tab and an open map.
    Action(ZoomIn)->setEnabled(design && loaded && zoom < 8.0);
    Action(ZoomOut)->setEnabled(design && loaded && zoom > 0.26);
    enable({ZoomNormal, Rectangle, Circle, Polygon, SelectArrow}, design && loaded);
    Action(ViewPreview)->setEnabled(loaded);
    m_pages->setTabEnabled(1, loaded);
    // The area editing commands need a selected area on the design tab, and selected already
    // implies an open map.
    enable({Cut, Copy, Delete, AreaProperties}, design && selected);
    Action(Paste)->setEnabled(design && pastable);
    enable({ImageInfo, MapProperties, CopyMap, TestDefault, TestFavorite, ChangeImage, InsertToEditor}, loaded);
    for (QToolButton *test : findChildren<QToolButton *>(QStringLiteral("btnTestDropDown")))
        test->setEnabled(loaded);
    // The HTML pane commands depend only on the pane: copy needs selected text, and select all
    // needs any text.
    Action(CopyHtml)->setEnabled(m_memoHtml->hasSelectedText());
    Action(HTMLSelectAll)->setEnabled(m_memoHtml->length() > 0);
}
