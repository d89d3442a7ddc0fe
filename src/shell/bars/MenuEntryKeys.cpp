#include "shell/bars/MenuEntryKeys.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QShortcut>

MenuEntryKeys::MenuEntryKeys(QWidget *window, QMenu *menu, const QList<QKeySequence> &keys,
                             std::function<void(QMenu *)> build)
    : QObject(menu), m_menu(menu), m_build(std::move(build))
{
    for (const QKeySequence &key : keys) {
        auto *shortcut = new QShortcut(key, window);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, key] { standIn(key); });
        m_standIns.append(shortcut);
    }
    // Every entry added, removed or changed (its key, its state) may hand a key over.
    menu->installEventFilter(this);
    follow();
}

bool MenuEntryKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_menu
        && (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved
            || event->type() == QEvent::ActionChanged))
        follow();
    return QObject::eventFilter(watched, event);
}

QAction *MenuEntryKeys::entryHolding(const QKeySequence &key) const
{
    // Qt gives a key to a visible, enabled entry only; two owners of one key would leave it to neither.
    for (QAction *entry : m_menu->actions())
        if (entry->isVisible() && entry->isEnabled() && entry->shortcuts().contains(key))
            return entry;
    return nullptr;
}

void MenuEntryKeys::follow()
{
    for (QShortcut *shortcut : std::as_const(m_standIns))
        shortcut->setEnabled(!entryHolding(shortcut->key()));
}

void MenuEntryKeys::standIn(const QKeySequence &key)
{
    m_build(m_menu);
    if (QAction *entry = entryHolding(key))
        entry->trigger();
}
