#pragma once
// On X without a window manager nothing hands the keyboard to a window: a dialog or box that
// closes leaves it with no window at all, so letters typed still reach the window under the mouse
// while its shortcuts are lost (Ctrl+S saves nothing). The program hands it back itself: the window
// that held the keyboard before a modal dialog or box opened takes it again when that closes (the
// dialog's owner, or the main window, when none held it then). A window whose native window is
// made anew while it holds the keyboard takes it again too: the toolkit does so when the first page
// view comes into a shown window (the page is drawn through other means than the rest), and the
// keys typed into the page just shown would otherwise go nowhere. With a window manager this asks
// for what the manager does anyway.
#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWindow>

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
    void modalShownOrHidden(QWidget *window, QEvent::Type type);
    void nativeWindowMade(QWidget *window, bool created);
    void nativeWindowShown(QWindow *window);

    // Each modal window shown, with the window that held the keyboard as it opened.
    QHash<QWidget *, QPointer<QWidget>> m_heldBefore;
    // The window that held the keyboard when its native window went, until it has a new one; then
    // that new one, until it shows.
    QPointer<QWidget> m_heldWhileRemade;
    QPointer<QWindow> m_remade;
};
