// The Tip of the Day window, the credits marquee, the About box and the contact box as widgets.
#include "common/IniUnit.h"
#include "platform/AppPaths.h"
#include "platform/StartupGlobals.h"
#include "shell/help/AboutForm.h"
#include "shell/help/ContactForm.h"
#include "shell/help/Marquee.h"
#include "shell/help/TipOfTheDayForm.h"
#include "shell/help/TipRules.h"
#include "support/DialogRunner.h"
#include "support/UserFolderFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <optional>

namespace {

// tips.dat in a private program folder and brisk.ini in a private user folder.
class TipOfTheDayTest : public UserFolderTest
{
protected:
    // ProgramFolder gets a trailing slash because callers, such as the remove below, append
    // "tips.dat" straight to it.
    void SetUp() override
    {
        UserFolderTest::SetUp();
        Globals().ProgramFolder = tree.makeDir(QStringLiteral("program")) + QLatin1Char('/');
        Globals().IniPath = Globals().UserFolder + QStringLiteral("brisk.ini");
    }
    void writeTips(const QByteArray &bytes) { tree.write(QStringLiteral("program/tips.dat"), bytes); }
    // The default -99 tells a never-written value apart from any index the form could store.
    int storedIndex() const { return Ini_Unit::IniReadInteger(Globals().IniPath, "General", "TipOfTheDayNum", -99); }
    void storeIndex(int index) { Ini_Unit::IniWriteInteger(Globals().IniPath, "General", "TipOfTheDayNum", index); }
};

} // namespace

TEST_F(TipOfTheDayTest, ShowsTheStoredTipAndStoresTheNextOnClose)
{
    // Three tips and a stored index of 2 show the third; the index stored on close, 0, is the next
    // one wrapped past the end.
    writeTips("First tip\r\nSecond tip\r\nThird tip\r\n");
    storeIndex(2);
    QString shown;
    bool ticked = false;
    // WhenModal runs this once the dialog started by exec below is up: it records the tip and the
    // box, unticks it and closes.
    WhenModal<TfrmTipOfTheDay>([&](TfrmTipOfTheDay &d) {
        shown = d.lblTip->text();
        ticked = d.chkShowStartup->isChecked();
        d.chkShowStartup->setChecked(false);
        d.btnClose->click();
    });
    TfrmTipOfTheDay form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tip of the Day"));
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_EQ(shown, QStringLiteral("Third tip"));
    EXPECT_TRUE(ticked);
    // The unticked box is what showAtStartup reports after the dialog has closed.
    EXPECT_FALSE(form.showAtStartup());
    EXPECT_EQ(storedIndex(), 0);
}

TEST_F(TipOfTheDayTest, PreviousAndNextWrapAndStepOverEmptyLines)
{
    // Indices are 0 First, 1 empty, 2 Third, 3 Fourth: Previous from 0 wraps to 3, Next from 3
    // wraps to 0, and Next from 0 steps over 1 to reach 2.
    writeTips("First\r\n\r\nThird\r\nFourth\r\n");
    storeIndex(0);
    TfrmTipOfTheDay form;
    form.show();
    EXPECT_EQ(form.lblTip->text(), QStringLiteral("First"));
    form.btnPrevious->click();
    EXPECT_EQ(form.lblTip->text(), QStringLiteral("Fourth"));
    form.btnNext->click();
    EXPECT_EQ(form.lblTip->text(), QStringLiteral("First"));
    form.btnNext->click();
    EXPECT_EQ(form.lblTip->text(), QStringLiteral("Third"));
    form.btnPrevious->click();
    EXPECT_EQ(form.lblTip->text(), QStringLiteral("First"));
    // Rejecting the form stores an index as well.
    form.reject();
    EXPECT_EQ(storedIndex(), 1); // the empty line's index: the next showing steps over it
}

