/*
 * Builds the "Find in" group: three radio options, the folder line with its browse button, Include
 * subfolders and the editable file-type list. Only the folder option enables the folder controls,
 * and each switch to another option emits ScopeChanged. Scope packs what is shown into a
 * FolderScope for ExtendedSearch, with the file types exactly as typed or chosen.
 */
#include "shell/findreplace/FindWhereGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

FindWhereGroup::FindWhereGroup(bool hasDocuments, const QString &startFolder, const QString &browseTitle,
                               QWidget *parent)
    : QGroupBox(QStringLiteral("Find &in:"), parent)
{
    optCurrentDoc = new QRadioButton(QStringLiteral("Current Document"));
    optAllOpen = new QRadioButton(QStringLiteral("All Open Documents"));
    optInFolder = new QRadioButton(QStringLiteral("Look In Folder"));
    txtFolder = new QLineEdit(startFolder);
    btnBrowse = new QPushButton(QStringLiteral("..."));
    // The text width plus 24 pixels keeps the "..." button narrow beside the folder line.
    btnBrowse->setMaximumWidth(btnBrowse->fontMetrics().horizontalAdvance(btnBrowse->text()) + 24);
    chkSubfolders = new QCheckBox(QStringLiteral("&Include subfolders"));
    lblFileTypes = new QLabel(QStringLiteral("&File Types (separate file types with semi-colons):"));
    cboFileTypes = new QComboBox;
    cboFileTypes->setEditable(true);
    cboFileTypes->addItems({QStringLiteral("*.*"), QStringLiteral("*.htm;*.html"),
                            QStringLiteral("*.asp;*.css;*.shtml;*.phtml"), QStringLiteral("*.txt;*.pl;*.cgi;*.snp")});
    // Starts on "*.htm;*.html", the same types a default FolderScope has.
    cboFileTypes->setCurrentIndex(1);
    lblFileTypes->setBuddy(cboFileTypes);

    auto *layout = new QGridLayout(this);
    layout->addWidget(optCurrentDoc, 0, 0, 1, 2);
    layout->addWidget(optAllOpen, 1, 0, 1, 2);
    layout->addWidget(optInFolder, 2, 0, 1, 2);
    layout->addWidget(txtFolder, 3, 0);
    layout->addWidget(btnBrowse, 3, 1);
    layout->addWidget(chkSubfolders, 4, 0, 1, 2);
    layout->addWidget(lblFileTypes, 5, 0, 1, 2);
    layout->addWidget(cboFileTypes, 6, 0, 1, 2);

    // Checked before the toggled connections exist, so building the group emits no ScopeChanged;
    // UpdateFolderControls is called by hand instead.
    if (hasDocuments) {
        optCurrentDoc->setChecked(true);
    } else {
        optInFolder->setChecked(true);
        optCurrentDoc->setEnabled(false);
        optAllOpen->setEnabled(false);
    }
    UpdateFolderControls();

    for (QRadioButton *option : {optCurrentDoc, optAllOpen, optInFolder})
        connect(option, &QRadioButton::toggled, this, [this](bool checked) {
            // toggled fires for the option being left as well as the one chosen; acting only on
            // the chosen one emits ScopeChanged once per switch.
            if (!checked)
                return;
            UpdateFolderControls();
            emit ScopeChanged();
        });
    connect(btnBrowse, &QPushButton::clicked, this, [this, browseTitle] {
        // If the folder line is not an existing directory, the dialog opens at its default place.
        // Cancelling returns an empty path and leaves the line as it was.
        const QString start = QFileInfo(txtFolder->text()).isDir() ? txtFolder->text() : QString();
        const QString chosen = QFileDialog::getExistingDirectory(this, browseTitle, start);
        if (!chosen.isEmpty())
            txtFolder->setText(QDir::toNativeSeparators(chosen));
    });
}

bool FindWhereGroup::InFolder() const
{
    return optInFolder->isChecked();
}

ExtendedSearch::FolderScope FindWhereGroup::Scope() const
{
    // The folder text goes in untrimmed; RunSearch checks that it is a directory.
    return {txtFolder->text(), chkSubfolders->isChecked(), cboFileTypes->currentText()};
}

void FindWhereGroup::UpdateFolderControls()
{
    const bool inFolder = InFolder();
    for (QWidget *control :
         std::initializer_list<QWidget *>{txtFolder, btnBrowse, chkSubfolders, lblFileTypes, cboFileTypes})
        control->setEnabled(inFolder);
}
