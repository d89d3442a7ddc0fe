// The view commands (20301-20315).
#include "workspace/shell/MainWindow.h"

#include "workspace/documents/DocumentRec.h"
#include "workspace/documents/Documents.h"
#include "workspace/documents/EditorSettings.h"
#include "workspace/documents/editor/SynMemo.h"
#include "commands/CommandAvailability.h"
#include "workspace/shell/ExtrasPanel.h"
#include "workspace/visual/PreviewTest.h"

void TfrmVHEditor::DoViewCommand(int number)
{
    switch (number) {
    case 20301:
    case 20302:
    case 20303:
    case 20304:
    case 20305:
    case 20306:
    case 20307:
    case 20308:
    case 20311: ShowSidePanelTab(number); break;
    case 20310: ShowExtrasPanel(TExtrasPanel::SearchResultsPage); break;
    case 20312: ToggleSplitPreview(); break;
    case 20313: SynEditor->ToggleGutter(); break;
    case 20314: SynEditor->ToggleWordWrap(); break;
    case 20315:
        if (Settings) {
            Settings->LineNumbers = !Settings->LineNumbers;
            SynEditor->SetLineNumbers(Settings->LineNumbers);
        }
        break;
    default: break;
    }
}

// The side panel comes later.
void TfrmVHEditor::ShowSidePanelTab(int number)
{
    ShowNotAvailableYet(number);
}

// Hides the split-screen preview when it shows; otherwise shows it at the document's own height
// when the document may be previewed (CanPreview tells the user why not), and refreshes it.
void TfrmVHEditor::ToggleSplitPreview()
{
    TDocumentRec *record = GetDocumentRec(-1);
    if (!record)
        return;
    if (PreviewVisible()) {
        ShowSplitPreview(false, 0);
        record->PreviewVisible = false;
        return;
    }
    if (!CanPreview(record->FileName, true))
        return;
    ShowSplitPreview(true, record->PreviewHeight);
    record->PreviewVisible = PreviewVisible();
}
