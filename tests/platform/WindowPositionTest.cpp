/*
 * Tests reading and writing a window's place in the ini file's Position section, each in its own
 * temporary folder. LoadWindowPosition sets the widget's geometry and returns the stored state: 0
 * for normal, 1 for maximised and 2 for minimised. A missing file, or a rectangle that cannot be
 * used, gives the primary screen's work area. SaveWindowPosition keeps the file's other sections
 * and stores the window's normal rectangle, whatever state it is in.
 */
#include "platform/WindowPosition.h"

#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

using namespace GeneralUtils;

namespace {

// Load falls back to the available geometry of the primary screen, so the expected values depend
// on the screen the tests run on.
QRect workArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

TEST(WindowPositionTest, WithoutAStoredPositionTheWindowCoversTheWorkArea)
{
    TempTree tree;
    QWidget window;
    // Loading without a file gives state 0 and does not create the file.
    EXPECT_EQ(LoadWindowPosition(&window, tree.path("brisk.ini")), 0);
    EXPECT_EQ(window.geometry(), workArea());
    EXPECT_FALSE(tree.exists("brisk.ini"));
}

TEST(WindowPositionTest, StoredRectangleAndStateAreRead)
{
    TempTree tree;
    struct Case {
        QByteArray file;
        QRect expected;
        int state;
    };
    const QRect area = workArea();
    // Right and Bottom are edges, not sizes: 410 - 10 gives width 400 and 320 - 20 gives height
    // 300. Section and key names match in any case, and "$10" is read as hex 16, so 416 - 16 is
    // again 400. Unreadable or empty Left and Top fall back to the work area's corner, and an
    // unreadable State gives 0.
    const Case cases[] = {
        {"[Position]\r\nLeft=10\r\nTop=20\r\nRight=410\r\nBottom=320\r\nState=1\r\n", {10, 20, 400, 300}, 1},
        {"[position]\nleft=$10\ntop=5\nright=416\nbottom=305\nstate=2\n", {16, 5, 400, 300}, 2},
        {"[Position]\nLeft=junk\nTop=\nRight=300\nBottom=200\nState=x\n",
         {area.left(), area.top(), 300 - area.left(), 200 - area.top()},
         0},
    };
    for (const Case &c : cases) {
        QWidget window;
        EXPECT_EQ(LoadWindowPosition(&window, tree.write("brisk.ini", c.file)), c.state) << c.file.constData();
        EXPECT_EQ(window.geometry(), c.expected) << c.file.constData();
    }
}

// Stored numbers at the ends of the int range never overflow; a rectangle no window can have gives
// the work area.
TEST(WindowPositionTest, ExtremeStoredNumbersGiveTheWorkArea)
{
    TempTree tree;
    // The cases cover an edge difference beyond int, reversed edges, a zero width, a window placed
    // at the far end of the range, and hex numbers at the ends of the range.
    const QByteArray cases[] = {
        "[Position]\nLeft=-2147483648\nTop=0\nRight=2147483647\nBottom=300\n",
        "[Position]\nLeft=0\nTop=-2147483648\nRight=300\nBottom=2147483647\n",
        "[Position]\nLeft=2147483647\nTop=0\nRight=-2147483648\nBottom=300\n",
        "[Position]\nLeft=2147483000\nTop=0\nRight=2147483647\nBottom=300\n",
        "[Position]\nLeft=500\nTop=0\nRight=500\nBottom=300\n",
        "[Position]\nLeft=$7FFFFFFF\nTop=$80000000\nRight=0\nBottom=0\n",
    };
    for (const QByteArray &file : cases) {
        QWidget window;
        LoadWindowPosition(&window, tree.write("brisk.ini", file));
        EXPECT_EQ(window.geometry(), workArea()) << file.constData();
    }
}

TEST(WindowPositionTest, SavingAMaximisedWindowStoresItsNormalRectangleAndRestoresIt)
{
    TempTree tree;
    // The existing General section must survive the save, with the Position section appended after
    // it.
    const QString path = tree.write("brisk.ini", "[General]\r\nLineNumbers=1\r\n");
    QWidget window;
    window.setGeometry(50, 60, 300, 200);
    window.show();
    window.showMaximized();
    ASSERT_TRUE(window.isMaximized());

    SaveWindowPosition(&window, path);
    EXPECT_FALSE(window.isMaximized());
    // State, Top, Left, Right, Bottom is the written order, with CRLF line ends; 50 + 300 gives
    // Right 350 and 60 + 200 gives Bottom 260.
    EXPECT_EQ(tree.read("brisk.ini"), QByteArray("[General]\r\nLineNumbers=1\r\n[Position]\r\nState=1\r\n"
                                                 "Top=60\r\nLeft=50\r\nRight=350\r\nBottom=260\r\n"));

    QWidget reopened;
    EXPECT_EQ(LoadWindowPosition(&reopened, path), 1);
    EXPECT_EQ(reopened.geometry(), QRect(50, 60, 300, 200));
}

TEST(WindowPositionTest, StatesOfNormalAndMinimisedWindows)
{
    TempTree tree;
    const QString path = tree.path("brisk.ini");
    QWidget window;
    window.setGeometry(5, 6, 200, 100);
    window.show();
    // The file does not exist yet, so this save creates it.
    SaveWindowPosition(&window, path);
    QWidget probe;
    EXPECT_EQ(LoadWindowPosition(&probe, path), 0);
    EXPECT_EQ(probe.geometry(), QRect(5, 6, 200, 100));

    window.showMinimized();
    SaveWindowPosition(&window, path);
    EXPECT_EQ(LoadWindowPosition(&probe, path), 2);
    // As with the maximised window, saving leaves the window in its normal state.
    EXPECT_FALSE(window.isMinimized());
}

} // namespace
