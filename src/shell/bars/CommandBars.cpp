#include "shell/bars/CommandBars.h"

#include "common/GeneralUtils.h"

#include "commands/CommandIcons.h"
#include "commands/CommandTable.h"
#include "shell/bars/MenuLayout.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTextDocument>
#include <QToolBar>

#include <functional>

namespace {

const char descriptionProperty[] = "description";
const char hintProperty[] = "hint";
const char runTimeProperty[] = "runTimeEntry";

// Toolbar buttons show small pictures only, as in desktop editors, so that the bars of the window
// fit side by side in a window 1280 pixels wide.
constexpr int toolbarIconSize = 16;

// The tool tip Qt makes from a caption is drawn as markup when it looks like markup ("Toggle
// <BR>"); such an item gets its caption as plain text instead.
void keepToolTipPlain(QAction *item)
{
    const QString toolTip = item->toolTip();
    if (Qt::mightBeRichText(toolTip))
        item->setToolTip(toolTip.toHtmlEscaped());
}

// Qt gives a key only to a visible item (a hidden QAction counts as disabled too), but a few items
// are hidden from the menus and still answer their shortcut (Ctrl+N opens the New dialog): a window
// shortcut stands in for the item while it is hidden and clicks it as the menu would.
void keepShortcutOfHiddenItem(QWidget *window, QAction *item, const std::function<void()> &click)
{
    if (item->shortcut().isEmpty())
        return;
    auto *shortcut = new QShortcut(item->shortcut(), window);
    shortcut->setContext(Qt::WindowShortcut);
    const auto follow = [shortcut, item] {
        shortcut->setKey(item->shortcut());
        // Shown, the item takes the key itself; two owners of one key would leave it to neither.
        shortcut->setEnabled(!item->isVisible());
    };
    QObject::connect(item, &QAction::changed, shortcut, follow);
    QObject::connect(shortcut, &QShortcut::activated, item, click);
    follow();
}

// The layout of a pop-up menu ("pum..."), which never opens as a submenu of another; null for
// any other name.
const MenuLayout::MenuContent *popupLayout(const QString &name)
{
    if (!name.startsWith(QLatin1String("pum")))
        return nullptr;
    for (const MenuLayout::MenuContent &content : MenuLayout::Menus())
        if (name == QLatin1String(content.menu))
            return &content;
    return nullptr;
}

} // namespace

CommandBars::CommandBars(QMainWindow *window) : QObject(window), m_window(window)
{
    using CommandTable::CommandInfo;
    // Submenus first, so that items and menus can refer to them.
    for (const CommandInfo &command : CommandTable::Commands()) {
        if (!command.isFixedItem() || !command.has(CommandTable::Submenu))
            continue;
        const QString name = QLatin1String(command.name);
        auto *menu = new QMenu(QString::fromLatin1(command.caption), window);
        menu->setObjectName(name);
        QAction *item = menu->menuAction();
        item->setObjectName(name);
        item->setData(command.number);
        item->setProperty(descriptionProperty, QString::fromLatin1(command.description));
        menu->setIcon(CommandIcons::Icon(name));
        m_menus.insert(name, menu);
        m_actions.insert(name, item);
    }
    for (const CommandInfo &command : CommandTable::Commands()) {
        if (!command.isFixedItem() || command.has(CommandTable::Submenu))
            continue;
        QAction *item = makeItem(window, QString::fromLatin1(command.caption), QString::fromLatin1(command.description),
                                 QString(), command.number);
        const QString name = QLatin1String(command.name);
        item->setObjectName(name);
        item->setIcon(CommandIcons::Icon(name));
        keepToolTipPlain(item);
        item->setCheckable(command.has(CommandTable::Check));
        item->setShortcut(
            QKeySequence::fromString(CommandTable::EffectiveShortcut(command), QKeySequence::PortableText));
        if (command.has(CommandTable::NoClickHandler))
            disconnect(item, &QAction::triggered, nullptr, nullptr);
        // Shortcuts work wherever the item is placed, pop-up menus included.
        window->addAction(item);
        m_actions.insert(name, item);
    }
    for (const CommandInfo &command : CommandTable::Commands())
        if (command.isFixedItem() && (command.has(CommandTable::Hidden) || command.has(CommandTable::CustomizeOnly)))
            m_actions.value(QLatin1String(command.name))->setVisible(false);
    for (const CommandInfo &command : CommandTable::Commands())
        if (command.isFixedItem() && command.has(CommandTable::Hidden) && !command.has(CommandTable::Submenu))
            if (QAction *item = m_actions.value(QLatin1String(command.name)))
                keepShortcutOfHiddenItem(window, item, [this, item] { emit Clicked(item); });

    for (const MenuLayout::MenuContent &content : MenuLayout::Menus())
        fillMenu(Menu(QLatin1String(content.menu)), content.items.data(), content.items.size());
}

