// Zoom, the rulers, scrolling with the wheel, and the preview tab.
#include "imagemap/window/AreawrightMainForm.h"

#include "imagemap/AreawrightPanel.h"
#include "imagemap/window/AreawrightCommands.h"
#include "platform/RulerBar.h"
#include "platform/pages/PageView.h"

#include <QAction>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWheelEvent>

#include <cmath>

// m_zooming blocks re-entry while a zoom is in progress; the rollback clears it on every return
// path. Zoom doubles or halves between 0.25 and 8. The scroll offsets are scaled by the same
// factor so the same part of the picture stays near the corner. For example, a horizontal offset
// of 300 becomes 600 when zooming in.
void TfrmAreawrightMain::ZoomView(ZoomKind kind)
{
    if (m_zooming)
        return;
    QScopedValueRollback<bool> busy(m_zooming, true);
    const double zoom = m_panel->GraphicInfo().Zoom;
    double factor = 1.0;
    switch (kind) {
    case ZoomKind::In:
        if (zoom >= 8.0)
            return;
        m_panel->ZoomIn();
        factor = 2.0;
        break;
    case ZoomKind::Out:
        if (zoom <= 0.25)
            return;
        m_panel->ZoomOut();
        factor = 0.5;
        break;
    // Normal leaves the factor at 1.0, which tells UpdateZoomDisplay to reset the rulers instead
    // of scaling them.
    case ZoomKind::Normal: m_panel->ZoomNormal(); break;
    }
    QScrollBar *horz = m_scrImage->horizontalScrollBar();
    QScrollBar *vert = m_scrImage->verticalScrollBar();
    const int oldX = horz->value(), oldY = vert->value();
    // Scrolling to the origin and moving the panel to 0,0 gives the resized panel a known position
    // before the scaled offsets are applied.
    horz->setValue(0);
    vert->setValue(0);
    m_panel->move(0, 0);
    if (factor != 1.0) {
        horz->setValue(int(std::lround(factor * oldX)));
        vert->setValue(int(std::lround(factor * oldY)));
    }
    UpdateZoomDisplay(factor);
}

// A factor of 1.0 means a reset to 100%. Any other factor multiplies the rulers' dots per unit and
// m_rulerScale, so m_rulerScale tracks the combined scale since the last reset. For example,
// zooming in twice from 100% leaves it at 4 and shows "400%".
void TfrmAreawrightMain::UpdateZoomDisplay(double factor)
{
    if (factor != 1.0) {
        const double zoom = m_panel->GraphicInfo().Zoom;
        m_spZoom->setText(QStringLiteral("%1%").arg(std::lround(zoom * 100)));
        // Zoom is a double, so 25% is detected with a tolerance rather than exact equality. At
        // that size the ruler marks are spread out: labels every 100 and ticks every 10 instead of
        // every 50 and 5.
        const bool smallest = std::abs(zoom - 0.25) < 1e-9;
        for (RulerBar *ruler : {m_rulerHorz, m_rulerVert}) {
            ruler->DotsPerUnit *= factor;
            ruler->LabelEvery = smallest ? 100 : 50;
            ruler->TickEvery = smallest ? 10 : 5;
        }
        m_rulerScale *= factor;
    } else {
        for (RulerBar *ruler : {m_rulerHorz, m_rulerVert})
            ruler->DotsPerUnit = 1.0;
        m_rulerScale = 1.0;
        m_spZoom->setText(QStringLiteral("100%"));
    }
    SyncRulers();
}

// The rulers count picture pixels from the picture's corner, 8 pixels in from the panel's edge.
void TfrmAreawrightMain::SyncRulers()
{
    // A zero scale would divide by zero below, so it is forced to a small positive value.
    if (m_rulerScale == 0)
        m_rulerScale = 0.01;
    const double margin = TAreawrightPanel::Margin;
    // The scroll offset, less the margin, is converted from screen pixels to picture pixels. For
    // example, an offset of 108 at scale 2 gives (108 − 8) / 2 = 50.
    m_rulerVert->ViewPosition = (m_scrImage->verticalScrollBar()->value() - margin) / m_rulerScale;
    m_rulerHorz->ViewPosition = (m_scrImage->horizontalScrollBar()->value() - margin) / m_rulerScale;
    m_rulerVert->update();
    m_rulerHorz->update();
}

// The rulers count as shown only when the horizontal ruler's host and the vertical ruler are both
// visible.
bool TfrmAreawrightMain::RulersShown() const
{
    return !m_rulerHostHorz->isHidden() && !m_rulerVert->isHidden();
}

