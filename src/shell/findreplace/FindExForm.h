#pragma once
// The Extended Find dialog: a text looked for in the current document, in every open document or
// in the files of a folder. It hands back the hits ("label?position"); showing them is the
// caller's. The search itself is ExtendedSearch; the dialog only gathers its options, runs it with
// a Stop button that acts between files, and says when nothing was found.
#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class FindWhereGroup;
class FolderRunProgress;

// A document as the document scopes search it: its label in the hits and its text.
struct FindExDocument {
    QString label;
    QString text;
};

class TfrmFindEx : public QDialog
{
public:
    // Documents: the active document alone (false) or every open document in tab order (true);
    // empty when none is open.
    using DocumentSource = std::function<QList<FindExDocument>(bool allOpen)>;

    TfrmFindEx(bool hasDocuments, const QString &startFolder, DocumentSource documents, QWidget *parent = nullptr);

    QPlainTextEdit *txtFindText = nullptr;
    FindWhereGroup *grpFindWhere = nullptr;
    // The controls of grpFindWhere, named as the dialog knows them.
    QRadioButton *optCurrentDoc = nullptr;
    QRadioButton *optAllOpen = nullptr;
    QRadioButton *optInFolder = nullptr;
    QLineEdit *txtFolder = nullptr;
    QPushButton *btnBrowse = nullptr;
    QCheckBox *chkSubfolders = nullptr;
    QLabel *lblFileTypes = nullptr;
    QComboBox *cboFileTypes = nullptr;
    QCheckBox *chkMatchCase = nullptr;
    FolderRunProgress *progress = nullptr; // folder runs: the file, files done, Stop
    QPushButton *btnFind = nullptr;
    QPushButton *btnStop = nullptr;
    QPushButton *btnCancel = nullptr;

    // The hits of the last search; the dialog closes with Accepted only when there are some.
    const QStringList &Results() const { return FResults; }
    // Runs as every search starts (the searching sound).
    std::function<void()> OnSearchStarting;
    void RunSearch();

private:
    void SetSearching(bool searching);

    DocumentSource FDocuments;
    QStringList FResults;
};