void CommandBars::PlaceBars()
{
    for (const char *name : MenuLayout::MenuBar())
        m_window->menuBar()->addMenu(Menu(QLatin1String(name)));
    for (const MenuLayout::ToolbarContent &content : MenuLayout::Toolbars()) {
        QToolBar *bar = m_window->addToolBar(QString::fromLatin1(content.title));
        bar->setObjectName(QLatin1String(content.name));
        bar->setIconSize(QSize(toolbarIconSize, toolbarIconSize));
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        for (const char *name : content.items) {
            if (qstrcmp(name, "-") == 0)
                bar->addSeparator();
            else
                bar->addAction(Action(QLatin1String(name)));
        }
        m_toolBars.append(bar);
    }
}

QAction *CommandBars::makeItem(QObject *owner, const QString &caption, const QString &description, const QString &hint,
                               int number)
{
    auto *item = new QAction(caption, owner);
    item->setData(number);
    item->setProperty(descriptionProperty, description);
    item->setProperty(hintProperty, hint);
    if (!hint.isEmpty())
        item->setToolTip(GeneralUtils::ShownText(hint));
    connect(item, &QAction::triggered, this, [this, item] { emit Clicked(item); });
    return item;
}

void CommandBars::fillMenu(QMenu *menu, const char *const *items, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const QString name = QLatin1String(items[i]);
        if (name == QLatin1String("-")) {
            menu->addSeparator();
            continue;
        }
        if (const MenuLayout::MenuContent *popup = popupLayout(name))
            fillMenu(menu, popup->items.data(), popup->items.size());
        else if (QMenu *submenu = Menu(name))
            menu->addMenu(submenu);
        else if (QAction *item = Action(name))
            menu->addAction(item);
    }
}

QAction *CommandBars::Action(const QString &name) const
{
    return m_actions.value(name);
}

QAction *CommandBars::ActionOfCommand(int number) const
{
    const CommandTable::CommandInfo *command = CommandTable::FindCommand(number);
    return command ? Action(QLatin1String(command->name)) : nullptr;
}

QMenu *CommandBars::Menu(const QString &name) const
{
    return m_menus.value(name);
}

QAction *CommandBars::MakeBarButton(QMenu *menu, const QString &caption, const QString &description,
                                    const QString &hint, int number)
{
    QAction *item = makeItem(menu, caption, description, hint, number);
    if (const char *glyphItem = CommandIcons::BorrowedGlyphOf(number))
        BorrowGlyph(item, QLatin1String(glyphItem));
    menu->addAction(item);
    return item;
}

void CommandBars::BorrowGlyph(QAction *entry, const QString &fixedItem)
{
    entry->setIcon(CommandIcons::Icon(fixedItem));
}

QMenu *CommandBars::MakeBarSubItem(QMenu *menu, const QString &caption, const QString &description, const QString &hint,
                                   int number)
{
    auto *submenu = new QMenu(caption, menu);
    submenu->setProperty(runTimeProperty, true);
    QAction *item = submenu->menuAction();
    item->setData(number);
    item->setProperty(descriptionProperty, description);
    item->setProperty(hintProperty, hint);
    menu->addMenu(submenu);
    return submenu;
}

void CommandBars::ClearMenu(QMenu *menu)
{
    // Entries the menu owns are freed by it; fixed items placed in it stay. Submenus built at run
    // time are children of the menu rather than actions, so they go separately.
    menu->clear();
    for (QMenu *submenu : menu->findChildren<QMenu *>(Qt::FindDirectChildrenOnly))
        if (submenu->property(runTimeProperty).toBool())
            delete submenu;
}

void CommandBars::ApplyStates(const CommandStates &states)
{
    for (auto it = states.items().constBegin(); it != states.items().constEnd(); ++it) {
        QAction *item = Action(it.key());
        if (!item)
            continue;
        if (it->enabled)
            item->setEnabled(*it->enabled);
        if (it->visible)
            item->setVisible(*it->visible == ItemVisibility::Always
                             || (*it->visible == ItemVisibility::WhileCustomizing && Customizing()));
        if (it->checked)
            item->setChecked(*it->checked);
    }
}

int CommandBars::ItemNumber(const QAction *item)
{
    return item ? item->data().toInt() : 0;
}

QString CommandBars::ItemDescription(const QAction *item)
{
    return item ? item->property(descriptionProperty).toString() : QString();
}

QString CommandBars::ItemHint(const QAction *item)
{
    return item ? item->property(hintProperty).toString() : QString();
}
