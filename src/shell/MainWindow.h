#pragma once
// The main window: the document tab strip, the editor pages with the shared source editor, the
// places of the side panel and the extras panel, the menus and toolbars, the status panes, and
// the window's life from creation to the last save at the end of the program. Every menu and
// toolbar click goes through MenuClick to the command dispatcher.
#include "commands/CommandDispatcher.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandServices.h"
#include "commands/CommandStates.h"
#include "common/IniFiles.h"
#include "platform/WindowPosition.h"
#include "documents/WorkspaceHost.h"
#include "shell/tools/ToolsHost.h"
#include "visual/PageSwitching.h"
#include "visual/VisualBridge.h"

#include <QByteArray>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CommandBars;
class QuickLinkDocuments;
class TBarRoutines;
class DocumentHandOvers;
class EditorPageHandOvers;
class DocumentWorkspace;
class QAction;
class QDeadlineTimer;
class QDockWidget;
class QLabel;
class QMenu;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class TExtrasPanel;
class TSidePanel;
class TSynMemo;
class THelpPage;
class TPreviewBrowser;
class TSplitPreview;
class TVisualEditor;

class TfrmVHEditor : public QMainWindow,
                     public WorkspaceHost,
                     public CommandHost,
                     public WindowCommandHost,
                     public ToolsHost
{
    Q_OBJECT

public:
    // FormCreate: window position, the layout, the bars (with the saved bar layout when the
    // settings ask for it) and the source editor. Arguments: the command line, opened at the
    // first activation.
    explicit TfrmVHEditor(const QStringList &arguments = {}, QWidget *parent = nullptr);
    // FormDestroy: saves the recent files and frees the settings, which write brisk.ini.
    ~TfrmVHEditor() override;

    // ---- controls ----
    TSynMemo *SynEditor = nullptr;
    TVisualEditor *VisualEditor = nullptr;
    TPreviewBrowser *ewbPreview = nullptr; // the Preview page
    THelpPage *pnlHelp = nullptr;          // the Help page
    TSplitPreview *pnlIEHoster = nullptr;  // the split-screen preview below the code editor
    QTabWidget *pcEditor = nullptr;
    QWidget *tsEditHTML = nullptr;
    QWidget *tsEditDesign = nullptr;
    QWidget *tsEditPreview = nullptr;
    QWidget *tsEditHelp = nullptr;
    QToolButton *btnEditorClose = nullptr;
    QToolButton *btnEditorLineNumbers = nullptr;
    QToolButton *btnEditorWordWrap = nullptr;
    QToolButton *btnEditorGutter = nullptr;
    QToolButton *btnEditorQuickView = nullptr;
    QWidget *pnlEditor = nullptr;
    QWidget *pnlBackground = nullptr;
    QLabel *imgBKG = nullptr;
    QDockWidget *pnlBrowserHost = nullptr; // the side panel's place
    TSidePanel *pnlSidePanel = nullptr;
    TExtrasPanel *pnlExtras = nullptr; // made when first needed (ExtrasPanel()): hidden at start
    QLabel *pnlStatusMain = nullptr;
    QLabel *statusDoc = nullptr;
    CommandBars *Bars() const { return m_bars; }
    DocumentWorkspace *Documents() const { return m_workspace.get(); }

    // ---- state ----
    bool FFirstActivation = true;
    int FMenuTabIndex = -1; // tab under the last right-click on the tab strip
    bool FClosing = false;  // the close was accepted
    int FStartState = 0;    // window state read from [Position]
    QString FConvertedFile; // the document last converted to XHTML

    // ---- commands ----
    // The one click handler of every command item.
    void MenuClick(QAction *item);
    // MenuClick for the fixed item carrying the number.
    void RunCommand(int number);
    // The dispatcher with this window as its host and the commands registered with it.
    void DispatchCommand(int number, const QString &caption, const QString &description);
    const CommandRegistry &Commands() const { return m_commands; }

    void UpdateCommandStates();
    // Once the program has been idle a while, takes the steps given (the late modules; a step that
    // answers false is asked again, as RunStepsWhenIdle asks), then makes the visual editor's page
    // engine and its page ready, each a step of its own that waits while keys or clicks come,
    // unless the window is closing by then, has no Visual Editor tab or the page engine's module
    // could not be loaded.
    void PrepareVisualEditorWhenIdle(std::vector<std::function<bool()>> stepsBefore = {});
    // The state the command rules look at, taken from the window now.
    CommandStateSnapshot StateSnapshot() const;
    ::EditorPage ActivePage() const;

    // CommandHost.
    void FocusEditor() override;
    void UpdateFileStates() override;
    void UpdateEditStates() override;
    void UpdateDocumentStatus() override;

    // WorkspaceHost.
    QWidget *Window() const override;
    void ShowEditorArea(bool show) override;
    bool EditorAreaShown() const override;
    void SetWindowCaption(const QString &caption) override;
    QString WindowCaption() const override;
    void LockWindowUpdates(bool locked) override;
    void ArrangeAfterNewDocument() override;
    int EditorPage() const override;
    void SetEditorPage(int page) override;
    void ClearMainStatus() override;
    void RefreshCommandStates() override;
    void AddDebugLog(const QString &line) override;
    bool AutoSpellCheckChecked() const override;
    void ClearConversionMessages(const QString &fileName) override;
    void ReloadSnippets() override;
    int PreviewHeight() const override;
    bool PreviewVisible() const override;
    void ShowSplitPreview(bool visible, int height) override;
    void ClearSplitPreview() override;
    bool CanEditVisually(const QString &fileName) override;
    bool CheckDuplicateTags(const QByteArray &text) override;

    // WindowCommandHost.
    void CloseWindow() override;
    int MenuTabIndex() const override;
    // -1 hides the extras panel; 0 to 3 shows it on that page.
    void ShowExtrasPanel(int index) override;
    TExtrasPanel &ExtrasPanel() override;
    void ShowSearchResults(const QStringList &hits, const QString &searchText) override;
    void FindNextSearchHit() override;
    void ShowCleanerMessages(const QList<TidyMessageRow> &messages) override;
    void SetConvertedFile(const QString &fileName) override;
    TPageView *PageBrowserToPrint() const override;
    void ApplyPreferences(bool accepted) override;

    // Main-window operations.
    void UpdateEditorButtons();
    void SelectNextTab(bool forward);
    void HandleInstanceMessage(const QStringList &strings);
    // The settings the close writes (window position, bar layout, start-up preferences), for an
    // end that leaves the documents unsaved; the destruction writes the rest.
    void SaveSettingsOfClose();

    // ToolsHost.
    QWidget *ToolsParent() const override { return const_cast<TfrmVHEditor *>(this); }
    TSynMemo &CodeEditor() const override { return *SynEditor; }
    TVisualEditor *VisualEditorControl() const override { return VisualEditor; }
    TVisualEditor *ShownVisualEditor() const override;
    TPageView *PreviewPageBrowser() const override;
    bool CommandChecked(int number) const override;
    void LoadToolbarLayout(const QString &fileName, bool quiet) override;
    void SaveToolbarLayout(const QString &fileName) override;
    // Every bar back to the layout the window was created with.
    void ResetToolbars() override;
    QList<QToolBar *> ToolBars() const override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SetupUI();
    void CreateCodeEditor();
    void CreateEditorPages();
    void CreateEditorButtons();
    // The extras panel below the centre, hidden; ExtrasPanel() makes it when first needed.
    void CreateExtrasPanel();
    void CreateStatusBar();
    void ConnectMenuPopups();
    void InstallHandOvers();
    void FormShow();
    void FormActivate();
    // The close query: true when every document closed and the program may end.
    bool FormCloseQuery();
    void FormClose();
    // Takes the window's position for the write at the end and the side panel's pin state.
    void saveWindowState();
    void saveBarLayout();
    // What the window holds of brisk.ini: the non-preview lists, and the window's position once
    // the close took it.
    IniFiles::IniStore heldWindowSettings();
    void applyStates(const CommandStates &states);
    void onEditorPageChanged(int index);
    // The visual editor on its page, handed to the document routines.
    void CreateVisualEditor();
    // The browsers of the Preview and Help pages and the split-screen preview.
    void CreateBrowsers();
    void onVisualDisplayChanged();
    void openVisualMenu(const QPoint &position, const QDeadlineTimer &deadline);
    void onTabStripContextMenu(const QPoint &position);

    // Submenus filled when they open.
    void BuildRecentFilesMenu(QMenu *menu);
    void BuildWindowListMenu(QMenu *menu);
    void BuildDateTimeMenu(QMenu *menu);
    void BuildSetBookmarkMenu(QMenu *menu);
    void BuildGotoBookmarkMenu(QMenu *menu);
    void BuildHighlighterMenu(QMenu *menu);
    void UpdateBrowserCaptions();

    QStringList m_arguments;
    std::unique_ptr<DocumentWorkspace> m_workspace;
    // The position the accepted close took, written with the rest of brisk.ini.
    std::optional<GeneralUtils::WindowPositionValues> m_closingPosition;
    CommandRegistry m_commands;
    std::unique_ptr<DocumentHandOvers> m_documentHandOvers;
    std::unique_ptr<EditorPageHandOvers> m_pageHandOvers;
    CommandBars *m_bars = nullptr;
    std::unique_ptr<QuickLinkDocuments> m_quickLinks;
    std::unique_ptr<TBarRoutines> m_barRoutines;
    QStackedWidget *m_centre = nullptr;
    QSplitter *m_extrasSplitter = nullptr; // the centre above, the extras panel below
    bool m_extrasDebugPage = false;        // debug.dat beside the program at start
    std::optional<bool> m_tidyCopyEnabled; // the state of the conversion's copy button before the panel exists
    QMenu *m_tabMenu = nullptr;
    int m_updatesLocked = 0;
    std::unique_ptr<VisualBridge> m_visualBridge;
    EditorPages m_pages;
    int m_shownPage = 0;           // the editor page shown before the current change
    bool m_settingPage = false;    // the page is being set by the program, not by the user
    QByteArray m_defaultBarLayout; // the bars as the window made them, before any saved layout
    // The bar layout of the start, when it was there but could not be read: told at the first show.
    std::optional<IniFiles::FileFailure> m_unreadBarLayout;
    // What the start says of a damaged bar layout it set aside, until the first show.
    std::optional<QString> m_setAsideBarLayout;
};

// The property of a window-list entry that holds its tab's index.
inline constexpr char windowListTabProperty[] = "tabIndex";

// The one main window while it exists, else null.
extern TfrmVHEditor *frmVHEditor;
