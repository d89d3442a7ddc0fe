#pragma once
// The hourglass for as long as this object lives, restored however the work ends (an early return
// or an error included). Release() restores it sooner, once. The first one shows at once: work
// that holds the event loop right after it would otherwise keep the change from the screen.
#include <QGuiApplication>

// Sends what the program has asked of the display so far (a changed pointer) to the display now,
// where the platform buffers it until the event loop next turns; nothing elsewhere.
void SendToDisplayNow();

class WaitCursor
{
public:
    WaitCursor()
    {
        const bool first = !QGuiApplication::overrideCursor();
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        if (first)
            SendToDisplayNow();
    }
    ~WaitCursor() { Release(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

    void Release()
    {
        if (m_shown) {
            m_shown = false;
            QGuiApplication::restoreOverrideCursor();
        }
    }

private:
    bool m_shown = true;
};
