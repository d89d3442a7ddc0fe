// The editor commands that the Format menu runs in the visual view, the text colour it reads back
// and the page title that Insert Title sets, through the bridge the document routines use.
#include "VisualEditorFixture.h"
#include "visual/VisualBridge.h"

using VisualFormattingTest = VisualEditorFixture;

TEST_F(VisualFormattingTest, FormatCommandsChangeTheSelectedWord)
{
    VisualBridge bridge(*editor);
    // Each row runs one command on the selected "word" and then looks for its fragment in the
    // body's innerHTML; a null value is passed to ExecCommand as an empty QString.
    struct Case {
        const char *command;
        const char *value;
        const char *shown; // found in the body afterwards
    };
    // The foreColor row gives "#FF0000" but expects "#ff0000" in the body, and the justify rows
    // look only for the alignment word, not for the markup that carries it.
    const Case cases[] = {
        {"bold", nullptr, "<b>word</b>"},
        {"italic", nullptr, "<i>word</i>"},
        {"underline", nullptr, "<u>word</u>"},
        {"strikeThrough", nullptr, "<strike>word</strike>"},
        {"subscript", nullptr, "<sub>word</sub>"},
        {"superscript", nullptr, "<sup>word</sup>"},
        {"fontSize", "5", "<font size=\"5\">word</font>"},
        {"foreColor", "#FF0000", "<font color=\"#ff0000\">word</font>"},
        {"justifyCenter", nullptr, "center"},
        {"justifyRight", nullptr, "right"},
        {"justifyFull", nullptr, "justify"},
        {"formatBlock", "p", "<p>a word here</p>"},
    };
    for (const Case &c : cases) {
        // The page is loaded again for each row, so each command starts from unformatted text and
        // an unmodified editor; without this, one row's markup and modified flag would carry into
        // the next.
        load("<html><body><div>a word here</div></body></html>");
        selectWord(QStringLiteral("word"));
        EXPECT_TRUE(bridge.ExecCommand(QLatin1String(c.command), c.value ? QLatin1String(c.value) : QString()))
            << c.command;
        const QString body = evaluate(QStringLiteral("document.body.innerHTML")).toString();
        EXPECT_TRUE(body.contains(QLatin1String(c.shown))) << c.command << ": " << body.toStdString();
        EXPECT_TRUE(bridge.IsModified()) << c.command;
    }
}

TEST_F(VisualFormattingTest, TextColourIsReadBackAfterItWasSet)
{
    VisualBridge bridge(*editor);
    load("<html><body><p>a word here</p></body></html>");
    selectWord(QStringLiteral("word"));
    ASSERT_TRUE(bridge.ExecCommand(QStringLiteral("foreColor"), QStringLiteral("#12ABEF")));
    // The word is selected again before the colour is read back.
    selectWord(QStringLiteral("word"));
    // The colour comes back in rgb form, one decimal per hex pair: 0x12 is 18, 0xAB is 171, 0xEF
    // is 239.
    EXPECT_EQ(bridge.CommandValue(QStringLiteral("foreColor")), QStringLiteral("rgb(18, 171, 239)"));
}

TEST_F(VisualFormattingTest, PageTitleIsSetAndKeptInThePage)
{
    VisualBridge bridge(*editor);
    load("<html><head><title>Old</title></head><body><p>x</p></body></html>");
    EXPECT_EQ(bridge.PageTitle(), QStringLiteral("Old"));
    // A freshly loaded page counts as unmodified; only SetPageTitle changes that.
    EXPECT_FALSE(bridge.IsModified());
    // The ampersand and quotes come back unchanged from PageTitle, while DocumentHtml writes the
    // ampersand as &amp; and leaves the quotes as they are.
    bridge.SetPageTitle(QStringLiteral("New & \"improved\""));
    EXPECT_EQ(bridge.PageTitle(), QStringLiteral("New & \"improved\""));
    EXPECT_TRUE(bridge.IsModified());
    EXPECT_TRUE(bridge.DocumentHtml().contains("<title>New &amp; \"improved\"</title>"));

    // This page has no head or title, yet SetPageTitle still puts a title element into it.
    load("<html><body><p>x</p></body></html>");
    bridge.SetPageTitle(QStringLiteral("Made"));
    EXPECT_TRUE(bridge.DocumentHtml().contains("<title>Made</title>"));
}
