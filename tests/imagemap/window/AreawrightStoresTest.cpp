// The image-map editor's own stores: awtool.dat, mapper.mru and mapforms.ini.
#include "imagemap/window/AreawrightSettings.h"
#include "imagemap/window/MRUList.h"
#include "imagemap/window/XRFormUtils.h"
#include "support/UserFolderFixture.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Every test here starts from default editor settings and leaves the process-wide AreaSettings()
// as it found them, since that object outlives each test.
class AreawrightStoresTest : public UserFolderTest
{
protected:
    void SetUp() override
    {
        UserFolderTest::SetUp();
        // Copied before the reset so TearDown can put the earlier values back, which gtest does
        // even when an assertion ends the test early.
        saved = AreaSettings();
        AreaSettings() = TAreawrightSettings();
    }
    void TearDown() override { AreaSettings() = saved; }
    TAreawrightSettings saved;
};

// Compares field by field, so a field not listed here is not covered by the round trip.
void ExpectSame(const TAreawrightSettings &a, const TAreawrightSettings &b)
{
    EXPECT_EQ(a.FavoriteBrowser, b.FavoriteBrowser);
    EXPECT_EQ(a.ColorMouseOver, b.ColorMouseOver);
    EXPECT_EQ(a.ColorRegular, b.ColorRegular);
    EXPECT_EQ(a.ColorSelected, b.ColorSelected);
    EXPECT_EQ(a.ShowWarningAboutSave, b.ShowWarningAboutSave);
    EXPECT_EQ(a.ShowWizardOnStart, b.ShowWizardOnStart);
    EXPECT_EQ(a.HTMLViewSize, b.HTMLViewSize);
    EXPECT_EQ(a.PropViewSize, b.PropViewSize);
}

TEST_F(AreawrightStoresTest, SettingsSurviveTheStreamFileAndADamagedFileChangesNothing)
{
    TAreawrightSettings changed;
    // A path with spaces and embedded quotes checks that the string is stored whole, not split or
    // unquoted.
    changed.FavoriteBrowser = QStringLiteral("/opt/my browser/run \"it\"");
    changed.ColorMouseOver = 0x123456;
    changed.ColorRegular = 0x000000; // clBlack, stored as a colour name
    changed.ColorSelected = 0xFFFFFF;
    changed.ShowWarningAboutSave = false;
    changed.ShowWizardOnStart = false;
    changed.HTMLViewSize = 240;
    // A negative size checks that sizes are stored signed and pass through save and load
    // unchanged.
    changed.PropViewSize = -7;
    AreaSettings() = changed;
    ASSERT_TRUE(SaveAreawrightSettings());
    // The saved file must begin with the same header bytes that the damaged file below copies.
    EXPECT_TRUE(tree.read(QStringLiteral("awtool.dat")).startsWith("TPF0"));

    // Resetting to defaults first means every field that matches afterwards came from the file.
    AreaSettings() = TAreawrightSettings();
    LoadAreawrightSettings();
    ExpectSame(AreaSettings(), changed);

    // A damaged file is ignored: the values in memory stay.
    tree.write(QStringLiteral("awtool.dat"), QByteArray("TPF0\x13TAreawrightSettings\x00\x0F", 25));
    // These 25 bytes begin like a saved file but hold no complete settings, so the load must apply
    // none of it rather than part.
    LoadAreawrightSettings();
    ExpectSame(AreaSettings(), changed);
}

TEST_F(AreawrightStoresTest, DefaultColoursAreTheStreamsBlueGreenRedValues)
{
    // Colour fields hold the stream's integer with blue in the high byte and red in the low, so
    // ColorFromStream reverses the order to build a QColor.
    const TAreawrightSettings defaults;
    EXPECT_EQ(ColorFromStream(defaults.ColorMouseOver), QColor(0xEC, 0, 0));
    EXPECT_EQ(ColorFromStream(defaults.ColorRegular), QColor(0xA0, 0xA0, 0xA0));
    EXPECT_EQ(ColorFromStream(defaults.ColorSelected), QColor(0, 0x80, 0xFF));
    // Worked the other way: red 0x00, green 0x80 and blue 0xFF pack as 0xFF8000.
    EXPECT_EQ(ColorToStream(QColor(0, 0x80, 0xFF)), 0xFF8000);
}

TEST(MRUListTest, AddingMovesOrInsertsAtTheTopAndKeepsTwenty)
{
    TMRUList list;
    list.AddFile(QStringLiteral("/b.gif"));
    list.AddFile(QStringLiteral("/a.gif"));
    list.AddFile(QStringLiteral("/c.html"));
    list.AddFile(QStringLiteral("/a.gif"));
    // Trace: b, then a above it, then c above a; re-adding a lifts it over c, giving a, c, b, with
    // no duplicate.
    EXPECT_EQ(list.Entries(), QStringList({"/a.gif", "/c.html", "/b.gif"}));
    list.AddFile(QStringLiteral("/a.gif"));
    EXPECT_EQ(list.Entries(), QStringList({"/a.gif", "/c.html", "/b.gif"}));
    // File names differ by case here: another spelling is another file.
    list.AddFile(QStringLiteral("/A.GIF"));
    EXPECT_EQ(list.Entries(), QStringList({"/A.GIF", "/a.gif", "/c.html", "/b.gif"}));

    // Four entries plus 17 new ones make 21, one over the cap of 20, so the oldest entry falls off
    // the end.
    for (int i = 0; i < 17; ++i)
        list.AddFile(QStringLiteral("/f%1.png").arg(i));
    ASSERT_EQ(list.Count(), 20);
    EXPECT_EQ(list.Items(19), QStringLiteral("/c.html")); // "/b.gif", the oldest, was pushed out
    EXPECT_EQ(list.Items(0), QStringLiteral("/f16.png"));
}

