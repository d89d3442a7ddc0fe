// What the window's status bar and area list tell while the user works the menus and the mouse: the
// areas left out of a map read from a page, the area list after an area is removed or pasted, the
// area hint after a move and after another map was opened.
#include "AreawrightWindowFixture.h"

#include "imagemap/AreawrightPanel.h"
#include "imagemap/window/AreawrightCommands.h"
#include "imagemap/window/PropertyGrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>
#include <QMouseEvent>
#include <QStyleOptionComboBox>
#include <QTest>

using namespace AreawrightCmd;

namespace {

// The pointer moved over the picture without a button, as the window system delivers it.
void HoverOver(TAreawrightPanel &panel, QPoint at)
{
    QWidget *overlay = panel.AreaOverlay();
    QMouseEvent move(QEvent::MouseMove, at, overlay->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(overlay, &move);
}

QStringList ListedAreas(const QComboBox *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

TEST_F(AreawrightWindowTest, AreasLeftOutOfAMapReadFromAPageAreNamedUntilTheNextAction)
{
    WritePicture(QStringLiteral("site/pic.png"), 120, 100);
    const QString page = tree.write(QStringLiteral("site/page.html"),
                                    "<img src=\"pic.png\" usemap=\"#m\">\r\n"
                                    "<map name=\"m\">\r\n"
                                    "<area shape=\"rect\" coords=\"5,5,30,30\" href=\"a.html\">\r\n"
                                    "<area shape=\"poly\" coords=\"1,2,3,4\" href=\"b.html\">\r\n"
                                    "<area shape=\"circle\" coords=\"60,60,-5\" href=\"c.html\">\r\n"
                                    "</map>\r\n");
    const QString report = QStringLiteral("Skipped 2 areas whose coordinates make no shape: \"poly\", \"circle\"");
    auto window = NewWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    openAnswers << page;
    ClickMenuItem(*window, QStringLiteral("&File"), OpenFromHTML);
    ASSERT_EQ(window->Panel()->Map().Count(), 1);
    EXPECT_EQ(window->StatusText(), report);
    // The pointer passing over the picture away from the areas tells nothing new.
    HoverOver(*window->Panel(), {80, 20});
    EXPECT_EQ(window->StatusText(), report);
    HoverOver(*window->Panel(), {15, 15});
    EXPECT_EQ(window->StatusText(), QStringLiteral("URL: a.html - MouseOver: "));
    HoverOver(*window->Panel(), {80, 20});
    EXPECT_EQ(window->StatusText(), QString());
}

// Delete Area and Cut Area take the area off the list and empty the grid, so that nothing typed
// there can go to an area that is gone; Paste Area lists the new area and shows it in the grid.
TEST_F(AreawrightWindowTest, TheAreaListAndGridFollowAreasRemovedAndPasted)
{
    const QString picture = WritePicture(QStringLiteral("pic.png"), 120, 100);
    for (const int removal : {Delete, Cut}) {
        auto window = NewWindow();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(window->OpenImageForNewMap(picture));
        ClickMenuItem(*window, QStringLiteral("&Shapes"), Circle);
        QWidget *overlay = window->Panel()->AreaOverlay();
        QTest::mouseClick(overlay, Qt::LeftButton, Qt::NoModifier, {40, 40});
        QTest::mouseClick(overlay, Qt::LeftButton, Qt::NoModifier, {50, 50});
        ASSERT_EQ(window->Panel()->Map().Count(), 1);
        ASSERT_EQ(window->Panel()->Map().SelectedIndex(), 0);
        EXPECT_EQ(ListedAreas(window->AreaList()), QStringList{"[Unnamed Area 0] (Circle)"});
        EXPECT_TRUE(window->AreaGrid()->isEnabled());

        prompts.queueAnswer(PromptButton::Yes);
        ClickMenuItem(*window, QStringLiteral("&Areas"), removal);
        ASSERT_EQ(window->Panel()->Map().Count(), 0) << removal;
        EXPECT_EQ(ListedAreas(window->AreaList()), QStringList()) << removal;
        EXPECT_EQ(window->AreaList()->currentIndex(), -1) << removal;
        EXPECT_FALSE(window->AreaGrid()->isEnabled()) << removal;
        EXPECT_EQ(window->AreaGrid()->value(5), QString()) << removal;

        if (removal == Cut) {
            ClickMenuItem(*window, QStringLiteral("&Areas"), Paste);
            ASSERT_EQ(window->Panel()->Map().Count(), 1);
            EXPECT_EQ(ListedAreas(window->AreaList()), QStringList{"[Unnamed Area 0] (Circle)"});
            EXPECT_EQ(window->AreaList()->currentIndex(), 0);
            EXPECT_TRUE(window->AreaGrid()->isEnabled());
            EXPECT_EQ(window->AreaGrid()->value(5), QStringLiteral("Circle"));
        }
    }
}

TEST_F(AreawrightWindowTest, TheAreaHintFollowsAMovedAreaAndIsClearedForAnotherMap)
{
    const QString picture = WritePicture(QStringLiteral("pic.png"), 120, 100);
    const QString other = WritePicture(QStringLiteral("other.png"), 80, 60);
    auto window = NewWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(window->OpenImageForNewMap(picture));
    TAreawrightPanel &panel = *window->Panel();
    QWidget *overlay = panel.AreaOverlay();
    QTest::mouseClick(overlay, Qt::LeftButton, Qt::NoModifier, {10, 10});
    QTest::mouseClick(overlay, Qt::LeftButton, Qt::NoModifier, {60, 50});
    ASSERT_EQ(panel.Map().Count(), 1);
    HoverOver(panel, {30, 30});
    EXPECT_EQ(window->AreaHintText(), QStringLiteral("Rectangle (10,10) (60,50)"));

    // A press held on the area until it counts as a drag, moved 20 right and 10 down, released.
    QTest::mousePress(overlay, Qt::LeftButton, Qt::NoModifier, {30, 30});
    ASSERT_TRUE(QTest::qWaitFor([&panel] { return !panel.IsClickPending(); }, 10000));
    QMouseEvent move(QEvent::MouseMove, QPoint(50, 40), overlay->mapToGlobal(QPoint(50, 40)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(overlay, &move);
    QTest::mouseRelease(overlay, Qt::LeftButton, Qt::NoModifier, {50, 40});
    ASSERT_EQ(panel.Map().Area(0)->Box, (TAreaBox{30, 20, 80, 60}));
    EXPECT_EQ(window->AreaHintText(), QStringLiteral("Rectangle (30,20) (80,60)"));
    EXPECT_EQ(window->CoordinatesText(), QStringLiteral("X: 50  Y: 40"));

    prompts.queueAnswer(PromptButton::No); // the save question of the map in hand
    openAnswers << other;
    ClickMenuItem(*window, QStringLiteral("&File"), New);
    ASSERT_EQ(panel.GraphicFilename(), other);
    EXPECT_EQ(window->AreaHintText(), QString());
    EXPECT_EQ(window->CoordinatesText(), QString());
}

} // namespace

namespace {

// The target rows' lists open wide enough for their entries, however narrow the grid's column.
TEST_F(AreawrightWindowTest, TheTargetListsShowTheirEntriesWhole)
{
    const QString picture = WritePicture(QStringLiteral("pic.png"), 120, 100);
    auto window = NewWindow();
    window->resize(1280, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(window->OpenImageForNewMap(picture));
    window->Panel()->Map().AddRectArea(10, 10, 60, 50);
    window->Panel()->SetSelectedArea(0);
    for (PropertyGrid *grid : {window->AreaGrid(), window->MapGrid()}) {
        const int row = grid == window->AreaGrid() ? 3 : 2;
        auto *combo = qobject_cast<QComboBox *>(grid->editorAt(row));
        ASSERT_NE(combo, nullptr);
        QStyleOptionComboBox option;
        option.initFrom(combo);
        const QRect arrow =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
        QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier,
                          arrow.isValid() ? arrow.center() : QPoint(combo->width() - 5, combo->height() / 2));
        QAbstractItemView *list = combo->view();
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, 10000));
        for (int item = 0; item < combo->count(); ++item)
            EXPECT_LE(list->fontMetrics().horizontalAdvance(combo->itemText(item)), list->viewport()->width())
                << combo->itemText(item).toStdString();
        combo->hidePopup();
    }
}

} // namespace
