// A page engine that crashes or stops answering gives a message and leaves the document as it
// was when it entered the visual editor; the editor works again on the next load.
#include "VisualEditorFixture.h"
#include "platform/TerminationSignals.h"
#include "platform/pages/PageView.h"

#include <QSignalSpy>

#include <signal.h>

namespace {

class VisualEngineFailureTest : public VisualEditorFixture
{
};

const QByteArray failurePage = "<html><body>\r\n<p>keep <?php echo 1; ?> this</p>\r\n</body></html>";

TEST_F(VisualEngineFailureTest, CrashedEngineKeepsTheLoadedTextAndRecovers)
{
    load(failurePage);
    selectWord(QStringLiteral("keep"));
    ASSERT_TRUE(editor->ExecCommand(QStringLiteral("bold")));
    QSignalSpy failed(editor.get(), &TVisualEditor::EngineFailed);

    const qint64 pid = editor->View()->renderProcessPid();
    ASSERT_GT(pid, 0);
    ::kill(pid_t(pid), SIGKILL);
    ASSERT_TRUE(waitUntil([&] { return failed.count() > 0; }, 10000));

    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("Visual Editor"));
    EXPECT_TRUE(prompts.prompts()[0].text.startsWith(QStringLiteral("The Visual Editor stopped unexpectedly.")));
    EXPECT_TRUE(prompts.prompts()[0].text.contains(QStringLiteral("changes made in the Visual Editor")));
    EXPECT_FALSE(editor->HasDocument());
    EXPECT_EQ(editor->DocumentHtml(), failurePage); // the edit died with the page
    EXPECT_TRUE(editor->SelectedElement().isNull());

    load("<html><body><p>again</p></body></html>");
    selectWord(QStringLiteral("again"));
    ASSERT_TRUE(editor->ExecCommand(QStringLiteral("italic")));
    EXPECT_EQ(editor->DocumentHtml(), QByteArray("<html><body><p><i>again</i></p></body></html>"));
    EXPECT_EQ(prompts.prompts().size(), 1);
}

// The engine's helpers end with the program's own termination signal: that is not reported,
// since a box would only hold the close up.
TEST_F(VisualEngineFailureTest, EngineEndingDuringATerminationIsNotReported)
{
    load(failurePage);
    TerminationRequests termination({[] { return true; }, [] {}}, 0);
    termination.Request();
    ASSERT_TRUE(TerminationUnderWay());
    QSignalSpy failed(editor.get(), &TVisualEditor::EngineFailed);
    ::kill(pid_t(editor->View()->renderProcessPid()), SIGKILL);
    ASSERT_TRUE(waitUntil([&] { return failed.count() > 0; }, 10000));
    EXPECT_TRUE(prompts.prompts().isEmpty());
    EXPECT_FALSE(editor->HasDocument());
}

TEST_F(VisualEngineFailureTest, HungEngineEndsTheWaitWithAMessage)
{
    load(failurePage);
    const int oldTimeout = TVisualEditor::WaitTimeout();
    TVisualEditor::SetWaitTimeout(1500);
    QSignalSpy failed(editor.get(), &TVisualEditor::EngineFailed);
    editor->View()->runJavaScript(QStringLiteral("for (;;) {}"));

    EXPECT_FALSE(editor->IsModified());
    TVisualEditor::SetWaitTimeout(oldTimeout);
    EXPECT_EQ(failed.count(), 1);
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_TRUE(
        prompts.prompts()[0].text.startsWith(QStringLiteral("The Visual Editor did not answer within 1.5 seconds")));
    EXPECT_EQ(editor->DocumentHtml(), failurePage);

    load("<html><body><p>fresh</p></body></html>");
    EXPECT_EQ(editor->DocumentHtml(), QByteArray("<html><body><p>fresh</p></body></html>"));
}

} // namespace
