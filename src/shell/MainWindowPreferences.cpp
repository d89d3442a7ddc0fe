// What the main window does around the Preferences dialog and the printing of its browser pages.
#include "shell/MainWindow.h"

#include "common/IniUnit.h"
#include "documents/DocumentRec.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/EditorSettings.h"
#include "documents/editor/SynMemo.h"
#include "platform/GifResource.h"
#include "platform/StartupGlobals.h"
#include "shell/sidepanel/SidePanel.h"
#include "visual/HelpPage.h"
#include "visual/PreviewBrowser.h"
#include "visual/VisualEditor.h"

#include <QLabel>
#include <QTabWidget>

// The visual page first brings in the whole page and then gives its view. The result is null on
// the code page or when the visual editor or help panel is missing.
TPageView *TfrmVHEditor::PageBrowserToPrint() const
{
    switch (pcEditor->currentIndex()) {
    case WorkspaceHost::VisualPage:
        if (!VisualEditor)
            return nullptr;
        VisualEditor->BringInWholePage();
        return VisualEditor->View();
    case WorkspaceHost::PreviewPage: return ewbPreview;
    case WorkspaceHost::HelpPage: return pnlHelp ? pnlHelp->Browser() : nullptr;
    default: return nullptr;
    }
}

void TfrmVHEditor::ApplyPreferences(bool accepted)
{
    // Word wrap is read before the steps below and set back at the end, so the editor keeps the
    // wrap it had whatever those steps do to it.
    const bool wordWrap = SynEditor->WordWrap();
    // The background image is loaded again only when the dialog was accepted.
    if (accepted)
        GeneralUtils::LoadGIFResource(GeneralUtils::MainWindowBackground(), imgBKG);
    pnlSidePanel->AfterPreferences(accepted);
    // With no Settings object, both tabs count as shown.
    const bool noVisualTab = Settings && Settings->NoVisualTab;
    const bool previewHidden = Settings && Settings->PreviewTabHidden;
    // A page whose tab goes away is left for the code editor first.
    if (noVisualTab && m_workspace->FEditorView == EditorView::Visual)
        SetEditorPage(WorkspaceHost::CodePage);
    // While the Visual tab is off, RememberDocMode in the General section is written as 1 each
    // time preferences are applied.
    if (noVisualTab)
        Ini_Unit::IniWriteInteger(Globals().IniPath, QStringLiteral("General"), QStringLiteral("RememberDocMode"), 1);
    pcEditor->setTabVisible(WorkspaceHost::VisualPage, !noVisualTab);
    // Unlike the Visual tab, the Preview page is left only while documents are open.
    if (HasOpenDocuments() && previewHidden && pcEditor->currentIndex() == WorkspaceHost::PreviewPage)
        SetEditorPage(WorkspaceHost::CodePage);
    pcEditor->setTabVisible(WorkspaceHost::PreviewPage, !previewHidden);
    // The dialog may have changed the parser files.
    if (const TDocumentRec *record = m_workspace->Record(-1))
        SynEditor->SetFileType(record->FileType);
    SynEditor->SetWordWrap(wordWrap);
}
