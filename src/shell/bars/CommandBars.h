#pragma once
// The menus, toolbars and pop-up menus of the main window, built from the command table and the
// menu layout. Every item is a QAction carrying its command number in data(), its description
// and hint in properties; entries built at run time are made the same way.
#include "commands/CommandStates.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

class CommandBars : public QObject
{
    Q_OBJECT

public:
    // Creates every fixed item of the command table and fills the menus as the layout says.
    explicit CommandBars(QMainWindow *window);
    // Puts the menus into the window's menu bar and makes the toolbars in its top area. Apart from
    // the constructor because the menu bar and the toolbars read Qt's own pictures when they are
    // made, and the first picture read loads every image plugin: the window builds the rest first.
    void PlaceBars();

    // The item of that name (for a submenu its menu action); null when there is none.
    QAction *Action(const QString &name) const;
    // The first fixed item carrying the number.
    QAction *ActionOfCommand(int number) const;
    QMenu *Menu(const QString &name) const;
    const QList<QToolBar *> &ToolBars() const { return m_toolBars; }
    // Every fixed item, submenu items included.
    QList<QAction *> Actions() const { return m_actions.values(); }

    // A command entry built at run time, owned by the menu it is added to. Entries whose number
    // always shows the same picture get it here (CommandIcons::BorrowedGlyphOf); builders give
    // the others theirs with BorrowGlyph.
    QAction *MakeBarButton(QMenu *menu, const QString &caption, const QString &description, const QString &hint,
                           int number);
    // The entry shows the picture of that fixed or picture-holder item ("miTarget", "miImage",
    // "miFolder", ...); an item without a picture leaves the entry without one.
    static void BorrowGlyph(QAction *entry, const QString &fixedItem);
    // A submenu entry built at run time, owned by the menu it is added to; its menu action carries
    // the number, description and hint.
    QMenu *MakeBarSubItem(QMenu *menu, const QString &caption, const QString &description, const QString &hint,
                          int number);
    // Empties the menu, freeing the entries built at run time.
    static void ClearMenu(QMenu *menu);

    // Puts the rules' states on the items they name; the other items keep theirs.
    void ApplyStates(const CommandStates &states);
    // The bars are never customised in place here: items shown "while customising" stay hidden.
    bool Customizing() const { return false; }

    static int ItemNumber(const QAction *item);
    static QString ItemDescription(const QAction *item);
    static QString ItemHint(const QAction *item);

signals:
    // A click on any command item (the one click handler of the window).
    void Clicked(QAction *item);

private:
    QAction *makeItem(QObject *owner, const QString &caption, const QString &description, const QString &hint,
                      int number);
    void fillMenu(QMenu *menu, const char *const *items, std::size_t count);

    QMainWindow *m_window;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
    QList<QToolBar *> m_toolBars;
};
