#pragma once
// The hourglass for as long as this object lives, restored however the work ends (an early return
// or an error included). Release() restores it sooner, once.
#include <QGuiApplication>

class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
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
