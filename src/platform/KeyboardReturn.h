#pragma once
// On X without a window manager nothing hands the keyboard to a window: a dialog or box that
// closes leaves it with no window at all, so letters typed still reach the window under the mouse
// while its shortcuts are lost (Ctrl+S saves nothing). The program hands it back itself: the window
// that held the keyboard before a modal dialog or box opened takes it again when that closes (the
// dialog's owner, or the main window, when none held it then). With a window manager this asks
// for what the manager does anyway.
#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

class KeyboardReturn : public QObject
{
public:
    // Watches every window of the application while it lives, which is as long as MainWindow.
    explicit KeyboardReturn(QWidget *mainWindow);
    ~KeyboardReturn() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Each modal window shown, with the window that held the keyboard as it opened.
    QHash<QWidget *, QPointer<QWidget>> m_heldBefore;
};
