// What the main window gives the Tools, visual-editor and preview commands.
#include "shell/MainWindow.h"

#include "shell/bars/CommandBars.h"
#include "visual/PreviewBrowser.h"

#include <QAction>
#include <QTabWidget>

// The result is null unless the Visual page is the one shown.
TVisualEditor *TfrmVHEditor::ShownVisualEditor() const
{
    return pcEditor->currentIndex() == WorkspaceHost::VisualPage ? VisualEditor : nullptr;
}

TPageView *TfrmVHEditor::PreviewPageBrowser() const
{
    return ewbPreview;
}

// The result is false both when no action is bound to the number and when the bound action is
// unchecked.
bool TfrmVHEditor::CommandChecked(int number) const
{
    const QAction *item = m_bars->ActionOfCommand(number);
    return item && item->isChecked();
}

void TfrmVHEditor::ResetToolbars()
{
    // m_defaultBarLayout is a state saved for restoreState, which puts the toolbars back as they
    // were stored.
    restoreState(m_defaultBarLayout);
}

QList<QToolBar *> TfrmVHEditor::ToolBars() const
{
    return m_bars->ToolBars();
}
