/*
 * A folder browser: a combo with the shown folder and its parents, up and desktop buttons, and a
 * list of the folder's entries from a read-only QFileSystemModel. Every way of moving (typing a
 * folder and pressing Return, picking a parent, double-clicking a folder, the two buttons) ends in
 * setFolder, which changes the model's root and rebuilds the combo; selectedFile reads the list's
 * selection.
 */
#include "markup/FileBrowserPane.h"

#include "common/XRFiles.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

FileBrowserPane::FileBrowserPane(const QStringList &fileMasks, QWidget *parent) : QWidget(parent)
{
    FilesCombo = new QComboBox(this);
    FilesCombo->setEditable(true);
    // Typed text is never added as an entry; Return navigates to it instead.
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
    // AllDirs keeps folders visible whatever the name filters; hidden entries are listed too, "."
    // and ".." are not.
    m_model->setFilter(QDir::AllDirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    m_model->setNameFilters(fileMasks);
    // Files that miss the masks are hidden rather than shown greyed.
    m_model->setNameFilterDisables(false);
    FilesList = new QListView(this);
    FilesList->setModel(m_model);
    FilesList->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(QStringLiteral("Look in:"), this));
    folderRow->addWidget(FilesCombo, 1);
    folderRow->addWidget(btnUpDir);
    folderRow->addWidget(btnViewDesktop);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(folderRow);
    layout->addWidget(FilesList, 1);

    connect(FilesCombo->lineEdit(), &QLineEdit::returnPressed, this, [this] { setFolder(FilesCombo->currentText()); });
    connect(FilesCombo, &QComboBox::activated, this, [this](int index) { setFolder(FilesCombo->itemText(index)); });
    connect(btnUpDir, &QToolButton::clicked, this, &FileBrowserPane::upDir);
    connect(btnViewDesktop, &QToolButton::clicked, this, &FileBrowserPane::viewDesktop);
    connect(FilesList, &QListView::doubleClicked, this, [this](const QModelIndex &index) {
        // Double-clicking a file does nothing here.
        if (m_model->isDir(index))
            setFolder(m_model->filePath(index));
    });
    connect(FilesList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FileBrowserPane::selectionChanged);
}

QString FileBrowserPane::folder() const
{
    return m_model->rootPath();
}

void FileBrowserPane::setFolder(const QString &folder)
{
    const QString path = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    // A path that is not an existing folder leaves the list and the combo unchanged.
    if (!QFileInfo(path).isDir())
        return;
    FilesList->setRootIndex(m_model->setRootPath(path));
    // The combo lists the folder and the folders above it, the shown folder chosen.
    FilesCombo->clear();
    // Example: /home/u/docs lists "/home/u/docs", "/home/u", "/home" and "/" in native separators,
    // the failing cdUp at the root ending the loop.
    for (QDir dir(path);;) {
        FilesCombo->addItem(QDir::toNativeSeparators(dir.absolutePath()));
        if (!dir.cdUp())
            break;
    }
    FilesCombo->setCurrentIndex(0);
}

void FileBrowserPane::upDir()
{
    // Emitted before moving, even at the root, where the folder then stays the same.
    emit upDirClicked();
    QDir dir(folder());
    if (dir.cdUp())
        setFolder(dir.absolutePath());
}

void FileBrowserPane::viewDesktop()
{
    setFolder(XRFiles::GetDesktopFolder());
}

QString FileBrowserPane::selectedFile() const
{
    const QModelIndexList selected = FilesList->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return {};
    const QFileInfo info(m_model->filePath(selected.first()));
    // Folders, .lnk shortcuts and anything that is not a regular file give an empty result; only
    // the first selected index counts.
    if (info.isDir() || info.suffix().compare(QLatin1String("lnk"), Qt::CaseInsensitive) == 0 || !info.isFile())
        return {};
    return info.absoluteFilePath();
}
