#pragma once
// Keys of the entries of a submenu that is built when it opens (the bookmark submenus: Ctrl+digit
// goes to a bookmark, Ctrl+Shift+digit sets one). Qt gives a key only to an entry that exists, so
// before the submenu was first opened, or for an entry its last build left out, the key would go
// on to the control with the focus, and the code editor would type the digit. While no entry of
// the submenu can take one of the keys, a window shortcut stands in for it: it builds the submenu
// afresh and clicks the entry that then holds the key, as the entry's own key would; with no such
// entry the key does nothing. The submenu's builder stays the one place that says which entries
// there are.
#include <QKeySequence>
#include <QList>
#include <QObject>

#include <functional>

class QMenu;
class QShortcut;
class QWidget;

class MenuEntryKeys : public QObject
{
public:
    // Lives as long as the menu.
    MenuEntryKeys(QWidget *window, QMenu *menu, const QList<QKeySequence> &keys, std::function<void(QMenu *)> build);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The entry of the menu that takes the key itself; null when none does.
    QAction *entryHolding(const QKeySequence &key) const;
    void follow();
    void standIn(const QKeySequence &key);

    QMenu *m_menu;
    std::function<void(QMenu *)> m_build;
    QList<QShortcut *> m_standIns;
};
