#pragma once
// Work the document routines hand to parts of the program that sit above them (the New dialog,
// the Quick Start wizard, New From Template, the site-map tool), through one small interface
// that the main window implements and installs. Without one, or for what it does not override,
// the hand-over does nothing and reports "cancelled".
#include <QByteArray>
#include <QString>

// The New dialog's answer.
enum class NewDocumentChoice { Cancel = 0, QuickStart = 1, BlankPage = 2, FromTemplate = 3 };

class DocumentHandOvers
{
public:
    virtual ~DocumentHandOvers() = default;

    virtual NewDocumentChoice ExecuteNewDocumentDialog() { return NewDocumentChoice::Cancel; }
    // The Quick Start wizard: true with the page text and whether to open it with the preview.
    virtual bool ExecuteQuickStart(QByteArray & /*pageText*/, bool & /*openWithPreview*/) { return false; }
    // New From Template (the File command).
    virtual void ExecuteNewFromTemplate() {}
    // Opens the site-map tool with a site-map profile file.
    virtual void CreateSiteMap(const QString & /*profileFile*/) {}
};

// Installs the hand-overs; null puts the plain behaviour back. The caller keeps ownership.
void SetDocumentHandOvers(DocumentHandOvers *handOvers);

// What the document routines call.
NewDocumentChoice ExecuteNewDocumentDialog();
bool ExecuteQuickStart(QByteArray &pageText, bool &openWithPreview);
void ExecuteNewFromTemplate();
void CreateSiteMap(const QString &profileFile);
