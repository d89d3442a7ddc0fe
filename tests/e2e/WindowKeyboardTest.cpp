// The real program on an X screen without a window manager (xcb under Xvfb, as ctest runs these
// tests): nothing but the program gives its windows the keyboard there. The main window has it
// from its start and again after each dialog or box closes, so its shortcuts work: the user's
// typing and Ctrl+S are checked in the saved file.
#include "RunningProgram.h"
#include "XScreen.h"
#include "support/TempTree.h"

#include <QFile>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class WindowKeyboard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (TestPlatform() != QLatin1String("xcb"))
            GTEST_SKIP() << "the keyboard of an X screen only on a display";
        env = ProgramEnvironment(tree);
    }

    // Types Letter into the code (at the caret, from the start of the page on) and presses Ctrl+S:
    // the file on disk then starts with Expected.
    void typeAndSave(const char *letter, const QByteArray &expected)
    {
        ASSERT_TRUE(runXdotool({QStringLiteral("type"), QString::fromLatin1(letter)}));
        ASSERT_TRUE(runXdotool({QStringLiteral("key"), QStringLiteral("ctrl+s")}));
        EXPECT_TRUE(waitUntil([&] { return tree.read(QStringLiteral("site/page.html")).startsWith(expected); }, 20000))
            << "Ctrl+S did not save \"" << expected.constData() << "\": " << tree.read(QStringLiteral("site/page.html")).constData();
    }

    // The windows of the program on the screen other than the main window (a dialog or a box).
    QStringList otherWindows(qint64 pid, const QString &mainWindow) const
    {
        QStringList windows = shownWindowsOf(pid, QStringLiteral("."));
        windows.removeAll(mainWindow);
        return windows;
    }

    // Writes the page afresh; its path, for the program to open.
    QString writePage() const
    {
        return tree.write(QStringLiteral("site/page.html"), "<html><body><p>a page</p></body></html>\n");
    }

    // The program's one main window once it has opened Page; empty (and the test failed) otherwise.
    QString mainWindowOf(RunningProgram &program, const QString &page)
    {
        const QStringList windows = mainWindowOnceOpened(program, tree, page);
        EXPECT_TRUE(program.running()) << program.endReport();
        EXPECT_EQ(windows.size(), 1);
        return program.running() && windows.size() == 1 ? windows.first() : QString();
    }

    TempTree tree;
    QProcessEnvironment env;
};

} // namespace

TEST_F(WindowKeyboard, TheMainWindowHasTheKeyboardFromItsStartAndAfterEachDialogCloses)
{
    struct Start {
        const char *name;
        const char *settings;
        bool tipShown;
    };
    const Start starts[] = {
        {"nothing shown at start", "[General]\nShowTipOfTheDay=0\n", false},
        {"the Tip of the Day shown at start", "[General]\nShowTipOfTheDay=1\n", true},
    };
    for (const Start &start : starts) {
        SCOPED_TRACE(start.name);
        tree.write(QStringLiteral("home/brisk.ini"), start.settings);
        QFile::remove(tree.path(QStringLiteral("opened.log")));
        const QString page = writePage();

        RunningProgram program(env, {page}, tree.path(), true);
        const qint64 pid = program.process().processId();
        const QString mainWindow = mainWindowOf(program, page);
        ASSERT_FALSE(mainWindow.isEmpty());
        if (start.tipShown) {
            ASSERT_TRUE(waitUntil([&] { return !otherWindows(pid, mainWindow).isEmpty(); })) << "no tip showed";
            ASSERT_TRUE(waitUntil([&] { return keyboardWindow() != mainWindow; }, 20000));
            ASSERT_TRUE(runXdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
            ASSERT_TRUE(waitUntil([&] { return otherWindows(pid, mainWindow).isEmpty(); })) << "the tip stayed";
        }
        EXPECT_TRUE(waitUntil([&] { return keyboardWindow() == mainWindow; }, 20000))
            << "the main window does not have the keyboard once shown";
        typeAndSave("a", "a<html>");
        ASSERT_FALSE(HasFailure());

        // A dialog by its shortcut (Replace), and a box from the menus (Help > About, the last
        // item), each closed with Escape.
        const QStringList dialogKeys[] = {{QStringLiteral("ctrl+h")},
                                          {QStringLiteral("alt+h"), QStringLiteral("Up"), QStringLiteral("Return")}};
        const char *letters[] = {"b", "c"};
        QByteArray saved = "a";
        for (int index = 0; index < 2; ++index) {
            SCOPED_TRACE(dialogKeys[index].join(QLatin1Char(' ')).toStdString());
            ASSERT_TRUE(runXdotool(QStringList{QStringLiteral("key")} + dialogKeys[index]));
            ASSERT_TRUE(waitUntil([&] { return !otherWindows(pid, mainWindow).isEmpty(); })) << "no dialog showed";
            ASSERT_TRUE(waitUntil([&] { return keyboardWindow() != mainWindow; }, 20000))
                << "the dialog does not have the keyboard";
            ASSERT_TRUE(runXdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
            ASSERT_TRUE(waitUntil([&] { return otherWindows(pid, mainWindow).isEmpty(); })) << "the dialog stayed";
            EXPECT_TRUE(waitUntil([&] { return keyboardWindow() == mainWindow; }, 20000))
                << "the main window does not have the keyboard back";
            saved += letters[index];
            typeAndSave(letters[index], saved + "<html>");
            ASSERT_FALSE(HasFailure());
        }
        program.signal(SIGTERM);
        ASSERT_TRUE(program.finishes()) << program.endReport();
        EXPECT_EQ(program.process().exitCode(), 0) << program.endReport();
    }
}

// The first About box of a run goes as soon as its OK is pressed: the keys typed right after,
// without waiting to see the box go, reach the page rather than the box on its way out.
TEST_F(WindowKeyboard, KeysTypedRightAfterTheFirstAboutBoxIsClosedReachThePage)
{
    tree.write(QStringLiteral("home/brisk.ini"), "[General]\nShowTipOfTheDay=0\n");
    const QString page = writePage();
    RunningProgram program(env, {page}, tree.path(), true);
    const qint64 pid = program.process().processId();
    const QString mainWindow = mainWindowOf(program, page);
    ASSERT_FALSE(mainWindow.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return keyboardWindow() == mainWindow; }, 20000));

    ASSERT_TRUE(runXdotool({QStringLiteral("key"), QStringLiteral("alt+h"), QStringLiteral("Up"), QStringLiteral("Return")}));
    ASSERT_TRUE(waitUntil([&] { return !otherWindows(pid, mainWindow).isEmpty(); })) << "no box showed";
    ASSERT_TRUE(waitUntil([&] { return keyboardWindow() != mainWindow; }, 20000)) << "the box does not have the keyboard";
    ASSERT_TRUE(runXdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    typeAndSave("x", "x<html>");
    EXPECT_TRUE(otherWindows(pid, mainWindow).isEmpty());
    program.signal(SIGTERM);
    ASSERT_TRUE(program.finishes()) << program.endReport();
}
