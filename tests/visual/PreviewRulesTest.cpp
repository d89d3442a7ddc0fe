// Which documents may be previewed or edited visually, on real documents (no browser needed).
#include "common/GeneralUtils.h"
#include "common/IniUnit.h"
#include "documents/DocumentFixture.h"
#include "documents/DocumentSaving.h"
#include "visual/EditorPageHandOvers.h"
#include "visual/PreviewTest.h"

namespace {

// Installs its own hand-overs, so calls to TestInDefaultBrowser are counted in browserTests, and
// resets both non-preview lists around each test.
class PreviewRulesTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        NonPreviewFixedExts = DefaultNonPreviewFixedExts;
        NonPreviewUserExts.clear();
        SetEditorPageHandOvers(&handOvers);
    }
    void TearDown() override
    {
        // The hand-overs are removed before the base fixture tears down, since they are a member
        // of this fixture.
        SetEditorPageHandOvers(nullptr);
        NonPreviewFixedExts = DefaultNonPreviewFixedExts;
        NonPreviewUserExts.clear();
        DocumentFixture::TearDown();
    }

    // Counts the tests in the default browser.
    struct : EditorPageHandOvers {
        int browserTests = 0;
        void TestInDefaultBrowser() override { ++browserTests; }
    } handOvers;
    int &browserTests = handOvers.browserTests;
};

// The captions the prompts must carry.
const QString notAllowedCaption = QStringLiteral("Preview/Design mode not allowed");
const QString visualCaption = QStringLiteral("Visual Editor Mode Not Permitted");

// An empty path judges the active document. The second argument decides whether the refusal is
// also shown: false refuses silently, true adds one prompt.
TEST_F(PreviewRulesTest, NonPreviewListsRefuseWithTheNotice)
{
    openFile(QStringLiteral("site/app.js"), "var a = 1;\r\n");
    EXPECT_FALSE(CanPreview(QString(), false));
    EXPECT_TRUE(prompts.prompts().isEmpty());
    EXPECT_FALSE(CanPreview(QString(), true));
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].caption, notAllowedCaption);
    EXPECT_TRUE(prompts.prompts()[0].text.startsWith(
        QStringLiteral("This file type cannot be Previewed, edited in Design mode, or Tested externally.")));

    // The path need not be open: .PHP is not in the default lists, so it is allowed.
    EXPECT_TRUE(CanPreview(QStringLiteral("/x/page.PHP"), true));
    NonPreviewUserExts = QStringLiteral("*.php");
    // The user pattern "*.php" refuses ".PHP" too.
    EXPECT_FALSE(CanPreview(QStringLiteral("/x/page.PHP"), false)); // extensions match in any case
    NonPreviewFixedExts.clear();
    // The user list names only .php, so with the fixed list empty the active app.js may now be
    // previewed.
    EXPECT_TRUE(CanPreview(QString(), false));
}

TEST_F(PreviewRulesTest, VisualEditingIsRefusedForFramesetsObjectsAndStyleSheets)
{
    // A frameset is refused with an Information prompt only.
    openFile(QStringLiteral("site/frames.html"), "<HTML><FRAMESET cols=\"*,*\"></FRAMESET></HTML>");
    EXPECT_FALSE(CanEditVisually(QString(), true));
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].text,
              QStringLiteral("This file contains a frameset, which cannot be edited in Visual Editor mode."));
    EXPECT_EQ(prompts.prompts()[0].caption, visualCaption);
    EXPECT_EQ(prompts.prompts()[0].icon, PromptIcon::Information);
    prompts.clear();

    openFile(QStringLiteral("site/movie.html"), "<html><body><OBJECT data=\"m.swf\"></OBJECT></body></html>");
    // The queued Yes answers the object prompt and sends the page to the default browser once;
    // visual editing is still refused.
    prompts.queueAnswer(PromptButton::Yes);
    EXPECT_FALSE(CanEditVisually(QString(), true));
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(
        prompts.prompts()[0].text,
        QStringLiteral("We have detected an embedded object which will not display correctly in the Visual Editor. "
                       "\r\n\r\nWould you like to preview the document with your default browser?"));
    EXPECT_EQ(prompts.prompts()[0].buttons, PromptButton::Yes | PromptButton::No);
    EXPECT_EQ(browserTests, 1);
    // No leaves the count at one.
    prompts.queueAnswer(PromptButton::No);
    EXPECT_FALSE(CanEditVisually(QString(), true));
    EXPECT_EQ(browserTests, 1);
    prompts.clear();

    // A stylesheet may be previewed but not edited visually, and the refusal uses the not-allowed
    // caption.
    openFile(QStringLiteral("site/style.css"), "p { color: red; }");
    EXPECT_TRUE(CanPreview(QString(), false));
    EXPECT_FALSE(CanEditVisually(QString(), true));
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].caption, notAllowedCaption);
    prompts.clear();

    openFile(QStringLiteral("site/plain.html"), "<html><body><p>fine</p></body></html>");
    EXPECT_TRUE(CanEditVisually(QString(), true));
    EXPECT_TRUE(prompts.prompts().isEmpty());
}

