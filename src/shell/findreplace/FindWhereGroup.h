#pragma once
// "Find in:" of the find dialogs: the current document, every open document or the files of a
// folder (with subfolders and file types). Without open documents only the folder can be chosen.
#include "shell/findreplace/ExtendedSearch.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FindWhereGroup : public QGroupBox
{
    Q_OBJECT

public:
    // BrowseTitle: the caption of the folder dialog behind the browse button.
    FindWhereGroup(bool hasDocuments, const QString &startFolder, const QString &browseTitle,
                   QWidget *parent = nullptr);

    QRadioButton *optCurrentDoc = nullptr;
    QRadioButton *optAllOpen = nullptr;
    QRadioButton *optInFolder = nullptr;
    QLineEdit *txtFolder = nullptr;
    QPushButton *btnBrowse = nullptr;
    QCheckBox *chkSubfolders = nullptr;
    QLabel *lblFileTypes = nullptr;
    QComboBox *cboFileTypes = nullptr;

    bool InFolder() const;
    ExtendedSearch::FolderScope Scope() const;

signals:
    // Another scope was chosen.
    void ScopeChanged();

private:
    void UpdateFolderControls();
};
