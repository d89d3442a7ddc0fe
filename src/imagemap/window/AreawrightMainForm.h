#pragma once
// The image-map editor's window: the drawing panel with its rulers, the live markup in a read-only
// HTML pane, the area, map and image property grids, a preview tab, menus and toolbars. The HTML
// editor opens it modally with ExecuteAreawright and gets back the picture and its map markup.
#include "imagemap/ImageMapParser.h"
#include "imagemap/window/MRUList.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class QAction;
class QComboBox;
class QDockWidget;
class QLabel;
class QMainWindow;
class QMenu;
class QPlainTextEdit;
class QScrollArea;
class QStackedWidget;
class QTabWidget;
class TPageView;
class QsciScintilla;
class PropertyGrid;
class RulerBar;
class TAreawrightPanel;

// How the window asks the user for files; tests put their own answers here.
struct AreawrightFileDialogs {
    // An existing file for the filter ("Caption|masks"); FileName gives the start folder. False when cancelled.
    std::function<bool(QString &FileName, const char *Filter)> askOpenFileName;
    // A page to save to (the dialog confirms replacing a file); false when cancelled.
    std::function<bool(QString &FileName, const QString &StartFolder)> askMapSaveFileName;
    // A program for the favourite browser; empty when cancelled.
    std::function<QString()> askBrowser;
};

class TfrmAreawrightMain : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAreawrightMain(QWidget *parent = nullptr);
    ~TfrmAreawrightMain() override;

    // What "Insert Into HTML Editor" hands back.
    QString ResultImagePath() const { return m_resultImagePath; }
    QByteArray ResultMarkup() const { return m_resultMarkup; }

    AreawrightFileDialogs &FileDialogs() { return m_fileDialogs; }
    TAreawrightPanel *Panel() const { return m_panel; }
    TMRUList &RecentFiles() { return m_mru; }
    QAction *Action(int tag) const { return m_actions.value(tag); }
    PropertyGrid *AreaGrid() const { return m_areaGrid; }
    PropertyGrid *MapGrid() const { return m_mapGrid; }
    PropertyGrid *ImageGrid() const { return m_imageGrid; }
    QComboBox *AreaList() const { return m_areaList; }
    QString HtmlPaneText() const;
    QString StatusText() const;
    QString AreaHintText() const;
    QString CoordinatesText() const;
    QString ZoomText() const;
    const QStringList &TemporaryFiles() const { return m_tempFiles; }
    QString PreviewPage() const { return m_previewPage; }
    double RulerScale() const { return m_rulerScale; }
    bool RulersShown() const;

    // Runs the command of that number; a recent-file item gives its path as Description.
    void MenuClick(int Tag, const QString &Description = {});
    void UpdateCommandStates();
    void UpdatePropertyGrids(bool areaList, bool areaGrid, bool mapGrid, bool imageGrid);
    void UpdateAllPropertyGrids() { UpdatePropertyGrids(true, true, true, true); }

    // The file flows.
    bool QuerySaveMap();
    bool OpenImageForNewMap(QString FileName);
    void OpenMapFromHTML(QString FileName);
    void LoadMapFromHTML(const QString &HTMLFile, const QByteArray &MapName);
    void OpenFileByType(const QString &FileName);
    void ChangeMapImage();
    bool SaveMap();
    bool SaveMapAs();
    void CopyMapToClipboard();
    void InsertMapIntoEditor();
    void DeleteAreaConfirmed();
    // Mode 0 the default browser, 1 the favourite browser, 2 the preview tab.
    void PreviewMapInBrowser(int Mode, const QString &Browser, QString &ChosenBrowser);
    void RunMapWizard(quint8 Mode);

    enum class ZoomKind { In, Out, Normal };
    void ZoomView(ZoomKind kind);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    void accept() override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void BuildWidgets();
    void BuildCommands();
    QWidget *BuildDesignPage();
    QWidget *BuildPropertyPanes();
    void WirePanel();
    void FillRecentMenu();
    void AfterCommand(int tag);
    void FocusGrid(PropertyGrid *grid);
    void ShowPage(int index);
    void PageChanged(int index);
    TPageView *PreviewView();

    void AreaGridEdited(int row, const QString &value);
    void MapGridEdited(int row, const QString &value);
    void ShowRowHint(PropertyGrid *grid, int row);
    void OnAreaCreated();
    void EndGridEditing();

    void UpdateZoomDisplay(double factor);
    void SyncRulers();
    void ApplyPaneSizes();
    void ApplyColors();
    void ResetView();
    void OpenImageFile(const QString &FileName);
    void DeleteTemporaryFiles();
    void SetPictureCaption();
    void Info(const QString &text);
    bool MapIsOpen() const;
    // The window's close sequence (settings and pane sizes) once the close was allowed.
    void FinishClose();

    AreawrightFileDialogs m_fileDialogs;
    TAreawrightPanel *m_panel = nullptr;
    TAreawrightParser m_parser;
    TMRUList m_mru;
    QStringList m_tempFiles;
    QString m_resultImagePath;
    QByteArray m_resultMarkup;
    QString m_previewPage;
    double m_rulerScale = 1.0;
    bool m_firstActivation = true;
    bool m_zooming = false;
    bool m_closing = false;
    bool m_closeAllowed = false;
    QString m_pendingDrop;

    QMainWindow *m_frame = nullptr;
    QHash<int, QAction *> m_actions;
    QMenu *m_recentMenu = nullptr;
    QMenu *m_contextMenu = nullptr;
    QMenu *m_htmlMenu = nullptr;
    QLabel *m_spAreaHint = nullptr;
    QLabel *m_spMain = nullptr;
    QLabel *m_spCoordinates = nullptr;
    QLabel *m_spZoom = nullptr;
    QTabWidget *m_pages = nullptr;
    QWidget *m_rulerHostHorz = nullptr;
    RulerBar *m_rulerHorz = nullptr;
    RulerBar *m_rulerVert = nullptr;
    QScrollArea *m_scrImage = nullptr;
    QStackedWidget *m_previewHost = nullptr;
    QPointer<TPageView> m_preview;
    QsciScintilla *m_memoHtml = nullptr;
    QList<QDockWidget *> m_docks;
    QDockWidget *m_dockHtml = nullptr;
    QDockWidget *m_dockArea = nullptr;
    QComboBox *m_areaList = nullptr;
    PropertyGrid *m_areaGrid = nullptr;
    PropertyGrid *m_mapGrid = nullptr;
    PropertyGrid *m_imageGrid = nullptr;
    QDockWidget *m_dockHint = nullptr;
    QPlainTextEdit *m_memoPropertyHint = nullptr;
    QTimer m_timerRuler;
    QTimer m_timerFirstActivateWizard;
    QTimer m_timerDrop;
};

// Opens the editor window modally; true, with the picture's path and the map fragment, when the
// user chose "Insert Into HTML Editor".
bool ExecuteAreawright(QString &ImagePath, QByteArray &Markup);
