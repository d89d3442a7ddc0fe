/*
 * Builds the file names of snippets in the user's snippets folder, checks a typed name, and runs
 * the Save Snippet dialog. The dialog lists the .snp files already in that folder, and picking one
 * puts its name in the box. On OK, acceptInput refuses empty or invalid names and asks before an
 * overwrite, then keeps the full path. ExecuteSaveSnippet writes the text to that path.
 */
#include "documents/dialogs/SaveSnippetForm.h"

#include "common/GeneralUtils.h"
#include "platform/AppPaths.h"
#include "platform/PromptService.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>

QString SnippetsFolder()
{
    return Globals().UserFolder + QStringLiteral("snippets/");
}

namespace SnippetFiles {

QString SnippetPath(const QString &folder, const QString &name)
{
    const QString path = GeneralUtils::AddTrailingBackslash(folder) + name;
    // The comparison is exact. "menu" gives "menu.snp" and "menu.snp" stays as it is, but
    // "menu.SNP" gives "menu.SNP.snp".
    if (GeneralUtils::ExtractFileExt(name) == QLatin1String(".snp"))
        return path;
    return path + QStringLiteral(".snp");
}

QString InvalidNameMessage()
{
    return QStringLiteral("The Filename specified contains invalid file characters.\n"
                          "Ensure the Filename does not contain the following characters:\n\n"
                          "\\ / : * ? \" < > |");
}

QString EmptyNameMessage()
{
    return QStringLiteral("Type a Filename for the snippet.");
}

bool HasEmptyName(const QString &name)
{
    // "" and ".snp" alike would make the nameless, hidden file ".snp".
    QString base = QFileInfo(SnippetPath(QStringLiteral("/"), name)).fileName();
    // SnippetPath always ends the name in ".snp", so dropping four characters leaves only what was
    // typed before it. For example, "x.snp" leaves "x", while ".snp" leaves "" and "   " leaves
    // blanks, which trimmed() turns into an empty string.
    base.chop(4);
    return base.trimmed().isEmpty();
}

QString OverwriteQuestion(const QString &typedName)
{
    return QStringLiteral("The file \"%1\" already exists.\n\nDo you wish to overwrite the file?").arg(typedName);
}

} // namespace SnippetFiles

TfrmSaveSnippet::TfrmSaveSnippet(QWidget *parent) : DialogBase(parent), m_folder(SnippetsFolder())
{
    setWindowTitle(QStringLiteral("Save Snippet"));
    setHelpTopic(QStringLiteral("savesnip.html"));
    // Creates the folder, and any missing parents, so the list has a root to show; a failure is
    // not reported here.
    QDir().mkpath(m_folder);

    auto *label = new QLabel(QStringLiteral("&Filename:"), this);
    auto *picture = new QLabel(this);
    picture->setPixmap(QPixmap(QStringLiteral(":/pictures/SNIPPETPICTURE")));
    m_files = new QFileSystemModel(this);
    // Lists files only, hidden ones included. Turning off name-filter disabling leaves out names
    // not matching *.snp instead of showing them greyed out.
    m_files->setFilter(QDir::Files | QDir::Hidden);
    m_files->setNameFilters({QStringLiteral("*.snp")});
    m_files->setNameFilterDisables(false);
    FilesList = new QListView(this);
    FilesList->setModel(m_files);
    FilesList->setRootIndex(m_files->setRootPath(m_folder));
    FilesList->setViewMode(QListView::ListMode);
    // Snippets can be dragged out of the list but nothing can be dropped into it.
    FilesList->setDragEnabled(true);
    FilesList->setDragDropMode(QAbstractItemView::DragOnly);
    txtFileName = new QLineEdit(this);
    label->setBuddy(txtFileName);

    connect(FilesList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                const QFileInfo info = m_files->fileInfo(current);
                // Only a valid index that is a file copies its name into the box; anything else
                // leaves the box as typed.
                if (current.isValid() && info.isFile())
                    txtFileName->setText(info.fileName());
            });

    auto *layout = new QGridLayout(this);
    layout->addWidget(picture, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(FilesList, 0, 1);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(label);
    nameRow->addWidget(txtFileName, 1);
    layout->addLayout(nameRow, 1, 1);
    layout->addLayout(createButtonRow(), 2, 0, 1, 2);
    resize(420, 300);
    // The name box takes the keys from the start: the list, given the focus first, would take its
    // first snippet as current once it is read and put that name in the box, ready for overwriting.
    txtFileName->setFocus();
}

bool TfrmSaveSnippet::acceptInput()
{
    const QString name = txtFileName->text();
    const bool empty = SnippetFiles::HasEmptyName(name);
    // The empty check comes first, so a blank name gets the "Type a Filename" message even if it
    // also holds invalid characters.
    if (empty || GeneralUtils::HasInvalidFileNameChars(name)) {
        ShowPrompt({.text = empty ? SnippetFiles::EmptyNameMessage() : SnippetFiles::InvalidNameMessage(),
                    .caption = QStringLiteral("Invalid Filename"),
                    .icon = PromptIcon::Warning,
                    .parent = this});
        return false;
    }
    const QString path = SnippetFiles::SnippetPath(m_folder, name);
    // An existing file is replaced only on an explicit Yes. Any other answer returns false with
    // m_result unchanged, so the typed name can be edited.
    if (QFileInfo::exists(path)
        && AskQuestion(SnippetFiles::OverwriteQuestion(name), QStringLiteral("Confirm Overwrite"),
                       PromptButton::Yes | PromptButton::No)
               != PromptButton::Yes)
        return false;
    m_result = path;
    return true;
}

bool ExecuteSaveSnippet(const QByteArray &text, QString &fileName)
{
    TfrmSaveSnippet dialog(ApplicationOwner());
    const bool ok = dialog.exec() == QDialog::Accepted;
    // Read even on Cancel, so the caller's fileName is set to an empty string then.
    fileName = dialog.result();
    if (!ok)
        return false;
    QString error;
    // On a write failure the error is shown and false is returned, although fileName already holds
    // the chosen path.
    if (!GeneralUtils::WriteFileText(text, fileName, &error)) {
        ShowPrompt({.text = error, .caption = QStringLiteral("Save Snippet"), .icon = PromptIcon::Error});
        return false;
    }
    return true;
}
