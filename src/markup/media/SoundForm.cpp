/*
 * Builds the sound dialog around a file browser pane limited to the sound file mask, and hands the
 * chosen file to an optional sound player for preview. Selection changes from the pane go through
 * selectionChanged into loadPreview. loadPreview enables external playback and gives the player
 * the file only when it exists. Going up a folder clears the shown name, m_currentFile, OK and the
 * preview. ExecuteSoundForm runs the dialog and on OK turns the shown name back into a path and
 * builds the markup relative to the preview file.
 */
#include "markup/media/SoundForm.h"

#include "markup/FileBrowserPane.h"
#include "markup/media/SoundMarkup.h"
#include "platform/ShellOpen.h"
#include "platform/StartupGlobals.h"
#include "platform/sound/SoundPlayer.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfrmSound::TfrmSound(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Insert Sound"));
    setHelpTopic(QStringLiteral("sound.html"));

    // The mask's semicolon-separated patterns become the pane's filter list, e.g. "*.wav;*.mid"
    // would give two entries.
    browser = new FileBrowserPane(QString::fromLatin1(SoundMarkup::SoundFileMask).split(QLatin1Char(';')), this);
    // These copy the pane's widget pointers so callers can reach them through the dialog.
    FilesCombo = browser->FilesCombo;
    FilesList = browser->FilesList;
    btnUpDir = browser->btnUpDir;
    btnViewDesktop = browser->btnViewDesktop;

    txtFileName = new QLabel(this);
    txtFileName->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    txtFileName->setTextInteractionFlags(Qt::TextSelectableByMouse);

    btnPlay = new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), QString(), this);
    btnPlay->setToolTip(QStringLiteral("Play"));
    btnStop = new QPushButton(style()->standardIcon(QStyle::SP_MediaStop), QString(), this);
    btnStop->setToolTip(QStringLiteral("Stop"));
    btnPlayExternal = new QPushButton(QStringLiteral("Play in Associated Application"), this);
    btnPlayExternal->setEnabled(false);
    lblCannotPlay = new QLabel(QStringLiteral("No sound can be played here."), this);
    lblCannotPlay->setToolTip(QStringLiteral("The sound player could not be loaded."));
    // The player opens no audio device before its first Play.
    m_player = SoundPlayers::MakePlayer();
    // Play and Stop are usable only with a player; otherwise the label explains why nothing plays.
    btnPlay->setEnabled(m_player != nullptr);
    btnStop->setEnabled(m_player != nullptr);
    lblCannotPlay->setVisible(!m_player);

    auto *playerRow = new QHBoxLayout;
    playerRow->addWidget(btnPlay);
    playerRow->addWidget(btnStop);
    playerRow->addWidget(lblCannotPlay, 1);
    playerRow->addStretch();
    playerRow->addWidget(btnPlayExternal);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(browser, 1);
    layout->addWidget(new QLabel(QStringLiteral("Sound to Insert:"), this));
    layout->addWidget(txtFileName);
    layout->addLayout(playerRow);
    layout->addLayout(createButtonRow());
    // OK needs a sound, as the Flash dialog needs a movie.
    okButton()->setEnabled(false);
    resize(480, 420);

    // Going up leaves the chosen sound behind.
    connect(browser, &FileBrowserPane::upDirClicked, this, [this] {
        txtFileName->clear();
        m_currentFile.clear();
        okButton()->setEnabled(false);
        // An empty name disables external play and gives the player an empty file.
        loadPreview({});
    });
    connect(browser, &FileBrowserPane::selectionChanged, this, &TfrmSound::selectionChanged);
    connect(btnPlay, &QPushButton::clicked, this, [this] {
        if (m_player)
            m_player->Play();
    });
    connect(btnStop, &QPushButton::clicked, this, [this] {
        if (m_player)
            m_player->Stop();
    });
    connect(btnPlayExternal, &QPushButton::clicked, this, &TfrmSound::playExternal);

    // Starts in the remembered sound folder, or in the home folder when none is set.
    setFolder(Globals().SoundFilesFolder.isEmpty() ? QDir::homePath() : Globals().SoundFilesFolder);
}

TfrmSound::~TfrmSound() = default;

QString TfrmSound::folder() const
{
    return browser->folder();
}

void TfrmSound::setFolder(const QString &folder)
{
    browser->setFolder(folder);
}

QString TfrmSound::selectedFile() const
{
    return browser->selectedFile();
}

void TfrmSound::selectionChanged()
{
    // m_currentFile follows every selection, but on an empty one the label, the OK button and the
    // preview keep the last file.
    m_currentFile = selectedFile();
    if (m_currentFile.isEmpty())
        return;
    txtFileName->setText(QDir::toNativeSeparators(m_currentFile));
    okButton()->setEnabled(true);
    loadPreview(m_currentFile);
}

void TfrmSound::loadPreview(const QString &fileName)
{
    // Empty names skip the file lookup; e.g. loadPreview({}) from going up disables external play
    // and passes the player an empty name.
    const bool exists = !fileName.isEmpty() && QFileInfo(fileName).isFile();
    btnPlayExternal->setEnabled(exists);
    if (m_player)
        m_player->SetFile(exists ? fileName : QString());
}

void TfrmSound::upDir()
{
    browser->upDir();
}

void TfrmSound::playExternal()
{
    // Uses the name as shown, in native separators, and passes the outcome to
    // ShowShellExecuteError with this dialog as parent.
    const QString shown = txtFileName->text();
    GeneralUtils::ShowShellExecuteError(GeneralUtils::ShellExecuteOpen(shown, {}, {}), this, shown);
}

bool ExecuteSoundForm(const QString &previewFileName, QByteArray &markup)
{
    // The first callback leaves the dialog as constructed. The second reads the label, so the
    // markup uses the name last shown, converted back to forward slashes.
    return ExecuteDialog<TfrmSound>([](TfrmSound &) {},
                                    [&](TfrmSound &d) {
                                        markup = SoundMarkup::BuildSoundMarkup(
                                            QDir::fromNativeSeparators(d.txtFileName->text()), previewFileName);
                                    });
}