TEST_F(TipOfTheDayTest, StoredIndexPastTheEndStartsAtTheFirstTip)
{
    writeTips("Only one\r\n");
    // Index 7 lies past the single tip, so showing falls back to index 0.
    storeIndex(7);
    TfrmTipOfTheDay form;
    form.show();
    EXPECT_EQ(form.lblTip->text(), QStringLiteral("Only one"));
    EXPECT_EQ(form.tipIndex(), 0);
}

TEST_F(TipOfTheDayTest, MissingEmptyOrBlankFileShowsTheMissingTip)
{
    // No file, an empty one, and one of blank lines only.
    for (const std::optional<QByteArray> &content :
         {std::optional<QByteArray>(), std::optional<QByteArray>(""), std::optional<QByteArray>(" \r\n\r\n\t\r\n")}) {
        // Removed each round so the last round's file is gone when this round has no content.
        QFile::remove(Globals().ProgramFolder + QStringLiteral("tips.dat"));
        if (content)
            writeTips(*content);
        storeIndex(3);
        TfrmTipOfTheDay form;
        form.show();
        EXPECT_EQ(form.lblTip->text(), QStringLiteral("Tips.dat file missing!"));
        // Stepping either way keeps the missing text when there is no showable tip.
        form.btnNext->click();
        form.btnPrevious->click();
        EXPECT_EQ(form.lblTip->text(), QStringLiteral("Tips.dat file missing!"));
        form.accept();
        // The stored 3 is replaced by 0 after closing.
        EXPECT_EQ(storedIndex(), 0);
    }
}

TEST(TipsFile, ShippedTipsAreAllShowable)
{
    // The shipped file from the source tree; a first entry equal to the missing text would mean
    // loading fell back.
    const QStringList tips = TipRules::LoadTips(QStringLiteral(VELVOR_SOURCE_DIR "/data/tips.dat"));
    EXPECT_GE(tips.size(), 10);
    for (const QString &tip : tips) {
        SCOPED_TRACE(tip.left(80).toStdString());
        EXPECT_FALSE(TipRules::IsBlankTip(tip));
    }
    EXPECT_NE(tips.first(), TipRules::MissingTipsText);
}

TEST(Marquee, WithoutLinesItNeverStarts)
{
    TddgMarquee marquee;
    // With no lines to show, asking it to run leaves it stopped.
    marquee.SetRunning(true);
    EXPECT_FALSE(marquee.isRunning());
}

TEST(Marquee, RunsToTheEndThenRestartsOrStops)
{
    for (const bool continuous : {true, false}) {
        TddgMarquee marquee;
        marquee.resize(200, 60);
        marquee.SetItems({"Heading", "line", "", "Heading 2"});
        marquee.ContinuousScroll = continuous;
        QSignalSpy done(&marquee, &TddgMarquee::OnDone);
        marquee.SetRunning(true);
        ASSERT_TRUE(marquee.isRunning());
        ASSERT_GT(marquee.lineHeight(), 0);
        EXPECT_EQ(marquee.offset(), 0);
        // Each Advance moves the offset by 2.
        marquee.Advance();
        EXPECT_EQ(marquee.offset(), 2);
        // The widget's 60-pixel height plus the four lines' height, less one step; the loop stops
        // at the first offset above it, and one more Advance ends the run: a continuous marquee
        // starts again at 0 without OnDone, the other stops and emits OnDone once.
        const int limit = 60 + 4 * marquee.lineHeight() - 2;
        while (marquee.isRunning() && marquee.offset() <= limit)
            marquee.Advance();
        ASSERT_TRUE(marquee.isRunning());
        marquee.Advance(); // the step past the last line
        if (continuous) {
            EXPECT_TRUE(marquee.isRunning());
            EXPECT_EQ(marquee.offset(), 0);
            EXPECT_EQ(done.count(), 0);
        } else {
            EXPECT_FALSE(marquee.isRunning());
            EXPECT_EQ(done.count(), 1);
        }
    }
}

