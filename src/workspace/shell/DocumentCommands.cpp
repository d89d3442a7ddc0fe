// The document commands (21001-21012).
#include "workspace/shell/MainWindow.h"

#include "platform/AppPaths.h"
#include "platform/PromptService.h"
#include "workspace/documents/DocumentText.h"
#include "workspace/documents/DocumentWorkspace.h"
#include "workspace/documents/Documents.h"
#include "workspace/documents/editor/SynMemo.h"
#include "commands/CommandAvailability.h"
#include "workspace/shell/ExtrasPanel.h"
#include "workspace/shell/XhtmlConversion.h"

#include <QApplication>

namespace {

// The number after the first "&" of a bookmark entry's caption ("Bookmark &3").
int bookmarkNumber(const QString &caption)
{
    // The command's caption carries the bookmark number after its "&": "Bookmark &3" gives amp 9,
    // mid(10) is "3", so 3.
    const qsizetype amp = caption.indexOf(QLatin1Char('&'));
    bool ok = false;
    const int n = caption.mid(amp + 1).trimmed().toInt(&ok);
    // The amp check matters because indexOf gives -1 when there is no "&", and mid(0) is then the
    // whole caption, so a caption such as "7" would otherwise parse as 7.
    return (amp >= 0 && ok) ? n : -1;
}

} // namespace

void TfrmVHEditor::DoDocumentCommand(int number, const QString &caption, const QString &description)
{
    // Every case works on SynEditor or the active document's record, so nothing runs while no
    // document is open.
    if (!HasOpenDocuments())
        return;
    switch (number) {
    case 21001: DocumentWeightCommand(); break;
    case 21002: DocumentDependenciesCommand(); break;
    case 21003: DocumentPropertiesCommand(); break;
    case 21007:
        // A result of -1 (no "&" or no number) and any number from 10 up fall outside 0 to
        // BookmarkCount - 1 and are ignored.
        if (const int n = bookmarkNumber(caption); n >= 0 && n < TSynMemo::BookmarkCount)
            SynEditor->ToggleBookmark(n);
        break;
    case 21008:
        // A bookmark that is not set leads nowhere.
        if (const int n = bookmarkNumber(caption); n >= 0 && n < TSynMemo::BookmarkCount && SynEditor->IsBookmarkSet(n))
            SynEditor->GotoBookmark(n);
        break;
    // A negative index clears all ten bookmarks at once.
    case 21009: SynEditor->ClearBookmark(-1); break;
    case 21010: {
        bool ok = false;
        // The file type index comes from the command's description text; a description that is not
        // a number changes nothing.
        const int fileType = description.toInt(&ok);
        TDocumentRec *record = GetDocumentRec(-1);
        if (ok && record) {
            // The record and the editor are set together so that the stored type and the active
            // highlighting stay the same.
            record->FileType = fileType;
            SynEditor->SetFileType(fileType);
        }
        break;
    }
    case 21011: ConvertToXHTML(); break;
    case 21012: ValidateDocument(); break;
    default: break;
    }
}

void TfrmVHEditor::ConvertToXHTML()
{
    // Output from any earlier conversion is cleared first, so the panel shows only this run.
    pnlExtras->ClearConversion();
    ShowExtrasPanel(TExtrasPanel::ConversionOutputPage);
    if (const TDocumentRec *record = GetDocumentRec(-1))
        FConvertedFile = record->FileName;

    const QString optionFile = ProgramFolder + QStringLiteral("XHTML.tdy");
    const XhtmlConversionResult result = ConvertToXhtml(DocumentGetText(), optionFile);
    // A missing option file is reported, but the result's messages, text and outcome are still
    // used below.
    if (!result.optionFileFound)
        ShowMessage(QStringLiteral("Cannot find configuration file: \n\n") + optionFile);
    // Messages are listed whether or not the conversion succeeded; on failure they are the only
    // output.
    for (const TidyMessageRow &message : result.messages)
        pnlExtras->AddConversionMessage(message);

    if (!result.converted) {
        // Tidy writes nothing for a page with errors: the page stays as it is and the errors
        // are listed.
        ShowExtrasPanel(TExtrasPanel::MessagesPage);
        PromptRequest request;
        request.text = QStringLiteral("The document could not be converted to XHTML.\n\n"
                                      "The errors that stopped the conversion are listed on the Messages tab below.");
        request.caption = QStringLiteral("Conversion Failed");
        request.icon = PromptIcon::Warning;
        request.parent = this;
        ShowPrompt(request);
        return;
    }
    pnlExtras->SetConversionOutput(result.text);
    const PromptButton answer = AskQuestion(
        QStringLiteral("XHTML Conversion complete.  Would you like to replace the current source code with the "
                       "converted source code?"),
        QStringLiteral("Copy Code?"), PromptButton::Yes | PromptButton::No);
    if (answer == PromptButton::Yes) {
        // Replacing the code ends the command here, with no completion prompt.
        CopyConversionToEditor();
        return;
    }
    PromptRequest request;
    request.text = QStringLiteral("Your converted XHTML code is on the Conversion Output tab below.");
    request.caption = QStringLiteral("Conversion Complete");
    request.icon = PromptIcon::Information;
    request.parent = this;
    ShowPrompt(request);
}

void TfrmVHEditor::CopyConversionToEditor()
{
    // An empty conversion output returns early, so it can never wipe the document.
    if (!HasOpenDocuments() || pnlExtras->ConversionOutput().isEmpty())
        return;
    // The select-all and replace run inside one edit group, so a single undo brings back the old
    // source.
    SynEditor->BeginEditGroup();
    SynEditor->SelectAll();
    SynEditor->SetSelText(pnlExtras->ConversionOutput());
    SynEditor->EndEditGroup();
    // Start 1 is the first character in the memo's 1-based positions; with length 0 the caret sits
    // at the top with nothing selected.
    SynEditor->SetSelStart(1);
    SynEditor->SetSelLength(0);
    UpdateEditStates();
}

// The reports, page properties and markup validation come later.
void TfrmVHEditor::DocumentWeightCommand()
{
    ShowNotAvailableYet(21001);
}

void TfrmVHEditor::DocumentDependenciesCommand()
{
    ShowNotAvailableYet(21002);
}

void TfrmVHEditor::DocumentPropertiesCommand()
{
    ShowNotAvailableYet(21003);
}

void TfrmVHEditor::ValidateDocument()
{
    ShowNotAvailableYet(21012);
}
