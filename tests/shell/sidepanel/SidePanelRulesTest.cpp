/*
 * Checks the side panel's rules that need no window: fitting a picture preview to its viewer, the
 * start action for pinning, the slide steps, where the mouse counts as over the panel, the file
 * and project pop-up states, where an added folder lies against the project root, and the special
 * character rows. Most tests are tables of cases, each handed to one rule, with the inputs written
 * out when a case fails. Only the pop-up test sets globals, under a ScopedGlobals held for that
 * test.
 */
#include "shell/sidepanel/SidePanelRules.h"
#include "platform/StartupGlobals.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

using namespace SidePanelRules;

TEST(SidePanelRules, PictureIsFittedToTheViewersShortSide)
{
    struct Case {
        QSize picture, viewer, expected;
    };
    // The expected sizes agree with the short side less 17 pixels, the other side scaled and cut
    // down: 90 - 17 = 73 high, then 400 * 73 / 300 = 97.3 gives 97 wide; in the third case 185 -
    // 17 = 168 wide, then 10 * 168 / 1000 = 1.68 gives 1. A zero side gives 0x0.
    const Case cases[] = {
        {{400, 300}, {185, 90}, {97, 73}},  // wider than high: the height decides
        {{300, 400}, {90, 185}, {73, 97}},  // higher than wide: the width decides
        {{1000, 10}, {185, 185}, {168, 1}}, // a square viewer counts as higher than wide
        {{0, 300}, {185, 90}, {0, 0}},      // a picture that could not be measured
    };
    for (const Case &c : cases)
        EXPECT_EQ(FittedPictureSize(c.picture, c.viewer), c.expected) << c.picture.width() << "x" << c.picture.height();
}

TEST(SidePanelRules, PreviewShowsSmallPicturesAsTheyAreAndFitsLargeOnes)
{
    // 400x300 does not fit 185x90, so the tag gets the fitted 97x73 of the case above.
    const QString fitted = PreviewPage(QStringLiteral("/pics/big.png"), {400, 300}, {185, 90});
    EXPECT_EQ(fitted, QStringLiteral("<html><body>\n<img src=\"file:///pics/big.png\" width=\"97\"\n"
                                     "align=\"left\" height=\"73\">\n</body></html>\n"));
    // A picture that fits, even exactly at the viewer's size, and one of 0x0 get a tag without
    // width or height.
    for (const QSize picture : {QSize(185, 90), QSize(10, 10), QSize(0, 0)}) {
        const QString page = PreviewPage(QStringLiteral("/pics/a.png"), picture, {185, 90});
        EXPECT_TRUE(page.contains(QStringLiteral("src=\"file:///pics/a.png\""))) << page.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("width="))) << page.toStdString();
    }
    // One pixel too high is too large.
    EXPECT_TRUE(PreviewPage(QStringLiteral("/a.png"), {185, 91}, {185, 90}).contains(QStringLiteral("height=\"73\"")));
}

TEST(SidePanelRules, StartModeDecidesWhetherThePanelIsPinned)
{
    struct Case {
        int mode;
        bool atStart, afterPreferences, viewPanelLast, pinned;
        StartAction expected;
    };
    // Columns: mode, at start, after Preferences, pinned at last exit, pinned now. At start mode 0
    // unpins a pinned panel and mode 1 pins an unpinned one; mode 2 pins only when the panel was
    // pinned at the last exit.
    const Case cases[] = {
        {0, true, false, true, false, StartAction::Nothing},  {0, true, false, false, true, StartAction::Unpin},
        {3, true, false, true, true, StartAction::Unpin}, // pins itself only on its first slide-out
        {1, true, false, false, false, StartAction::Pin},     {1, true, false, false, true, StartAction::Nothing},
        {2, true, false, true, false, StartAction::Pin}, // pinned at the last exit
        {2, true, false, false, false, StartAction::Nothing}, {2, false, false, true, false, StartAction::Nothing},
        {1, false, true, false, false, StartAction::Pin}, // after Preferences only mode 1 acts
        {1, false, true, false, true, StartAction::Nothing},  {0, false, true, false, true, StartAction::Nothing},
        {2, false, true, true, false, StartAction::Nothing},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StartModeAction(c.mode, c.atStart, c.afterPreferences, c.viewPanelLast, c.pinned), c.expected)
            << "mode " << c.mode << " atStart " << c.atStart << " afterPreferences " << c.afterPreferences;
}

TEST(SidePanelRules, PanelSlidesOutByTenAndBackByFiveNeverPastItsEnd)
{
    // Sliding out adds 10 up to the end given: -158 goes to -148, and 20 stops at 27 rather than
    // 30.
    EXPECT_EQ(NextSlideLeft(-158, 27, true), -148);
    EXPECT_EQ(NextSlideLeft(20, 27, true), 27);
    EXPECT_EQ(NextSlideLeft(27, 27, true), 27);
    // Sliding back takes 5 down to the end: 27 goes to 22, and -155 stops at -158 rather than
    // -160.
    EXPECT_EQ(NextSlideLeft(27, -158, false), 22);
    EXPECT_EQ(NextSlideLeft(-155, -158, false), -158);
    EXPECT_EQ(NextSlideLeft(-158, -158, false), -158);
}