TEST(MRUListTest, MissingEntriesGoEachTestedForItsOwnKindAndTheFileRoundTrips)
{
    TempTree tree;
    const QString existing = tree.write(QStringLiteral("x.gif"), "GIF89a");
    const QString folder = tree.makeDir(QStringLiteral("site")) + QLatin1Char('/');
    const QString fileAfterFolder = tree.write(QStringLiteral("z.html"), "<p>");
    const QString mru = tree.path(QStringLiteral("mapper.mru"));
    {
        TMRUList list;
        // The MRU file does not exist yet, so the list starts empty.
        list.LoadFromFile(mru);
        // Added oldest to newest, so from the top the list reads existing, gone/, folder, y.html,
        // z.html.
        for (const QString &entry : {fileAfterFolder, tree.path(QStringLiteral("y.html")), folder,
                                     tree.path(QStringLiteral("gone")) + QLatin1Char('/'), existing})
            list.AddFile(entry);
        // Drops y.html, a missing file, and gone/, a trailing-slash entry whose folder is missing,
        // while the existing folder entry stays; the rest keep their order.
        list.RemoveMissing();
        EXPECT_EQ(list.Entries(), QStringList({existing, folder, fileAfterFolder}));
    } // saved when released
    // The destructor wrote the list top first, each entry ended with CRLF.
    EXPECT_EQ(tree.read(QStringLiteral("mapper.mru")),
              (existing + "\r\n" + folder + "\r\n" + fileAfterFolder + "\r\n").toUtf8());

    // Deleting the file after the save shows that Load itself leaves out entries that no longer
    // exist.
    QFile::remove(existing);
    TMRUList reread;
    ASSERT_TRUE(reread.Load(mru));
    EXPECT_EQ(reread.Entries(), QStringList({folder, fileAfterFolder}));
}

TEST(FormPositionTest, StoredRectanglesAreShiftedIntoTheWorkArea)
{
    struct Case {
        QRect stored, area, expected;
    };
    const QRect area(0, 0, 1600, 1000);
    // Each rectangle keeps its size and is moved inside the area: the first, 800 wide at x 1800,
    // moves left 1000 so its right edge is 1599; the fourth, bottom 1199, moves up 200 to end at
    // 999; the last moves onto an area starting at x 1600.
    const Case cases[] = {
        {QRect(QPoint(1800, 100), QPoint(2599, 699)), area, QRect(QPoint(800, 100), QPoint(1599, 699))},
        {QRect(100, 100, 500, 400), area, QRect(100, 100, 500, 400)},
        {QRect(-300, -50, 400, 300), area, QRect(0, 0, 400, 300)},
        {QRect(200, 900, 400, 300), area, QRect(200, 700, 400, 300)},
        // Larger than the area: the top-left corner stays inside.
        {QRect(500, 500, 2000, 1200), area, QRect(0, 0, 2000, 1200)},
        {QRect(100, 100, 300, 200), QRect(1600, 0, 1280, 1024), QRect(1600, 100, 300, 200)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(XRFormUtils::FitIntoWorkArea(c.stored, c.area), c.expected) << c.stored.x() << "," << c.stored.y();
}

TEST_F(AreawrightStoresTest, WindowPositionsLiveInTheirOwnSectionOfTheirOwnFile)
{
    XRFormUtils::SetPositionFileName(QStringLiteral("mapforms.ini"));
    QWidget window;
    window.setObjectName(QStringLiteral("frmAreawrightMain"));
    // A fresh file has no section for this object name, so nothing is restored and false comes
    // back.
    EXPECT_FALSE(XRFormUtils::RestoreFormPosition(&window)); // nothing stored yet
    window.setGeometry(40, 50, 600, 400);
    XRFormUtils::SaveFormPosition(&window);
    const QByteArray ini = tree.read(QStringLiteral("mapforms.ini"));
    // The section is the object name with Position appended; Right is left plus width, 40 + 600 =
    // 640.
    EXPECT_TRUE(ini.contains("[frmAreawrightMainPosition]")) << ini.constData();
    EXPECT_TRUE(ini.contains("Right=640")) << ini.constData();
    EXPECT_TRUE(ini.contains("State=0")) << ini.constData();

    QWidget other;
    // A different widget with the same object name reads the same section, so a position belongs
    // to the name, not to one widget.
    other.setObjectName(QStringLiteral("frmAreawrightMain"));
    other.resize(100, 100);
    ASSERT_TRUE(XRFormUtils::RestoreFormPosition(&other));
    EXPECT_EQ(other.size(), QSize(600, 400));
}

} // namespace
