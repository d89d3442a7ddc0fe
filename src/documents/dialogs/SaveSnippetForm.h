#pragma once
// "Save Snippet": asks for the name of a snippet file in the snippets folder and saves the text there.
#include "platform/DialogBase.h"

#include <QByteArray>

class QLineEdit;
class QListView;
class QFileSystemModel;

// The folder of the user's snippets: UserFolder + "snippets/".
QString SnippetsFolder();

namespace SnippetFiles {
// Folder + name, with ".snp" appended unless the name already ends in exactly ".snp".
QString SnippetPath(const QString &folder, const QString &name);
// The warning shown for a name holding characters file names may not hold.
QString InvalidNameMessage();
// The warning shown for a name that leaves the file nameless ("", blanks, ".snp").
QString EmptyNameMessage();
bool HasEmptyName(const QString &name);
// The question asked before an existing snippet is replaced.
QString OverwriteQuestion(const QString &typedName);
} // namespace SnippetFiles

class TfrmSaveSnippet : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmSaveSnippet(QWidget *parent = nullptr);

    QListView *FilesList;
    QLineEdit *txtFileName;
    // The chosen path; empty until OK is accepted.
    QString result() const { return m_result; }
    QString folder() const { return m_folder; }

protected:
    bool acceptInput() override;

private:
    QFileSystemModel *m_files;
    QString m_folder;
    QString m_result;
};

// Shows the dialog; on OK the text is written to the chosen file. FileName gets the chosen path
// (empty when cancelled). True when the snippet was saved.
bool ExecuteSaveSnippet(const QByteArray &text, QString &fileName);
