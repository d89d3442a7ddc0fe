#include "web/HiddenViewFrames.h"

#include <QEvent>
#include <QPointer>
#include <QQuickWidget>
#include <QWebEngineView>

namespace {

// Watches the view for the widget that draws its page (made when the page is first shown, made
// anew when the page's process is), and that widget for the timer by which it draws a frame
// handed to it: a hidden widget lets that timer go by without drawing, so the frame is drawn here.
class HiddenFrameDrawer : public QObject
{
public:
    explicit HiddenFrameDrawer(QWebEngineView *view) : QObject(view), m_view(view) { view->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_view) {
            if (event->type() == QEvent::Hide)
                watchDrawingWidget();
        } else if (event->type() == QEvent::Timer && watched == m_drawing && !m_drawing->isVisible() && !m_queued) {
            // After the timer's own handling, which sees the widget hidden and draws nothing.
            m_queued = true;
            QMetaObject::invokeMethod(this, &HiddenFrameDrawer::drawHidden, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void watchDrawingWidget()
    {
        auto *drawing = qobject_cast<QQuickWidget *>(m_view->focusProxy());
        if (drawing == m_drawing)
            return;
        if (m_drawing)
            m_drawing->removeEventFilter(this);
        m_drawing = drawing;
        if (m_drawing)
            m_drawing->installEventFilter(this);
    }

    void drawHidden()
    {
        m_queued = false;
        // Drawing off the screen hands the frame back as drawn; the picture is not needed.
        if (m_drawing && !m_drawing->isVisible())
            m_drawing->grabFramebuffer();
    }

    QWebEngineView *m_view; // this object's parent
    QPointer<QQuickWidget> m_drawing;
    bool m_queued = false;
};

} // namespace

void DrawFramesWhileHidden(QWebEngineView *view)
{
    new HiddenFrameDrawer(view);
}
