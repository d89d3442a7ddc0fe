#pragma once
// The side panel at the left edge of the main window: a narrow vertical tab strip (pcFloat) in the
// host dock (pnlBrowserHost) and one slide-out panel (pnlFloat) that shows the chosen page. The
// panel floats (it slides out over the editors when the strip is touched and back when the mouse
// has left both) or is pinned (it sits in the host beside the strip and the editors make room; the
// dock's edge is the splitter). The seven pages are built in their own files; this class moves
// between them and owns what they share (the text a drag carries, the file under the last
// right-click).
#include "shell/sidepanel/SidePanelDrag.h"
#include "shell/sidepanel/SidePanelPageHost.h"

#include <QString>
#include <QWidget>

#include <array>

class CommandBars;
class CommandHost;
class QDockWidget;
class QMainWindow;
class QMenu;
class QMimeData;
class QStackedWidget;
class QTabBar;
class QTimer;
class QToolButton;
class TCharactersPage;
class TFilesPage;
class TProjectsPage;
class TScriptPage;
class TSnippetsPage;
class TTagsPage;

class TSidePanel : public QWidget, public SidePanelPageHost
{
    Q_OBJECT

public:
    // Becomes the content of Host (a dock at the left of Window); pop-up menus come from Bars.
    TSidePanel(QMainWindow &window, QDockWidget &host, CommandHost &commands, CommandBars &bars);
    ~TSidePanel() override;

    QTabBar *pcFloat = nullptr;
    QWidget *pnlFloat = nullptr;
    QStackedWidget *pnlFloatPages = nullptr;
    QTimer *timerFloat = nullptr;
    QTimer *timerFloatPop = nullptr;

    TFilesPage *Files = nullptr;
    TProjectsPage *Projects = nullptr;
    // The pages hidden at start, made when first shown or asked for.
    TTagsPage *Tags();
    TScriptPage *Javascript();
    TScriptPage *Dhtml();
    TSnippetsPage *Snippets();
    TCharactersPage *Characters();

    bool FPanelPinned = false;
    bool FPanelSliding = false;
    bool FPanelOpening = false;
    int FPanelPage = -1;
    int ActivePage() const override;
    void ShowFloatPanel();
    bool IsMouseOverSidePanel() const;
    void SetSidePanelStartMode(bool atStart, bool afterPreferences);
    // Pins a floating panel and shows the page.
    void ShowSidePanelTab(int index);
    void RefreshSidePanelPage();
    // btnFloatPinClick: pins a floating panel, unpins a pinned one.
    void TogglePinned();
    // After the Preferences dialog: the file filters again and, after OK, the start mode.
    void AfterPreferences(bool accepted);

    // The pop-up commands of the tree pages: insert the selected item, open its file.
    bool InsertFromSidePanel();
    bool OpenFromSidePanel();
    // A drag from a page dropped on an editor (the caret already at the point dropped) or on the
    // empty workspace. What goes in is decided here for both editors, by the page shown at the
    // drop (Page).
    void DropOnEditor(int page);
    void DropOnWorkspace(int sourcePage);

    // What the pages share.
    void FocusEditor() override;
    QMenu *PopupMenu(const QString &name) const override;
    void UpdateFileBrowserMenu(const QString &fileName) override;
    // The existing files selected in the Files list or the project file list, whichever has the
    // focus; Focused tells whether one of them has it.
    QStringList FocusedListFiles(bool *focused) const;
    SidePanelRules::FileMenuStates FileMenuStates() const { return m_fileMenuStates; }
    void AddPinButton(QWidget *page, QBoxLayout *layout, const char *name) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pageChanged(int index);
    void slideTick();
    void watchMouse();
    void pin();
    void unpin();
    void placeFloatPanel(int left);
    // The panel's width: its usual one, or more when a page's row of buttons needs it.
    int floatPanelWidth() const;
    // Widens the panel, pinned or not, to the button rows of the pages made so far.
    void fitToPages();
    QRect hostRectInWindow() const;
    void updatePinButtons();
    void markFileView();
    // The page at Index, made in place of its stand-in when needed.
    QWidget *page(int index);

    QMainWindow &m_window;
    QDockWidget &m_host;
    CommandHost &m_commands;
    CommandBars &m_bars;
    QList<QToolButton *> m_pinButtons;
    int m_widestButtonRow = 0;
    std::array<QWidget *, SidePanelRules::PageCount> m_pages{}; // null while a stand-in holds the place
    SidePanelRules::FileMenuStates m_fileMenuStates;
};

// The side panel of the main window while it exists, else null.
TSidePanel *SidePanel();
// Whether Data is a drag from a page of the side panel that carries a text, and from which page.
bool IsSidePanelDrop(const QMimeData *data, int *page = nullptr);