TEST(Marquee, DownwardRunStartsAtTheBottom)
{
    TddgMarquee marquee;
    marquee.resize(200, 60);
    marquee.ScrollDown = true;
    marquee.SetItems({"a", "b", "c"});
    marquee.SetRunning(true);
    // Three lines' height plus twice the 60-pixel height, less 60, i.e. three lines plus 60; the
    // first Advance takes 2 off.
    EXPECT_EQ(marquee.offset(), 3 * marquee.lineHeight() + 2 * 60 - 60);
    marquee.Advance();
    EXPECT_EQ(marquee.offset(), 3 * marquee.lineHeight() + 60 - 2);
}

TEST(AboutBox, PictureSetsTheLayoutAndTheCreditsRun)
{
    // Collects each URL opened while the test runs, read back through its urls.
    OpenedUrls opened;
    TfrmAbout about;
    about.setVersion(QStringLiteral("8.0"));
    about.setWebsite(MakerHomePageURL);
    ASSERT_TRUE(about.pictureLoaded());
    ASSERT_NE(about.marquee, nullptr);
    EXPECT_EQ(about.size(), QSize(520, 372));
    EXPECT_EQ(about.lblWebsite->pos(), QPoint(276, 339));
    EXPECT_EQ(about.btnOK->pos(), QPoint(440, 312));
    EXPECT_EQ(about.lblVersion->pos(), QPoint(35, 150));
    EXPECT_EQ(about.marquee->geometry(), QRect(136, 120, 341, 145));
    EXPECT_TRUE(about.marquee->ContinuousScroll);
    EXPECT_EQ(about.marquee->Items(), AboutCredits());
    EXPECT_EQ(about.lblVersion->text(), QStringLiteral("Version 8.0"));
    // The credits run only once the box is shown.
    EXPECT_FALSE(about.marquee->isRunning());
    about.show();
    EXPECT_TRUE(about.marquee->isRunning());

    // A click on the website label opens the URL given to setWebsite.
    QTest::mouseClick(about.lblWebsite, Qt::LeftButton);
    EXPECT_EQ(opened.urls, QStringList{MakerHomePageURL});
    about.btnOK->click();
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

TEST(AboutBox, CreditsAreEightStaffEntriesThanksAndTwoAcknowledgements)
{
    const QStringList credits = AboutCredits();
    // Eight entries of a two-line entry and a blank (24), four lines of thanks, one blank and two
    // three-line acknowledgements: 35 lines; index 28 is the blank after the thanks.
    ASSERT_EQ(credits.size(), 8 * 3 + 4 + 1 + 2 * 3);
    for (int entry = 0; entry < 8; ++entry) {
        EXPECT_FALSE(credits[entry * 3].isEmpty());
        EXPECT_FALSE(credits[entry * 3 + 1].isEmpty());
        EXPECT_TRUE(credits[entry * 3 + 2].isEmpty());
    }
    EXPECT_TRUE(credits[28].isEmpty());
    EXPECT_TRUE(credits.last().isEmpty());
}

TEST(AboutBox, EntryShowsTheBoxUntilItIsClosed)
{
    QString version;
    // Escape closes the modal box, so ShowAboutBox below returns.
    WhenModal<TfrmAbout>([&](TfrmAbout &d) {
        version = d.lblVersion->text();
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    ShowAboutBox(QStringLiteral("8.0"), MakerHomePageURL);
    EXPECT_EQ(version, QStringLiteral("Version 8.0"));
}

TEST(ContactBox, ButtonTakesTheOkCaptionAndTheAddressOpens)
{
    OpenedUrls opened;
    // With false the OK button is expected to read "Cool".
    SetDialogButtonCaptions(false);
    TfrmContact contact;
    EXPECT_EQ(contact.btnOK->text(), QStringLiteral("Cool"));
    contact.show();
    QTest::mouseClick(contact.lblWebsite, Qt::LeftButton);
    EXPECT_EQ(opened.urls, QStringList{MakerContactPageURL});

    // ShowContactBox runs the box modally; clicking OK lets it return.
    WhenModal<TfrmContact>([](TfrmContact &d) { d.btnOK->click(); });
    ShowContactBox();
}
