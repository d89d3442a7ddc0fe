#pragma once
// The Files page: the folder tree over the file list of the chosen folder, filtered by file type,
// with Up, Desktop and Refresh, five views of the list, and a picture preview that follows the
// selection after a short delay. The page reads and watches the file system from its first showing
// on, and only while it shows; until then it only remembers the folder to show.
#include <QSize>
#include <QString>
#include <QWidget>

class QAbstractItemView;
class QComboBox;
class QListView;
class QModelIndex;
class QStackedWidget;
class QTextBrowser;
class QTimer;
class QToolButton;
class QTreeView;
class TFileList;
class TFolderTree;
class TPictureIcons;
class SidePanelPageHost;

class TFilesPage : public QWidget
{
    Q_OBJECT

public:
    explicit TFilesPage(SidePanelPageHost &panel);

    QTreeView *jstFiles = nullptr;
    QComboBox *cboFilter = nullptr;
    QListView *jslFiles = nullptr;       // the icon, list and small-icon views
    QTreeView *jslFilesReport = nullptr; // the details view
    QToolButton *btnRefresh = nullptr;
    QToolButton *btnUpDir = nullptr;
    QToolButton *btnDeskTop = nullptr;
    QWidget *pnlPreview = nullptr;
    QTextBrowser *htmlPreview = nullptr;
    QTimer *timerImgPreview = nullptr;
    QString FPreviewImageName;
    QSize FImageSize; // FImageWidth, FImageHeight of the last measured picture

    // The folder the list shows.
    QString Folder() const;
    void ShowFolder(const QString &folder);
    void FillFileFilterList();
    // Chooses the filter of that index (the first for one out of range) and applies it.
    void SelectFilter(int index);
    // The list's filter from the filter box.
    void ApplyFilter();
    QString NameFilter() const { return m_nameFilter; }
    void RefreshFolders();
    void UpDir();
    void ShowDesktop();
    static QString DesktopFolder();

    // The selected entries of the list, full paths, in the list's order.
    QStringList SelectedPaths() const;
    int SelectedCount() const { return int(SelectedPaths().size()); }
    // The shown entry's path of a list index; the folder for the list's root.
    QString PathOf(const QModelIndex &index) const;
    // The folder of a node of the folder tree.
    QString FolderOf(const QModelIndex &treeIndex) const;

    // The view commands: icons, list, details, small icons, thumbnails.
    void SetFileViewStyle(int command);
    int ViewStyle() const { return m_viewStyle; }
    bool Thumbnails() const { return m_thumbnails; }
    QAbstractItemView *CurrentView() const;

    void ShowImagePreview(const QString &fileName);
    void ShowImagePreviewPane(bool visible);
    // jslFilesDblClick, on the first selected entry.
    void OpenSelected();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Gives the models the shown folder: the listing, the file types and pictures and the watches
    // on the folder and on the tree's folders start here.
    void startReading();
    void showFolderInModels();
    // The folder tree opened down to the folder shown, with it selected and in view.
    void revealFolderInTree();
    void selectionChanged();
    void contextMenu(QAbstractItemView *view, const QPoint &position);
    void folderShown();
    void applyViewStyle();
    // The picture shown in the preview, fitted to the viewer's present size.
    void fitPreviewToViewer();
    // The details' Name column takes the width the Size column leaves.
    void fitNameColumn();

    SidePanelPageHost &m_panel;
    TFolderTree *m_folders = nullptr;
    TFileList *m_files = nullptr;
    TPictureIcons *m_pictures = nullptr;
    QStackedWidget *m_views = nullptr;
    QString m_nameFilter;
    QString m_folder;
    QString m_previewShown; // the picture in the preview pane; empty while it is closed
    bool m_reading = false;
    int m_viewStyle = 0;
    bool m_thumbnails = false;
};
