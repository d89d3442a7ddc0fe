#pragma once
// "Insert Sound": browse the sound files of a folder, listen to one, and insert it as background
// sound.
#include "platform/DialogBase.h"

#include <QByteArray>
#include <QString>

#include <memory>

class FileBrowserPane;
class QComboBox;
class QLabel;
class QListView;
class QPushButton;
class QToolButton;
class SoundPlayer;

class TfrmSound : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmSound(QWidget *parent = nullptr);
    ~TfrmSound() override;

    FileBrowserPane *browser;
    // The pane's parts.
    QComboBox *FilesCombo;
    QListView *FilesList;
    QToolButton *btnUpDir;
    QToolButton *btnViewDesktop;
    QLabel *txtFileName;
    QPushButton *btnPlay; // the player's own Play and Stop buttons
    QPushButton *btnStop;
    QPushButton *btnPlayExternal;
    // Says so when no sound can be played here (the sound player could not be loaded).
    QLabel *lblCannotPlay;

    QString folder() const;
    void setFolder(const QString &folder);
    QString currentFile() const { return m_currentFile; }

    // The selected entry when it is an existing plain file (not a folder or shortcut), else empty.
    QString selectedFile() const;

    void upDir();

private:
    void selectionChanged();
    void loadPreview(const QString &fileName);
    void playExternal();

    // Null when sounds cannot be played.
    std::unique_ptr<SoundPlayer> m_player;
    QString m_currentFile;
};

// On OK: the background-sound markup for the chosen file, named relative to PreviewFileName (the
// active document's preview copy, empty when it has none yet). True exactly on OK.
bool ExecuteSoundForm(const QString &previewFileName, QByteArray &markup);
