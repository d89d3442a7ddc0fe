#include "markup/media/SoundForm.h"

#include "common/XRFiles.h"
#include "markup/media/SoundMarkup.h"
#include "platform/ShellOpen.h"
#include "platform/StartupGlobals.h"

#include <QAudioOutput>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMediaPlayer>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

TfrmSound::TfrmSound(QWidget *parent)
    : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Insert Sound"));
    setHelpTopic(QStringLiteral("sound.html"));

    FilesCombo = new QComboBox(this);
    FilesCombo->setEditable(true);
    FilesCombo->setInsertPolicy(QComboBox::NoInsert);
    FilesCombo->setMaxVisibleItems(20);
    btnUpDir = new QToolButton(this);
    btnUpDir->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    btnUpDir->setToolTip(QStringLiteral("Up One Level"));
    btnViewDesktop = new QToolButton(this);
    btnViewDesktop->setIcon(style()->standardIcon(QStyle::SP_DesktopIcon));
    btnViewDesktop->setToolTip(QStringLiteral("Go To Desktop"));

    m_model = new QFileSystemModel(this);
    m_model->setReadOnly(true);
    m_model->setFilter(QDir::AllDirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    m_model->setNameFilters(QString::fromLatin1(SoundMarkup::SoundFileMask).split(QLatin1Char(';')));
    m_model->setNameFilterDisables(false);
    FilesList = new QListView(this);
    FilesList->setModel(m_model);
    FilesList->setViewMode(QListView::ListMode);
    FilesList->setEditTriggers(QAbstractItemView::NoEditTriggers);

    txtFileName = new QLabel(this);
    txtFileName->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    txtFileName->setTextInteractionFlags(Qt::TextSelectableByMouse);

    btnPlay = new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), QString(), this);
    btnPlay->setToolTip(QStringLiteral("Play"));
    btnStop = new QPushButton(style()->standardIcon(QStyle::SP_MediaStop), QString(), this);
    btnStop->setToolTip(QStringLiteral("Stop"));
    btnPlayExternal = new QPushButton(QStringLiteral("Play in Associated Application"), this);
    btnPlayExternal->setEnabled(false);

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(QStringLiteral("Look in:"), this));
    folderRow->addWidget(FilesCombo, 1);
    folderRow->addWidget(btnUpDir);
    folderRow->addWidget(btnViewDesktop);
    auto *playerRow = new QHBoxLayout;
    playerRow->addWidget(btnPlay);
    playerRow->addWidget(btnStop);
    playerRow->addStretch();
    playerRow->addWidget(btnPlayExternal);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(folderRow);
    layout->addWidget(FilesList, 1);
    layout->addWidget(new QLabel(QStringLiteral("Sound to Insert:"), this));
    layout->addWidget(txtFileName);
    layout->addLayout(playerRow);
    layout->addLayout(createButtonRow());
    resize(480, 420);

    connect(FilesCombo->lineEdit(), &QLineEdit::returnPressed, this, [this] { setFolder(FilesCombo->currentText()); });
    connect(FilesCombo, &QComboBox::activated, this, [this](int index) { setFolder(FilesCombo->itemText(index)); });
    connect(btnUpDir, &QToolButton::clicked, this, &TfrmSound::upDir);
    connect(btnViewDesktop, &QToolButton::clicked, this, &TfrmSound::viewDesktop);
    // Double-clicking a folder opens it; a file is only selected.
    connect(FilesList, &QListView::doubleClicked, this, [this](const QModelIndex &index) {
        if (m_model->isDir(index))
            setFolder(m_model->filePath(index));
    });
    connect(FilesList->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TfrmSound::selectionChanged);
    connect(btnPlay, &QPushButton::clicked, this, &TfrmSound::play);
    connect(btnStop, &QPushButton::clicked, this, [this] {
        if (m_player)
            m_player->stop();
    });
    connect(btnPlayExternal, &QPushButton::clicked, this, &TfrmSound::playExternal);

    setFolder(Globals().SoundFilesFolder.isEmpty() ? QDir::homePath() : Globals().SoundFilesFolder);
}

QString TfrmSound::folder() const
{
    return m_model->rootPath();
}

void TfrmSound::setFolder(const QString &folder)
{
    const QString path = QDir::cleanPath(folder);
    if (!QFileInfo(path).isDir())
        return;
    m_model->setRootPath(path);
    FilesList->setRootIndex(m_model->index(path));
    // The combo lists the folder and the folders above it, the shown folder chosen.
    FilesCombo->clear();
    for (QDir dir(path);; ) {
        FilesCombo->addItem(QDir::toNativeSeparators(dir.absolutePath()));
        if (!dir.cdUp())
            break;
    }
    FilesCombo->setCurrentIndex(0);
}

QString TfrmSound::selectedFile() const
{
    const QModelIndexList selected = FilesList->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return {};
    const QFileInfo info(m_model->filePath(selected.first()));
    if (info.isDir() || info.suffix().compare(QLatin1String("lnk"), Qt::CaseInsensitive) == 0 || !info.isFile())
        return {};
    return info.absoluteFilePath();
}

void TfrmSound::selectionChanged()
{
    m_currentFile = selectedFile();
    if (m_currentFile.isEmpty())
        return;
    txtFileName->setText(QDir::toNativeSeparators(m_currentFile));
    loadPreview(m_currentFile);
}

void TfrmSound::loadPreview(const QString &fileName)
{
    const bool exists = !fileName.isEmpty() && QFileInfo(fileName).isFile();
    btnPlayExternal->setEnabled(exists);
    m_previewSource = exists ? QUrl::fromLocalFile(fileName) : QUrl();
    if (m_player) {
        m_player->stop();
        m_player->setSource(m_previewSource);
    }
}

// The player is made on the first Play only: opening the audio device is left until sound is asked for.
void TfrmSound::play()
{
    if (m_previewSource.isEmpty())
        return;
    if (!m_player) {
        m_player = new QMediaPlayer(this);
        m_audio = new QAudioOutput(this);
        m_player->setAudioOutput(m_audio);
        m_player->setSource(m_previewSource);
    }
    m_player->play();
}

void TfrmSound::upDir()
{
    txtFileName->clear();
    m_currentFile.clear();
    loadPreview({});
    QDir dir(folder());
    if (dir.cdUp())
        setFolder(dir.absolutePath());
}

void TfrmSound::viewDesktop()
{
    setFolder(XRFiles::GetDesktopFolder());
}

void TfrmSound::playExternal()
{
    const QString shown = txtFileName->text();
    GeneralUtils::ShowShellExecuteError(GeneralUtils::ShellExecuteOpen(shown, {}, {}), this, shown);
}

bool ExecuteSoundForm(const QString &previewFileName, QByteArray &markup)
{
    return ExecuteDialog<TfrmSound>([](TfrmSound &) {},
                                    [&](TfrmSound &d) { markup = SoundMarkup::BuildSoundMarkup(QDir::fromNativeSeparators(d.txtFileName->text()), previewFileName); });
}
