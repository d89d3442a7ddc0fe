// The browsers of the main window: the Preview page, the Help page and the split-screen preview
// below the code editor, which follows the active document's text.
#include "shell/MainWindow.h"

#include "documents/DocumentWorkspace.h"
#include "documents/editor/SynMemo.h"
#include "visual/HelpPage.h"
#include "visual/PreviewBrowser.h"
#include "visual/PreviewTest.h"
#include "visual/SplitPreview.h"

#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Puts the content in a vertical layout with no margins, so it fills the whole page, and hands the
// content back to the caller.
QWidget *fillPage(QWidget *page, QWidget *content)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return content;
}

} // namespace

void TfrmVHEditor::CreateBrowsers()
{
    // Each browser starts the web engine's processes, so it is made when first needed.
    if (ewbPreview)
        return;
    ewbPreview = new TPreviewBrowser(tsEditPreview);
    ewbPreview->setObjectName(QStringLiteral("ewbPreview"));
    fillPage(tsEditPreview, ewbPreview);
    // The browser's status text goes to the main status label, but only while that label exists.
    connect(ewbPreview, &TPreviewBrowser::StatusTextChanged, this, [this](const QString &text) {
        if (pnlStatusMain)
            pnlStatusMain->setText(text);
    });
    m_pages.preview = ewbPreview;

    pnlHelp = new THelpPage(tsEditHelp);
    pnlHelp->setObjectName(QStringLiteral("pnlHelp"));
    fillPage(tsEditHelp, pnlHelp);
    m_pages.help = pnlHelp;

    // The split preview goes into the splitter that holds the code editor, so SynEditor's parent
    // must be a QSplitter. It stays hidden until ShowSplitPreview shows it. From then on, every
    // text change of the active document asks it for a refresh.
    auto *splEditor = qobject_cast<QSplitter *>(SynEditor->parentWidget());
    pnlIEHoster = new TSplitPreview(splEditor);
    pnlIEHoster->setObjectName(QStringLiteral("pnlIEHoster"));
    splEditor->addWidget(pnlIEHoster);
    pnlIEHoster->hide();
    connect(m_workspace.get(), &DocumentWorkspace::DocumentTextChanged, pnlIEHoster, &TSplitPreview::ScheduleRefresh);
}

int TfrmVHEditor::PreviewHeight() const
{
    // Reports 0 until the browsers exist.
    return pnlIEHoster ? pnlIEHoster->height() : 0;
}

bool TfrmVHEditor::PreviewVisible() const
{
    return pnlIEHoster && !pnlIEHoster->isHidden();
}

void TfrmVHEditor::ShowSplitPreview(bool visible, int height)
{
    // Hiding a preview that was never made returns at once, so the web engine is not started just
    // to hide it.
    if (!visible && !pnlIEHoster)
        return;
    CreateBrowsers();
    // The editor gets what the preview leaves. In a 600-high splitter, a height of 200 gives sizes
    // {400, 200}. A height above the total gives the editor 0.
    if (visible && height > 0) {
        auto *splEditor = qobject_cast<QSplitter *>(pnlIEHoster->parentWidget());
        const int total = splEditor->height();
        splEditor->setSizes({qMax(0, total - height), height});
    }
    pnlIEHoster->ShowQuickView(visible);
    if (visible)
        pnlIEHoster->RefreshQuickView();
}

void TfrmVHEditor::ClearSplitPreview()
{
    if (pnlIEHoster)
        pnlIEHoster->ClearQuickView();
}
