// The file commands (20100-20127).
#include "workspace/shell/MainWindow.h"

#include "common/GeneralUtils.h"
#include "platform/AppPaths.h"
#include "platform/PromptService.h"
#include "workspace/documents/DocumentFileDialogs.h"
#include "workspace/documents/DocumentHandOvers.h"
#include "workspace/documents/DocumentSaving.h"
#include "workspace/documents/DocumentText.h"
#include "workspace/documents/Documents.h"
#include "workspace/documents/EditorSettings.h"
#include "workspace/documents/dialogs/SaveSnippetForm.h"
#include "commands/CommandAvailability.h"

namespace {

// The file dialog in the templates folder; the chosen file, or empty when cancelled.
QString chooseTemplateFile(FileDialogRequest::Kind kind, const QString &filter, QWidget *parent)
{
    // Starts in the Templates folder under ProgramFolder. Only the first chosen file is returned,
    // and a cancelled dialog gives an empty list, which becomes an empty string.
    FileDialogRequest request;
    request.kind = kind;
    request.folder = ProgramFolder + QStringLiteral("Templates/");
    request.filter = filter;
    request.parent = parent;
    const QStringList chosen = RunFileDialog(request);
    return chosen.isEmpty() ? QString() : chosen.first();
}

} // namespace

// The editor is focused before any command runs. The pairs 20100/20118 and 20104/20119 each share
// one action, and -1 selects the active document.
void TfrmVHEditor::DoFileCommand(int number, const QString &caption)
{
    FocusEditor();
    switch (number) {
    case 20100:
    case 20118: DocumentNewFromDialog(); break;
    case 20101: close(); break;
    case 20102: DocumentClose(-1); break;
    case 20103: DocumentBrowseToOpen(); break;
    case 20104:
    case 20119: DocumentSave(-1); break;
    case 20105: DocumentSaveAs(-1); break;
    case 20106: DocumentSaveAll(); break;
    case 20107: PrintActivePage(); break;
    case 20108: PageSetupActivePage(); break;
    case 20109: PrintPreviewActivePage(); break;
    // A recent file: its caption is its full name, with "&" doubled for the menu.
    case 20110: DocumentOpen(QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&")), dkNormal); break;
    case 20111: DocumentCloseAll(); break;
    case 20112: DocumentNewQuickStart(); break;
    // The last argument is 1 only when Settings exists and DefaultToXHTML is set. A null Settings
    // gives 0.
    case 20113: DocumentNew(true, true, {}, {}, {}, Settings && Settings->DefaultToXHTML ? 1 : 0); break;
    case 20115: SaveSelectionAsSnippet(); break;
    case 20116: OpenFromWeb(); break;
    case 20117: ShowServerConfiguration(); break;
    case 20121: NewFromTemplate(); break;
    case 20122: SaveAsTemplate(); break;
    // This closes the tab at FMenuTabIndex instead of the active one.
    case 20125: DocumentClose(FMenuTabIndex); break;
    // CreateSiteMap is called with an empty string.
    case 20127: CreateSiteMap(QString()); break;
    default: break;
    }
}

// Opens the chosen file with dkTemplate. A cancelled dialog returns an empty name and nothing
// opens.
void TfrmVHEditor::NewFromTemplate()
{
    const QString fileName = chooseTemplateFile(FileDialogRequest::Open, QStringLiteral("All Files (*.*)|*.*"), this);
    if (!fileName.isEmpty())
        DocumentOpen(fileName, dkTemplate);
}

void TfrmVHEditor::SaveAsTemplate()
{
    // Each filter is a description and a pattern separated by "|", and the pairs follow one
    // another, here "All Files" and then "HTML Files".
    const QString fileName = chooseTemplateFile(
        FileDialogRequest::Save, QStringLiteral("All Files (*.*)|*.*|HTML Files (*.htm;*.html)|*.htm;*.html"), this);
    if (fileName.isEmpty())
        return;
    // The document keeps its own name and state.
    QString error;
    // DocumentGetText supplies the whole text of the document. On failure the error text filled in
    // by WriteFileText is shown.
    if (!GeneralUtils::WriteFileText(DocumentGetText(), fileName, &error))
        ShowMessage(error);
}

// Printing, pages from the web and server profiles come later.
void TfrmVHEditor::PrintActivePage()
{
    // The print, preview and page setup commands only report their own command number as not
    // available yet.
    ShowNotAvailableYet(20107);
}

void TfrmVHEditor::PrintPreviewActivePage()
{
    ShowNotAvailableYet(20109);
}

void TfrmVHEditor::PageSetupActivePage()
{
    ShowNotAvailableYet(20108);
}

void TfrmVHEditor::SaveSelectionAsSnippet()
{
    QString fileName;
    // ExecuteSaveSnippet receives the selected text. The snippet list is reloaded only when it
    // returns true; fileName is not read afterwards.
    if (ExecuteSaveSnippet(GetSelectedText(), fileName))
        ReloadSnippets();
}

void TfrmVHEditor::OpenFromWeb()
{
    // Reports command 20116 as not available yet.
    ShowNotAvailableYet(20116);
}

void TfrmVHEditor::ShowServerConfiguration()
{
    ShowNotAvailableYet(20117);
}
