#pragma once
// The keys the main window handles before its controls see them: Ctrl+Space for a non-breaking
// space, Shift+Insert, Ctrl+Insert and Shift+Delete for the clipboard items, Shift+Enter for a
// line break, Ctrl+F6 and Ctrl+Shift+F6 between the tabs, and the few Ctrl+Shift keys of the code
// editor. A handled key goes no further, so a paste happens once.
#include <QObject>

#include <functional>

class CommandBars;
class QAction;
class QWidget;
class WindowCommandHost;

struct WindowKeyHooks {
    // Runs a menu item as a click on it.
    std::function<void(QAction *item)> menuClick;
    std::function<void(bool forward)> selectNextTab;
};

class TWindowKeys : public QObject
{
    Q_OBJECT

public:
    TWindowKeys(QWidget &window, CommandBars &bars, WindowCommandHost &host, WindowKeyHooks hooks);
    ~TWindowKeys() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyDown(int key, bool ctrl, bool shift, bool autoRepeat);
    void runItem(const char *name, bool onlyWhenEnabled);

    QWidget &m_window;
    CommandBars &m_bars;
    WindowCommandHost &m_host;
    WindowKeyHooks m_hooks;
};
