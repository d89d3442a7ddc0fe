// The visual view's right-click menu in the real main window, used with the mouse: a right-click in
// a table cell opens the menu with the table items enabled for that cell, an item clicked in the
// menu edits the table, and File > Save writes the edited table to the file.
#include "VisualWindowFixture.h"

#include "platform/pages/PageView.h"

#include <QApplication>
#include <QMenu>

namespace {

class VisualContextMenuWindowTest : public VisualWindowFixture
{
protected:
    // The middle of the element of that id, in the page's input widget.
    QPoint middleOf(const char *id)
    {
        const std::optional<QVariant> box = visual->Evaluate(
            QStringLiteral("(() => { const b = document.getElementById('%1').getBoundingClientRect();"
                           " return [Math.round(b.left + b.width / 2), Math.round(b.top + b.height / 2)]; })()")
                .arg(QLatin1String(id)));
        const QVariantList point = box ? box->toList() : QVariantList();
        return point.size() == 2 ? QPoint(point[0].toInt(), point[1].toInt()) : QPoint();
    }

    // A right-click there; the menu that opens, or null.
    QMenu *rightClickIn(const char *id)
    {
        const QPoint point = middleOf(id);
        EXPECT_FALSE(point.isNull()) << id;
        QTest::mouseClick(visual->View()->InputWidget(), Qt::RightButton, {}, point);
        return ShownPopupMenu();
    }

    // Whether the item shows in the open menu and can be clicked there.
    bool offered(QMenu *menu, const char *name) const
    {
        QAction *action = item(name);
        return menu->actions().contains(action) && action->isVisible() && !menu->actionGeometry(action).isEmpty();
    }

    // The item clicked with the mouse where the open menu shows it.
    void clickShownItem(QMenu *menu, const char *name)
    {
        ASSERT_TRUE(offered(menu, name)) << name;
        ASSERT_TRUE(item(name)->isEnabled()) << name;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item(name)).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 5000));
    }

    static void closeMenu(QMenu *menu)
    {
        QTest::keyClick(menu, Qt::Key_Escape);
        QTest::qWaitFor([&] { return !menu->isVisible(); }, 5000);
    }
};

const QByteArray tablePage =
    "<html><body>\r\n<p id=\"words\">before</p>\r\n<table border=\"1\">\r\n"
    "<tr><td id=\"ant\">ant</td><td id=\"bee\">bee</td></tr>\r\n</table>\r\n</body></html>\r\n";

} // namespace

TEST_F(VisualContextMenuWindowTest, TheMenuOfARightClickHoldsTheEditItemsAndTheTableItemsGreyOutsideATable)
{
    openInVisualView(tablePage);
    QMenu *menu = rightClickIn("words");
    ASSERT_TRUE(menu) << "no menu opened";
    for (const char *name : {"miUndo", "miCut", "miCopy", "miPaste", "miDelete", "miSelectAll", "miIndent",
                             "miInsertRow", "miInsertColumn", "miDeleteRow", "miDeleteColumn", "miMergeCells",
                             "miSplitCell", "miMoveText", "miInsertMoveText", "miMoveUnlock"})
        EXPECT_TRUE(offered(menu, name)) << name;
    for (const char *name : {"miInsertRow", "miDeleteRow", "miMergeCells", "miSplitCell"})
        EXPECT_FALSE(item(name)->isEnabled()) << name << " outside a table";
    closeMenu(menu);

    menu = rightClickIn("ant");
    ASSERT_TRUE(menu) << "no menu opened in the cell";
    for (const char *name : {"miInsertRow", "miInsertColumn", "miDeleteRow", "miDeleteColumn", "miMergeCells"})
        EXPECT_TRUE(item(name)->isEnabled()) << name << " in the cell";
    closeMenu(menu);
}

// A right-click on the selection keeps it for the menu's items: Cut and Copy act on it.
TEST_F(VisualContextMenuWindowTest, ARightClickOnTheSelectionKeepsItForTheMenu)
{
    openInVisualView(tablePage);
    selectWord(QStringLiteral("before"));
    QMenu *menu = rightClickIn("words");
    ASSERT_TRUE(menu) << "no menu opened";
    EXPECT_TRUE(item("miCut")->isEnabled());
    EXPECT_TRUE(item("miCopy")->isEnabled());
    closeMenu(menu);
    EXPECT_EQ(evaluate(QStringLiteral("getSelection().toString()")), QStringLiteral("before"));
}

TEST_F(VisualContextMenuWindowTest, AnItemClickedInTheMenuOfACellEditsTheTableAndTheSavedFileHasIt)
{
    struct Row {
        const char *item;
        const char *cell;
        QByteArray saved; // the file after the item and File > Save
    };
    const Row rows[] = {
        {"miInsertRow", "bee",
         QByteArray(tablePage).replace("<tr><td id=\"ant\">", "<tr><td></td><td></td></tr><tr><td id=\"ant\">")},
        {"miMergeCells", "ant",
         QByteArray(tablePage).replace("<td id=\"ant\">ant</td><td id=\"bee\">bee</td>",
                                       "<td id=\"ant\" colspan=\"2\">antbee</td>")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.item);
        openInVisualView(tablePage);
        // The caret starts outside the table: the right-click itself puts it into the cell.
        selectWord(QStringLiteral("before"));
        QMenu *menu = rightClickIn(row.cell);
        ASSERT_TRUE(menu) << "no menu opened";
        clickShownItem(menu, row.item);
        clickMenuItem("mnuFile", "miSave");
        EXPECT_EQ(files.read(QStringLiteral("site/page.html")).toStdString(), row.saved.toStdString());
        TearDown();
        SetUp();
    }
}

// The first right-click after the Visual Editor was entered opens the menu with the table items set
// for the cell clicked, with the caret there: whether it comes once the switch is over, or as soon
// as the page shows, while the switch is still finishing. Each several times the page is entered.
TEST_F(VisualContextMenuWindowTest, TheFirstRightClickAfterEnteringTheVisualEditorFollowsTheCell)
{
    openInVisualView(tablePage);
    const QPoint cell = middleOf("bee");
    ASSERT_FALSE(cell.isNull());
    const auto rightPress = [&] {
        // The press as the window system gives it; the menu that opens takes the release.
        QTest::mousePress(window->windowHandle(), Qt::RightButton, {},
                          visual->View()->InputWidget()->mapTo(window.get(), cell));
    };
    for (const bool whilePageShows : {false, true}) {
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(testing::Message() << (whilePageShows ? "as the page shows, " : "after the switch, ")
                                            << "round " << round);
            clickPage(WorkspaceHost::CodePage);
            ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::CodePage);
            bool pressed = false;
            // The page's first report of the entered document comes while the switch still runs.
            const QMetaObject::Connection shows = QObject::connect(visual, &TVisualEditor::DisplayChanged, [&] {
                if (whilePageShows && !pressed && visual->Busy()) {
                    pressed = true;
                    rightPress();
                }
            });
            clickPage(WorkspaceHost::VisualPage);
            QObject::disconnect(shows);
            ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
            ASSERT_EQ(pressed, whilePageShows);
            if (!pressed)
                rightPress();
            QMenu *menu = ShownPopupMenu();
            ASSERT_TRUE(menu) << "no menu opened";
            for (const char *name : {"miInsertRow", "miInsertColumn", "miDeleteRow", "miDeleteColumn", "miSplitCell"})
                EXPECT_TRUE(item(name)->isEnabled()) << name << " in the cell";
            closeMenu(menu);
            EXPECT_EQ(evaluate(QStringLiteral("getSelection().anchorNode.parentElement.id")), QStringLiteral("bee"));
        }
    }
}
