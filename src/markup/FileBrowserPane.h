#pragma once
// The file-browser pane of the image and sound dialogs: a "Look in:" folder list with Up and Desktop
// buttons over the files of the folder that match a mask. Folders open on a double click; a file is
// only selected.
#include <QWidget>

class QComboBox;
class QFileSystemModel;
class QListView;
class QToolButton;

class FileBrowserPane : public QWidget
{
    Q_OBJECT
public:
    // Masks like "*.wav"; matched whatever the letter case.
    FileBrowserPane(const QStringList &fileMasks, QWidget *parent = nullptr);

    QComboBox *FilesCombo; // the folder shown and the folders above it; a typed folder is taken on Enter
    QToolButton *btnUpDir;
    QToolButton *btnViewDesktop;
    QListView *FilesList;

    QString folder() const;
    // Shows Folder; a path that is not a folder is ignored.
    void setFolder(const QString &folder);
    void upDir();
    void viewDesktop();

    // The selected entry when it is an existing plain file (not a folder or a shortcut), else empty.
    QString selectedFile() const;

signals:
    // The selection changed (to a file, a folder or nothing).
    void selectionChanged();
    // Up was asked for; sent before the pane moves.
    void upDirClicked();

private:
    QFileSystemModel *m_model;
};
