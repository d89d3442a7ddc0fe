// Switching a real document between the code view and the real visual editor.
#include "documents/DocumentFixture.h"
#include "documents/EditorSettings.h"
#include "platform/pages/PageView.h"
#include "visual/EditorPageHandOvers.h"
#include "visual/PageSwitching.h"
#include "visual/VisualBridge.h"
#include "visual/VisualEditor.h"

#include <QTest>

#include <signal.h>

using namespace PageSwitching;

namespace {

class PageSwitchTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        settings = std::make_unique<TEditorSettings>();
        settings->SetIniFile(Globals().IniPath);
        Settings = settings.get();
        Settings->SwitchAlertDontShow = true;
        Settings->SwitchSave = false;
        Settings->ConvertToLConSwitch = false;
        visual = std::make_unique<TVisualEditor>();
        visual->resize(800, 600);
        visual->show();
        bridge = std::make_unique<VisualBridge>(*visual);
        workspace.SetVisualEditor(bridge.get());
        pages.visual = visual.get();
        SetEditorPageHandOvers(&handOvers);
    }

    void TearDown() override
    {
        if (workspace.FEditorView == EditorView::Visual)
            switchTo(WorkspaceHost::CodePage);
        SetEditorPageHandOvers(nullptr);
        DocumentFixture::TearDown();
        workspace.SetVisualEditor(nullptr);
        bridge.reset();
        visual.reset();
        Settings = nullptr;
        settings.reset();
    }

    bool switchTo(int page)
    {
        if (!EditorPageChanging(page, false, pages))
            return false;
        EditorPageChanged(page, pages);
        return true;
    }

    void boldWord(const QString &word)
    {
        for (const TVisualEditor::Word &candidate : visual->Words())
            if (candidate.text == word) {
                ASSERT_TRUE(visual->SelectText(candidate.node, candidate.offset, int(word.size())));
                ASSERT_TRUE(visual->ExecCommand(QStringLiteral("bold")));
                return;
            }
        FAIL() << "no word " << word.toStdString();
    }

    std::unique_ptr<TEditorSettings> settings;
    std::unique_ptr<TVisualEditor> visual;
    std::unique_ptr<VisualBridge> bridge;
    EditorPages pages;
    // Counts the tests in the default browser and answers the switch notice when told how.
    struct HandOvers : EditorPageHandOvers {
        int browserTests = 0;
        std::function<SwitchNoticeAnswer(bool)> switchNotice;
        void TestInDefaultBrowser() override { ++browserTests; }
        SwitchNoticeAnswer ShowSwitchNotice(bool dontShow) override
        {
            return switchNotice ? switchNotice(dontShow) : EditorPageHandOvers::ShowSwitchNotice(dontShow);
        }
    } handOvers;
    int &browserTests = handOvers.browserTests;
};

const QByteArray phpPage =
    "<!DOCTYPE html>\r\n<HTML>\r\n<HEAD><TITLE><?= $t ?></TITLE></HEAD>\r\n<BODY>\r\n"
    "<P Class=intro>first words <?php echo '<b>x</b>'; ?> here</P>\r\n<TABLE><TR><TD>cell</TD></TR>"
    "</TABLE>\r\n</BODY>\r\n</HTML>\r\n";

TEST_F(PageSwitchTest, TextGoesToTheVisualEditorAndComesBackOnlyWhenChanged)
{
    openFile(QStringLiteral("site/page.php"), phpPage);
    ASSERT_EQ(workspace.FEditorView, EditorView::Code);

    ASSERT_TRUE(switchTo(WorkspaceHost::VisualPage)) << prompts.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(workspace.FEditorView, EditorView::Visual);
    EXPECT_EQ(GetDocumentRec(-1)->ViewMode, WorkspaceHost::VisualPage);
    EXPECT_TRUE(FToVisualFromCode);
    EXPECT_TRUE(visual->HasDocument());
    EXPECT_FALSE(visual->IsModified());
    EXPECT_EQ(visual->Words().first().text, QStringLiteral("first"));

    // Back without an edit: not one byte changes, and nothing counts as modified.
    ASSERT_TRUE(switchTo(WorkspaceHost::CodePage));
    EXPECT_EQ(workspace.FEditorView, EditorView::Code);
    EXPECT_EQ(activeBytes(), phpPage);
    EXPECT_FALSE(DocumentIsModified(-1));
    EXPECT_TRUE(visual->Words().isEmpty()); // the visual editor was emptied

    // Back after an edit, with tag names lowered on the way where the editor wrote the markup: the
    // names and unquoted values the user did not edit stay as written.
    Settings->ConvertToLConSwitch = true;
    ASSERT_TRUE(switchTo(WorkspaceHost::VisualPage));
    boldWord(QStringLiteral("words"));
    ASSERT_TRUE(switchTo(WorkspaceHost::CodePage));
    const QByteArray edited = activeBytes();
    EXPECT_EQ(edited, QByteArray(phpPage).replace("words", "<b>words</b>"));
    EXPECT_TRUE(DocumentIsModified(-1));

    // A page engine that dies in the visual view leaves the code as it entered.
    const QByteArray before = activeBytes();
    ASSERT_TRUE(switchTo(WorkspaceHost::VisualPage));
    boldWord(QStringLiteral("here"));
    ::kill(pid_t(visual->View()->renderProcessPid()), SIGKILL);
    for (int i = 0; i < 200 && visual->HasDocument(); ++i)
        QTest::qWait(20);
    ASSERT_FALSE(visual->HasDocument());
    ASSERT_TRUE(switchTo(WorkspaceHost::CodePage));
    EXPECT_EQ(activeBytes(), before);
    EXPECT_TRUE(prompts.texts().join(QString()).contains(QStringLiteral("The Visual Editor stopped unexpectedly.")));
}

TEST_F(PageSwitchTest, SwitchIsRefusedByDuplicatesTheNoticeAndACancelledSave)
{
    openFile(QStringLiteral("site/twice.html"), "<html><body>\r\n<p>a</p>\r\n<body class=x>\r\n</body></html>");
    EXPECT_FALSE(switchTo(WorkspaceHost::VisualPage));
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("Can't Switch to Visual Mode"));
    EXPECT_EQ(editor().SelText(), QByteArray("<body class=x>"));
    EXPECT_EQ(workspace.FEditorView, EditorView::Code);
    prompts.clear();

    openFile(QStringLiteral("site/fine.html"), "<html><body><p>fine</p></body></html>");
    // The notice: the user tests in the browser instead and asks not to see it again.
    Settings->SwitchAlertDontShow = false;
    bool noticeShown = false;
    handOvers.switchNotice = [&](bool dontShow) {
        noticeShown = true;
        EXPECT_FALSE(dontShow);
        return SwitchNoticeAnswer{false, true, true};
    };
    EXPECT_FALSE(switchTo(WorkspaceHost::VisualPage));
    EXPECT_TRUE(noticeShown);
    EXPECT_EQ(browserTests, 1);
    EXPECT_TRUE(Settings->SwitchAlertDontShow);

    // Notice suppressed and Save on switch: Save As is asked, and its Cancel keeps the code view.
    Settings->SwitchSave = true;
    EXPECT_FALSE(switchTo(WorkspaceHost::VisualPage));
    EXPECT_EQ(dialogRequests.size(), 1u);
    EXPECT_EQ(workspace.FEditorView, EditorView::Code);
    EXPECT_FALSE(visual->HasDocument());
}

} // namespace
