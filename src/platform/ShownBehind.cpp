/*
 * Briefly shows a hidden page of a QStackedWidget beneath the current page, so it gets laid out
 * and painted unseen, then hides it and returns it to its sibling order. ShowOnceBehind checks the
 * setup and creates a ShownBehind parented to the page. That object ends when the watched widget
 * has painted the given number of times, is destroyed, or the timeout fires. It then deletes
 * itself and runs the callback.
 */
#include "platform/ShownBehind.h"

#include <QEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>

namespace {

class ShownBehind : public QObject
{
public:
    ShownBehind(QStackedWidget *stack, QWidget *page, QWidget *drawn, int paints, std::function<void()> done)
        : QObject(page), m_stack(stack), m_page(page), m_drawn(drawn), m_paintsLeft(paints), m_done(std::move(done))
    {
        // The stack keeps its pages in the order they came; the page goes under its siblings while
        // it shows and back to its place after.
        const QObjectList siblings = stack->children();
        // Remembers the first widget sibling after the page, so finish can restack the page under
        // it.
        for (qsizetype i = siblings.indexOf(page) + 1; i < siblings.size() && !m_above; ++i)
            if (siblings.at(i)->isWidgetType())
                m_above = static_cast<QWidget *>(siblings.at(i));
        drawn->installEventFilter(this);
        connect(drawn, &QObject::destroyed, this, &ShownBehind::finish);
        connect(&m_timeout, &QTimer::timeout, this, &ShownBehind::finish);
        m_timeout.setSingleShot(true);
    }

    void start(int timeoutMs)
    {
        m_page->lower();
        // Uses the current page's geometry, so the page lays out at the size it will have when
        // shown.
        m_page->setGeometry(m_stack->currentWidget() ? m_stack->currentWidget()->geometry() : m_stack->contentsRect());
        m_timeout.start(timeoutMs);
        m_page->show();
    }

protected:
    // A paints value of 0 or less never counts down to zero, which leaves only destruction or the
    // timeout to finish.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // After the paint: finishing within it would hide the widget being painted.
        if (watched == m_drawn && event->type() == QEvent::Paint && --m_paintsLeft == 0)
            QTimer::singleShot(0, this, &ShownBehind::finish);
        return false;
    }

private:
    void finish()
    {
        // Finish can be reached by the last paint, the destroyed signal and the timeout; only the
        // first of these acts.
        if (m_finished)
            return;
        m_finished = true;
        m_timeout.stop();
        if (m_drawn)
            m_drawn->removeEventFilter(this);
        // A page the stack made current in the meantime stays shown.
        if (m_stack && m_stack->currentWidget() != m_page)
            m_page->hide();
        if (m_above && m_above->parentWidget() == m_page->parentWidget())
            m_page->stackUnder(m_above);
        else
            m_page->raise();
        // Moved out before deleteLater; deletion is deferred, so the callback still runs last.
        const std::function<void()> done = std::move(m_done);
        deleteLater();
        if (done)
            done();
    }

    QPointer<QStackedWidget> m_stack;
    QWidget *m_page; // this object's parent
    QPointer<QWidget> m_drawn;
    QPointer<QWidget> m_above;
    int m_paintsLeft;
    std::function<void()> m_done;
    QTimer m_timeout;
    bool m_finished = false;
};

} // namespace

void ShowOnceBehind(QWidget *page, QWidget *drawn, int paints, int timeoutMs, std::function<void()> done)
{
    auto *stack = page ? qobject_cast<QStackedWidget *>(page->parentWidget()) : nullptr;
    // If any condition is unmet, the callback runs at once, synchronously.
    if (!stack || !drawn || !stack->isVisible() || !page->isHidden() || stack->currentWidget() == page) {
        if (done)
            done();
        return;
    }
    (new ShownBehind(stack, page, drawn, paints, std::move(done)))->start(timeoutMs);
}
