#pragma once
// "Insert Sound": browse the sound files of a folder, listen to one, and insert it as background
// sound.
#include "platform/DialogBase.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

class FileBrowserPane;
class QAudioOutput;
class QComboBox;
class QLabel;
class QListView;
class QMediaPlayer;
class QPushButton;
class QToolButton;

class TfrmSound : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmSound(QWidget *parent = nullptr);

    FileBrowserPane *browser;
    // The pane's parts.
    QComboBox *FilesCombo;
    QListView *FilesList;
    QToolButton *btnUpDir;
    QToolButton *btnViewDesktop;
    QLabel *txtFileName;
    QPushButton *btnPlay;        // the player's own Play and Stop buttons
    QPushButton *btnStop;
    QPushButton *btnPlayExternal;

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
    void play();

    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_audio = nullptr;
    QUrl m_previewSource;
    QString m_currentFile;
};

// On OK: the background-sound markup for the chosen file, named relative to PreviewFileName (the
// active document's preview copy, empty when it has none yet). True exactly on OK.
bool ExecuteSoundForm(const QString &previewFileName, QByteArray &markup);
