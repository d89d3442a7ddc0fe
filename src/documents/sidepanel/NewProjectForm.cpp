/*
 * The Create New Project dialog: the constructor lays out the name, location, sub-folder and
 * file-type fields and keeps OK enabled only while the name and the location hold more than
 * blanks. On OK, acceptInput makes sure the folder exists, asks before replacing an existing
 * project file, then searches the folder and writes the file, keeping its path and name only on
 * success. ExecuteNewProject shows the dialog and copies those two values out to its caller.
 */
#include "documents/sidepanel/NewProjectForm.h"

#include "common/GeneralUtils.h"
#include "platform/FlatButton.h"
#include "platform/PromptService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmNewProject::TfrmNewProject(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Create New Project"));
    setHelpTopic(QStringLiteral("newproject.html"));

    txtProjectName = new QLineEdit(this);
    txtProjectLocation = new QLineEdit(this);
    btnBrowseLocation = CreateBrowseButton(this);
    btnBrowseLocation->setToolTip(QStringLiteral("Browse For Folder"));
    chkSubDirs = new QCheckBox(QStringLiteral("&Search Sub Directories when Adding Files"), this);
    // Checked at start, in step with the searchSubDirs default in NewProjectOptions.
    chkSubDirs->setChecked(true);
    cboFileTypes = new QComboBox(this);
    // The box is editable, and options() reads currentText, so a list of patterns typed here is
    // used as it stands.
    cboFileTypes->setEditable(true);
    cboFileTypes->addItems(NewProjectFileTypeLists());
    cboFileTypes->setCurrentIndex(0);
    cboFileTypes->lineEdit()->setCursorPosition(0); // the list's start in view
    cboFileTypes->setMinimumContentsLength(40);
    // The width follows the 40-character minimum rather than the very long first list, which would
    // otherwise stretch the dialog.
    cboFileTypes->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    auto *nameLabel = new QLabel(QStringLiteral("Project &Name:"), this);
    nameLabel->setBuddy(txtProjectName);
    auto *locationLabel = new QLabel(QStringLiteral("Project &Location:"), this);
    locationLabel->setBuddy(txtProjectLocation);
    auto *typesLabel = new QLabel(QStringLiteral("File Types to Add:"), this);
    typesLabel->setBuddy(cboFileTypes);

    auto *grid = new QGridLayout(this);
    grid->addWidget(nameLabel, 0, 0);
    // The name field and the type box span columns 1 and 2, while the location field keeps to
    // column 1 so the browse button can sit in column 2.
    grid->addWidget(txtProjectName, 0, 1, 1, 2);
    grid->addWidget(locationLabel, 1, 0);
    grid->addWidget(txtProjectLocation, 1, 1);
    grid->addWidget(btnBrowseLocation, 1, 2);
    grid->addWidget(chkSubDirs, 2, 1, 1, 2);
    grid->addWidget(typesLabel, 3, 0);
    grid->addWidget(cboFileTypes, 3, 1, 1, 2);
    grid->addLayout(createButtonRow(), 4, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    connect(txtProjectName, &QLineEdit::textChanged, this, &TfrmNewProject::updateOk);
    connect(txtProjectLocation, &QLineEdit::textChanged, this, &TfrmNewProject::updateOk);
    // Browsing starts at the typed location; a cancelled browse returns an empty string, which
    // leaves the field unchanged.
    connect(btnBrowseLocation, &QAbstractButton::clicked, this, [this] {
        const QString folder = BrowseForFolder(this, QStringLiteral("Select a Folder for the project"),
                                               txtProjectLocation->text());
        if (!folder.isEmpty())
            txtProjectLocation->setText(folder);
    });
    // Run once here because textChanged fires only on later edits; this starts OK disabled while
    // both fields are empty.
    updateOk();
    setFixedSize(sizeHint());
}

NewProjectOptions TfrmNewProject::options() const
{
    return NewProjectOptions{txtProjectName->text(), txtProjectLocation->text(), chkSubDirs->isChecked(),
                             cboFileTypes->currentText()};
}

void TfrmNewProject::updateOk()
{
    // Trimming keeps OK disabled for a name or location of blanks only, yet options() still hands
    // on the untrimmed text.
    okButton()->setEnabled(!txtProjectName->text().trimmed().isEmpty()
                           && !txtProjectLocation->text().trimmed().isEmpty());
}

bool TfrmNewProject::ensureFolder(const QString &folder)
{
    // Only an existing directory passes straight through; a path naming a file is not a directory,
    // so the user is asked to create it there, mkpath fails and the warning below is shown.
    if (QFileInfo(folder).isDir())
        return true;
    const QString question = QStringLiteral("The following directory does not exist:\r\n\r\n") + folder
                             + QStringLiteral("\r\n\r\nWould you like to create this directory?");
    // No and Cancel both refuse the input, so nothing is created or written.
    if (AskQuestion(question, QStringLiteral("Directory Not Found"),
                    PromptButton::Yes | PromptButton::No | PromptButton::Cancel)
        != PromptButton::Yes)
        return false;
    // The result of mkpath is not used; success is judged by checking the folder again afterwards.
    QDir().mkpath(folder);
    if (QFileInfo(folder).isDir())
        return true;
    ShowPrompt({.text = QStringLiteral(
                    "The directory was not created. Please check the directory name for invalid characters."),
                .caption = QStringLiteral("Cannot Create Directory"),
                .icon = PromptIcon::Warning,
                .parent = this});
    return false;
}

bool TfrmNewProject::acceptInput()
{
    const NewProjectOptions chosen = options();
    // The folder is settled first, so the replace question and the write happen only once the
    // folder exists.
    if (!ensureFolder(chosen.location))
        return false;
    const QString path = NewProjectFilePath(chosen);
    // The && asks only when the file exists, and any answer but Yes stops before the folder is
    // searched.
    if (QFileInfo::exists(path)
        && AskQuestion(QStringLiteral("The following file already exists:\r\n") + path
                           + QStringLiteral("\r\nDo you wish to replace it?"),
                       QStringLiteral("Confirm Replace"), PromptButton::Yes | PromptButton::No)
               != PromptButton::Yes)
        return false;
    QString error;
    // The folder is searched only after both questions were answered, and a failed write shows the
    // error text from WriteFileText.
    if (!GeneralUtils::WriteFileText(BuildNewProjectFile(chosen, FindProjectFiles(chosen)), path, &error)) {
        ShowPrompt({.text = error,
                    .caption = QStringLiteral("Create New Project"),
                    .icon = PromptIcon::Error,
                    .parent = this});
        return false;
    }
    // Set only after a successful write, so on every failure path projectFile() and projectName()
    // stay empty.
    m_projectFile = path;
    // This is the cleaned name, the same text the file's first line holds.
    m_projectName = NewProjectName(chosen.name);
    return true;
}

bool ExecuteNewProject(QString &projectFile, QString &projectName)
{
    // The first callback sets nothing up; the second copies the written file's path and the
    // cleaned project name into the caller's strings.
    return ExecuteDialog<TfrmNewProject>([](TfrmNewProject &) {},
                                         [&](TfrmNewProject &d) {
                                             projectFile = d.projectFile();
                                             projectName = d.projectName();
                                         });
}