TEST(SidePanelRules, MouseCountsAsOverThePanelOverTheStripOrTheOpenPanel)
{
    // The strip is 27x500; the last two numbers are the panel's width and height, so x 212 and y
    // 499 are the last points inside.
    const QSize host(27, 500);
    EXPECT_TRUE(MouseOverSidePanel({10, 10}, host, 212, 500));
    EXPECT_TRUE(MouseOverSidePanel({200, 499}, host, 212, 500));
    EXPECT_FALSE(MouseOverSidePanel({213, 10}, host, 212, 500));
    EXPECT_FALSE(MouseOverSidePanel({200, 10}, host, 27, 500)); // the panel has slid back
    EXPECT_FALSE(MouseOverSidePanel({-1, 10}, host, 212, 500));
    EXPECT_FALSE(MouseOverSidePanel({10, 501}, host, 212, 500));
}

TEST(SidePanelRules, FilePopupFollowsTheFileAndTheSelection)
{
    ScopedGlobals globals;
    // Each case's file falls in exactly one of these lists.
    Globals().HTMLFileExts = QStringLiteral("*.html;*.htm;");
    Globals().TextFileExts = QStringLiteral("*.txt;");
    Globals().ServerFileExts = QStringLiteral("*.php;");
    Globals().ImageFileExts = QStringLiteral("*.gif;*.png;");
    Globals().SoundFileExts = QStringLiteral("*.wav;");
    struct Case {
        int count;
        bool document;
        const char *file;
        FileMenuStates expected; // link, image, sound, editor, convert, associated, picture desk
    };
    // With one file, link, image and sound need an open document. With no file, only the
    // associated item stays. With two or more files, every item is off.
    const Case cases[] = {
        {1, true, "/a/b.png", {true, true, false, false, true, true, true}},
        {1, false, "/a/b.png", {false, false, false, false, true, true, true}},
        {1, true, "/a/b.wav", {true, false, true, false, false, true, false}},
        {1, false, "/a/b.php", {false, false, false, true, false, true, false}},
        {0, false, "", {false, false, false, false, false, true, false}},
        {2, true, "/a/b.html", {}},
        {5, true, "/a/b.png", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileMenuStatesFor(c.count, c.document, QLatin1String(c.file)), c.expected)
            << c.file << " " << c.count;
}

TEST(SidePanelRules, AddedFolderMustLieBelowTheProjectRootAsAWholeFolderName)
{
    struct Case {
        const char *folder, *root;
        FolderPlace expected;
    };
    // Dots and doubled or trailing slashes do not count. The root must be a whole leading folder
    // name, so "/site2/" lies outside "/site/". Below "/" any folder lies inside.
    const Case cases[] = {
        {"/site/", "/site/", FolderPlace::Root},
        {"/site", "/site/", FolderPlace::Root},
        {"/site/./img/../", "/site", FolderPlace::Root},
        {"/site/img/", "/site/", FolderPlace::Inside},
        {"/site//img", "/site/", FolderPlace::Inside},
        {"/old/site/img/", "/site/", FolderPlace::Outside}, // holds the root's text, not below it
        {"/site2/", "/site/", FolderPlace::Outside},
        {"/Site/img/", "/site/", FolderPlace::Outside}, // letter case counts
        {"/", "/site/", FolderPlace::Outside},
        {"/x/", "/", FolderPlace::Inside},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ProjectFolderPlace(QLatin1String(c.folder), QLatin1String(c.root)), c.expected)
            << c.folder << " in " << c.root;
}

TEST(SidePanelRules, ProjectItemsNeedAnOpenProject)
{
    // Without an open project all three items are off, whatever the two numbers are.
    EXPECT_EQ(ProjectMenuStatesFor(false, 3, 3), (ProjectMenuStates{false, false, false}));
    EXPECT_EQ(ProjectMenuStatesFor(true, 0, -1), (ProjectMenuStates{true, false, false}));
    EXPECT_EQ(ProjectMenuStatesFor(true, 1, 1), (ProjectMenuStates{true, true, false})); // the root folder stays
    EXPECT_EQ(ProjectMenuStatesFor(true, 0, 2), (ProjectMenuStates{true, false, true}));
}

TEST(SidePanelRules, CharactersAreSixFixedRowsThenTheFirst64RuleLines)
{
    const QList<SpecialCharRow> fixed = SpecialCharRows({});
    ASSERT_EQ(fixed.size(), 6);
    EXPECT_EQ(fixed[0], (SpecialCharRow{QStringLiteral("&lt;"), QStringLiteral("<")}));
    EXPECT_EQ(fixed[4], (SpecialCharRow{QStringLiteral("&nbsp;"), QStringLiteral("(space)")}));
    EXPECT_EQ(fixed[5].entity, QStringLiteral("&#151;"));

    // Rule lines end in CRLF or LF. The entity runs from after the first ";" to the next ";", so "
    // e acute" is dropped, and "no end" gives no entity.
    QByteArray rules = "\xc3\xa9;&eacute; e acute\r\n\xc2\xa9;&copy;\n\xc2\xae;no end\n";
    for (int index = 0; index < 70; ++index)
        rules += "x;&#" + QByteArray::number(index) + ";\n";
    const QList<SpecialCharRow> rows = SpecialCharRows(rules);
    ASSERT_EQ(rows.size(), 6 + 64);
    EXPECT_EQ(rows[6], (SpecialCharRow{QStringLiteral("&eacute;"), QString(QChar(0xe9))}));
    EXPECT_EQ(rows[7], (SpecialCharRow{QStringLiteral("&copy;"), QString(QChar(0xa9))}));
    EXPECT_EQ(rows[8].entity, QString());
    EXPECT_EQ(rows.last().entity, QStringLiteral("&#60;"));
}