// Given a path, CanEditVisually reads that file from disk. The frameset refuses it, while the
// active plain page, judged with an empty path, passes.
TEST_F(PreviewRulesTest, AFileAboutToOpenIsJudgedByItsOwnText)
{
    openFile(QStringLiteral("site/plain.html"), "<html><body><p>fine</p></body></html>");
    const QString frames = tree.write(QStringLiteral("site/frames.html"), "<frameset></frameset>");
    EXPECT_FALSE(CanEditVisually(frames, false));
    EXPECT_TRUE(CanEditVisually(QString(), false));
}

// With no saved entries, loading gives the defaults. The user list is written under the NonPreview
// section, key User, and read back from there.
TEST_F(PreviewRulesTest, NonPreviewListsLiveInBriskIni)
{
    LoadNonPreviewLists();
    EXPECT_EQ(NonPreviewFixedExts, DefaultNonPreviewFixedExts);
    EXPECT_EQ(NonPreviewUserExts, QString());
    NonPreviewUserExts = QStringLiteral("*.tpl;*.inc");
    SaveNonPreviewLists();
    EXPECT_EQ(
        Ini_Unit::IniReadString(Globals().IniPath, QStringLiteral("NonPreview"), QStringLiteral("User"), QString()),
        QStringLiteral("*.tpl;*.inc"));
    NonPreviewUserExts.clear();
    LoadNonPreviewLists();
    EXPECT_EQ(NonPreviewUserExts, QStringLiteral("*.tpl;*.inc"));
}

// With no CSSTest.dat the result is an empty path. The template's "%cssfile%" is replaced in one
// pass: the uppercase form stays, and the "%cssfile%" inside the inserted path "/x/%cssfile%.css"
// is not replaced again.
TEST_F(PreviewRulesTest, StyleSheetTestPageReplacesOnlyThePlaceholder)
{
    Globals().ProgramFolder = tree.makeDir(QStringLiteral("program")) + QLatin1Char('/');
    EXPECT_EQ(WriteStyleSheetTestPage(QStringLiteral("/x/a.css")), QString()); // no template: nothing
    tree.write(QStringLiteral("program/CSSTest.dat"),
               "<link rel=\"stylesheet\" href=\"%cssfile%\"><p>Testing %cssfile%</p><p>%CSSFILE%</p>");
    const QString page = WriteStyleSheetTestPage(QStringLiteral("/x/%cssfile%.css"));
    ASSERT_FALSE(page.isEmpty());
    EXPECT_TRUE(page.endsWith(QStringLiteral("/CSSTest.html")));
    QByteArray written;
    ASSERT_TRUE(GeneralUtils::ReadFileText(page, written));
    EXPECT_EQ(written, QByteArray("<link rel=\"stylesheet\" href=\"/x/%cssfile%.css\"><p>Testing /x/%cssfile%.css</p>"
                                  "<p>%CSSFILE%</p>"));
}

} // namespace
