#pragma once
// "Create New Project": asks for a project's name, its folder and the kinds of file to list, and
// writes the project file (NewProject.h) into that folder.
#include "documents/sidepanel/NewProject.h"
#include "platform/DialogBase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class TkxFlatBtn;

class TfrmNewProject : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmNewProject(QWidget *parent = nullptr);

    QLineEdit *txtProjectName;
    QLineEdit *txtProjectLocation;
    TkxFlatBtn *btnBrowseLocation;
    QCheckBox *chkSubDirs;
    QComboBox *cboFileTypes;

    NewProjectOptions options() const;
    // Set once the file was written.
    QString projectFile() const { return m_projectFile; }
    QString projectName() const { return m_projectName; }

protected:
    bool acceptInput() override;

private:
    void updateOk();
    bool ensureFolder(const QString &folder);

    QString m_projectFile;
    QString m_projectName;
};

// Shows the dialog; on OK (the file written) ProjectFile and ProjectName get its path and the
// project's name. True exactly then.
bool ExecuteNewProject(QString &projectFile, QString &projectName);
