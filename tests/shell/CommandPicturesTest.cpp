/*
 * Checks the opened main window's command pictures and tool tips. Each toolbar button must show
 * only its icon, with a tool tip equal to its command caption. The visible toolbars must fit in
 * one row of a 1280-pixel window. The editor buttons beside the page tabs must carry their
 * command's icon name and tool tip. Entries that submenus build when they are about to show must
 * take the submenu's icon. The two helpers reduce a caption and a tool tip to the plain text a
 * user reads, so the two can be compared.
 */
#include "MainWindowFixture.h"

#include "commands/CommandIcons.h"
#include "commands/CommandTable.h"
#include "shell/bars/CommandBars.h"

#include <QMenu>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QToolButton>

namespace {

// A caption as its tool tip reads: without access-key marks and the trailing "...".
QString captionAsToolTipText(const char *caption)
{
    // Every '&' is removed and then every "...", so "&Open..." becomes "Open".
    QString text = QLatin1String(caption);
    return text.remove(QLatin1Char('&')).remove(QStringLiteral("..."));
}

QString shownToolTip(const QString &toolTip)
{
    // A tool tip held as markup is compared by the text it displays, so markup that escapes a
    // caption such as "Toggle <BR>" reads back as typed; a plain tool tip passes through
    // unchanged.
    return Qt::mightBeRichText(toolTip) ? QTextDocumentFragment::fromHtml(toolTip).toPlainText() : toolTip;
}

} // namespace

TEST_F(MainWindowTest, ToolbarButtonsShowOnlyTheirPictureWithTheCaptionAsToolTip)
{
    openWindow();
    int buttons = 0;
    for (QToolBar *bar : window->Bars()->ToolBars()) {
        for (QAction *action : bar->actions()) {
            if (action->isSeparator())
                continue;
            ++buttons;
            // Each non-separator action is looked up by its object name, so every toolbar action
            // must name a command in the table.
            const CommandTable::CommandInfo *command = CommandTable::FindCommandByName(action->objectName());
            ASSERT_NE(command, nullptr) << qPrintable(action->objectName());
            auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
            ASSERT_NE(button, nullptr) << command->name;
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << command->name;
            EXPECT_FALSE(action->icon().isNull()) << command->name;
            EXPECT_EQ(shownToolTip(action->toolTip()), captionAsToolTipText(command->caption)) << command->name;
        }
    }
    // Requiring more than 30 buttons stops the loops from passing vacuously when no bars or
    // actions were built.
    EXPECT_GT(buttons, 30);
    // A caption that looks like markup still reads as typed.
    EXPECT_EQ(shownToolTip(item("miToggleBR")->toolTip()), QStringLiteral("Toggle <BR>"));
}

TEST_F(MainWindowTest, ToolbarsFitSideBySideInAWindow1280PixelsWide)
{
    openWindow();
    window->resize(1280, 800);
    // The resize may not apply at once, so the test waits until the width reaches 1280;
    // processEvents then lets the toolbar layouts settle before they are measured.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() == 1280; }, 10000));
    QCoreApplication::processEvents();
    int rowWidth = 0;
    for (QToolBar *bar : window->Bars()->ToolBars()) {
        if (!bar->isVisible())
            continue;
        // The widths are summed as if all visible bars sat in a single row, which must come to at
        // most 1280 at 316.
        rowWidth += bar->sizeHint().width();
        // A bar too narrow for its buttons hides the rest behind an extension button.
        for (QToolButton *button : bar->findChildren<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
            EXPECT_FALSE(button->isVisible()) << qPrintable(bar->objectName());
        // QRect::right() is the last pixel inside the bar, so a bar that ends exactly at the
        // window's edge passes.
        EXPECT_LE(bar->geometry().right(), window->width()) << qPrintable(bar->objectName());
    }
    EXPECT_GT(rowWidth, 0);
    EXPECT_LE(rowWidth, 1280);
}

TEST_F(MainWindowTest, EditorButtonsBesideThePageTabsShowTheirCommandsPictures)
{
    openWindow();
    struct Case {
        QToolButton *button;
        const char *item;
        const char *toolTip;
    };
    const Case cases[] = {
        {window->btnEditorLineNumbers, "miToggleLineNumbers", "Toggle Line Numbers"},
        {window->btnEditorWordWrap, "miToggleWordWrap", "Toggle Word Wrap"},
        {window->btnEditorGutter, "miToggleGutter", "Toggle Gutter"},
        {window->btnEditorQuickView, "miToggleQuickView", "Split Screen Preview"},
        {window->btnEditorClose, "miClose", "Close"},
    };
    for (const Case &c : cases) {
        ASSERT_NE(c.button, nullptr) << c.item;
        EXPECT_FALSE(c.button->icon().isNull()) << c.item;
        // The button's icon must be the named icon that the command table gives its menu item, not
        // just any icon.
        EXPECT_EQ(c.button->icon().name(), CommandIcons::IconName(QLatin1String(c.item))) << c.item;
        EXPECT_EQ(c.button->toolButtonStyle(), Qt::ToolButtonIconOnly) << c.item;
        EXPECT_EQ(c.button->toolTip(), QLatin1String(c.toolTip)) << c.item;
    }
}

TEST_F(MainWindowTest, EntriesBuiltAtRunTimeBorrowThePictureOfTheirSubmenu)
{
    openWindow();
    for (const char *submenu : {"miInsertDateTime", "miBookmarkSet"}) {
        QMenu *menu = window->Bars()->Menu(QLatin1String(submenu));
        ASSERT_NE(menu, nullptr) << submenu;
        // Emitting aboutToShow runs the code that fills the submenu without opening the menu on
        // screen.
        emit menu->aboutToShow();
        ASSERT_FALSE(menu->actions().isEmpty()) << submenu;
        for (const QAction *entry : menu->actions())
            EXPECT_EQ(entry->icon().name(), CommandIcons::IconName(QLatin1String(submenu))) << submenu;
    }
    // The window list names no picture for its entries.
    QMenu *windows = window->Bars()->Menu(QStringLiteral("mnuWindow"));
    // The Window menu is filled the same way, and its entries are checked to carry no icon.
    emit windows->aboutToShow();
    for (const QAction *entry : windows->actions())
        EXPECT_TRUE(entry->icon().isNull());
}
