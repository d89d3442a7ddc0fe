// What the window's status bar and area list tell while the user works the menus and the mouse: the
// areas left out of a map read from a page, the area list after an area is removed or pasted, the
// area hint after a move and after another map was opened.
#include "AreawrightWindowFixture.h"

#include "imagemap/AreawrightPanel.h"
#include "imagemap/window/AreawrightCommands.h"
#include "imagemap/window/PropertyGrid.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QStyleOptionComboBox>
#include <QTest>

#include <functional>

using namespace AreawrightCmd;

namespace {

// The pointer moved over the picture without a button, through the window system.
void HoverOver(TAreawrightPanel &panel, QPoint at)
{
    QTest::mouseMove(panel.AreaOverlay(), at);
    QApplication::processEvents();
}

QStringList ListedAreas(const QComboBox *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// The report on the areas left out of a map names each by its place and link, and stands while the
// pointer passes over the picture and its areas, until the user's next action on the map.
TEST_F(AreawrightWindowTest, AreasLeftOutOfAMapReadFromAPageAreNamedUntilTheNextAction)
{
    WritePicture(QStringLiteral("site/pic.png"), 120, 100);
    const QString other = WritePicture(QStringLiteral("other.png"), 80, 60);
    const QString page = tree.write(QStringLiteral("site/page.html"),
                                    "<img src=\"pic.png\" usemap=\"#m\">\r\n"
                                    "<map name=\"m\">\r\n"
                                    "<area shape=\"rect\" coords=\"5,5,60,60\" href=\"a.html\">\r\n"
                                    "<area shape=\"poly\" coords=\"1,2,3,4\" href=\"b.html\">\r\n"
                                    "<area shape=\"poly\" coords=\"9,9\" alt=\"Shop\">\r\n"
                                    "<area shape=\"circle\" coords=\"60,60,-5\" href=\"c.html\">\r\n"
                                    "</map>\r\n");
    const QString report = QStringLiteral("Skipped 3 areas whose coordinates make no shape: area 2 \"poly\" (b.html), "
                                          "area 3 \"poly\" (alt: Shop), area 4 \"circle\" (c.html)");
    const struct {
        const char *action;
        std::function<void(TfrmAreawrightMain &)> act;
        QString statusAfter;
    } cases[] = {
        {"a click on the picture away from the areas",
         [](TfrmAreawrightMain &window) {
             QTest::mouseClick(window.Panel()->AreaOverlay(), Qt::LeftButton, Qt::NoModifier, {80, 20});
         },
         QString()},
        {"a key", [](TfrmAreawrightMain &window) { QTest::keyClick(window.Panel(), Qt::Key_Down); }, QString()},
        {"a command", [](TfrmAreawrightMain &window) { ClickMenuItem(window, QStringLiteral("&View"), ZoomIn); },
         QString()},
        {"another picture",
         [this, &other](TfrmAreawrightMain &window) {
             prompts.queueAnswer(PromptButton::No); // the save question of the map in hand
             openAnswers << other;
             ClickMenuItem(window, QStringLiteral("&File"), New);
         },
         // A new map starts in the rectangle mode, with its prompt.
         QStringLiteral("Click upper left corner of new area ONCE to begin")},
    };
    for (const auto &c : cases) {
        auto window = NewWindow();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        openAnswers << page;
        ClickMenuItem(*window, QStringLiteral("&File"), OpenFromHTML);
        ASSERT_EQ(window->Panel()->Map().Count(), 1);
        EXPECT_EQ(window->StatusText(), report) << c.action;
        // The pointer passing over the picture and over an area tells of the area in the hint
        // pane; the report stays.
        HoverOver(*window->Panel(), {80, 20});
        HoverOver(*window->Panel(), {30, 30});
        EXPECT_EQ(window->AreaHintText(), QStringLiteral("Rectangle (5,5) (60,60)")) << c.action;
        EXPECT_EQ(window->StatusText(), report) << c.action;
        HoverOver(*window->Panel(), {80, 20});
        EXPECT_EQ(window->StatusText(), report) << c.action;

        c.act(*window);
        EXPECT_EQ(window->StatusText(), c.statusAfter) << c.action;
        if (window->Panel()->Map().Count() == 0)
            continue;
        // From then on the areas under the pointer tell their links again.
        HoverOver(*window->Panel(), {70, 70});
        HoverOver(*window->Panel(), {40, 40});
        EXPECT_EQ(window->StatusText(), QStringLiteral("URL: a.html - MouseOver: ")) << c.action;
    }
}

// A report too long for one line of the status pane is shown whole, on more lines: its last names
// can be read in the window as it stands.
TEST_F(AreawrightWindowTest, TheStatusPaneShowsALongReportWhole)
{
    WritePicture(QStringLiteral("site/pic.png"), 120, 100);
    QByteArray areas;
    for (int i = 1; i <= 5; ++i)
        areas += "<area shape=\"oval\" href=\"http://example.com/s" + QByteArray::number(i) + "/page.html\">\r\n";
    const QString page = tree.write(QStringLiteral("site/page.html"),
                                    "<img src=\"pic.png\" usemap=\"#m\">\r\n<map name=\"m\">\r\n"
                                    "<area shape=\"rect\" coords=\"5,5,60,60\" href=\"a.html\">\r\n"
                                        + areas + "</map>\r\n");
    auto window = NewWindow();
    window->showNormal();
    window->resize(800, 600);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    openAnswers << page;
    ClickMenuItem(*window, QStringLiteral("&File"), OpenFromHTML);
    const QString report = window->StatusText();
    ASSERT_TRUE(report.endsWith(QStringLiteral("area 6 \"oval\" (http://example.com/s5/page.html)")))
        << report.toStdString();

    QLabel *pane = nullptr;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->text() == report && label->isVisible())
            pane = label;
    }
    ASSERT_NE(pane, nullptr);
    QApplication::processEvents();
    // The text as the pane lays it out fits the pane, and the pane lies inside the window.
    const QRect room = pane->contentsRect();
    const QRect needed = pane->fontMetrics().boundingRect(room, int(pane->alignment()) | Qt::TextWordWrap, report);
    EXPECT_GT(pane->fontMetrics().horizontalAdvance(report), room.width()); // longer than one line
    EXPECT_LE(needed.width(), room.width());
    EXPECT_LE(needed.height(), room.height());
    EXPECT_TRUE(window->rect().contains(QRect(pane->mapTo(window.get(), QPoint(0, 0)), pane->size())));
}

// Delete Area and Cut Area take the area off the list, empty the grid, so that nothing typed there
// can go to an area that is gone, and take its description out of the hint pane; Paste Area lists
// the new area and shows it in the grid.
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
        HoverOver(*window->Panel(), {30, 40});
        HoverOver(*window->Panel(), {40, 40});
        EXPECT_EQ(window->AreaHintText(), QStringLiteral("Circle (40,40) Radius: 20"));

        prompts.queueAnswer(PromptButton::Yes);
        ClickMenuItem(*window, QStringLiteral("&Areas"), removal);
        ASSERT_EQ(window->Panel()->Map().Count(), 0) << removal;
        EXPECT_EQ(window->AreaHintText(), QString()) << removal;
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
        const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow,
                                                           combo);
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