// During a zoom, or for a purely sideways wheel, the event goes to the dialog's default handling.
// Shift with the wheel zooms, but only through the command and only while that command is enabled.
// Otherwise the view scrolls 10 pixels per notch.
void TfrmAreawrightMain::wheelEvent(QWheelEvent *event)
{
    if (m_zooming || event->angleDelta().y() == 0) {
        QDialog::wheelEvent(event);
        return;
    }
    const bool towardUser = event->angleDelta().y() < 0;
    if (event->modifiers() & Qt::ShiftModifier) {
        const int tag = towardUser ? AreawrightCmd::ZoomOut : AreawrightCmd::ZoomIn;
        if (Action(tag)->isEnabled())
            MenuClick(tag);
    } else {
        // A notch is 120 units of delta, with at least one step per event. For example, a delta of
        // −240 is 2 notches and moves the bar 20 pixels toward the end.
        const int notches = std::max(1, std::abs(event->angleDelta().y()) / 120);
        // The horizontal bar is used when the vertical one is hidden or Ctrl is held.
        QScrollBar *bar = (!m_scrImage->verticalScrollBar()->isVisible() || (event->modifiers() & Qt::ControlModifier))
                              ? m_scrImage->horizontalScrollBar()
                              : m_scrImage->verticalScrollBar();
        bar->setValue(bar->value() + (towardUser ? 10 : -10) * notches);
        SyncRulers();
    }
    // Zooming or scrolling can change which commands apply, so their states are refreshed after
    // either.
    UpdateCommandStates();
    event->accept();
}

namespace {

// A key that does something by itself; a modifier held alone is no action.
bool IsActingKey(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr: return false;
    default: return true;
    }
}

} // namespace

bool TfrmAreawrightMain::eventFilter(QObject *watched, QEvent *event)
{
    // (Filtering the whole application.) A click or a key anywhere in this window is the user's
    // next action on the map: a report standing in the status bar has been read.
    if ((event->type() == QEvent::MouseButtonPress
         || (event->type() == QEvent::KeyPress && IsActingKey(static_cast<QKeyEvent *>(event))))
        && watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == this)
        m_panel->EndStatusReport();
    // The picture's scroll box leaves the wheel to the window, which scrolls by its own steps.
    if (event->type() == QEvent::Wheel && watched == m_scrImage->viewport()) {
        // Returning true stops the scroll area from also scrolling by its own default steps.
        wheelEvent(static_cast<QWheelEvent *>(event));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The preview browser: a page script may not close it (the page goes blank instead), and a
// navigation to nowhere or to the folder listing of the page shown is not followed.
TPageView *TfrmAreawrightMain::PreviewView()
{
    // The browser is created the first time it is needed and then reused.
    if (m_preview)
        return m_preview;
    PageSetup setup;
    setup.acceptNavigation = [this](const QUrl &url, bool) {
        if (url.isEmpty())
            return false;
        const QString folder = m_previewPage.isEmpty() ? QString() : QFileInfo(m_previewPage).absolutePath();
        return folder.isEmpty() || !url.isLocalFile()
               || url.toLocalFile().chopped(url.toLocalFile().endsWith('/') ? 1 : 0) != folder;
    };
    // The view is created without a parent; adding it to the preview host's stack places it in
    // this window.
    m_preview = new TPageView(nullptr, std::move(setup));
    TPageView *preview = m_preview;
    connect(preview, &TPageView::WindowCloseRequested, preview,
            [preview] { preview->setUrl(QUrl(QStringLiteral("about:blank"))); });
    m_previewHost->addWidget(preview);
    using namespace AreawrightCmd;
    // Stop is enabled only while a page loads. When loading ends, Refresh becomes available and
    // Back and Forward follow the browser's history.
    connect(preview, &TPageView::LoadStarted, this, [this] { Action(PreviewStop)->setEnabled(true); });
    connect(preview, &TPageView::LoadFinished, this, [this, preview] {
        Action(PreviewStop)->setEnabled(false);
        Action(PreviewRefresh)->setEnabled(true);
        Action(PreviewBack)->setEnabled(preview->canGoBack());
        Action(PreviewForward)->setEnabled(preview->canGoForward());
    });
    // The address of a hovered link is shown in the main status label.
    connect(preview, &TPageView::LinkHovered, m_spMain, &QLabel::setText);
    return m_preview;
}

// Page 0 is the design view and page 1 the preview. The matching view command is checked first so
// menus and toolbar agree with the tab. Entering the preview disables the browser buttons until
// its load signals re-enable them, then shows the map in the browser.
void TfrmAreawrightMain::PageChanged(int index)
{
    using namespace AreawrightCmd;
    Action(index == 0 ? ViewDesign : ViewPreview)->setChecked(true);
    UpdateCommandStates();
    if (index == 1) {
        for (int tag : {PreviewBack, PreviewForward, PreviewStop, PreviewRefresh})
            Action(tag)->setEnabled(false);
        QString unused;
        PreviewMapInBrowser(2, {}, unused);
    } else {
        // Leaving the preview blanks the browser and, when the picture can take input, gives the
        // keyboard back to it.
        if (m_preview)
            m_preview->setUrl(QUrl(QStringLiteral("about:blank")));
        if (m_scrImage->isEnabled())
            m_scrImage->setFocus();
    }
}
