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

// A page that does not answer in time but whose process still runs is working, only slowly (a busy
// machine, or one suspended meanwhile): the user is asked whether to wait for it, and it is
// stopped only at the user's word. A page process that cannot run (stopped by a signal) is
// stopped without a question, with a message. Either way the document stays as it was.
TEST_F(VisualEngineFailureTest, ASlowPageIsWaitedForAtTheUsersWordAndOneThatCannotRunIsStopped)
{
    const QString question = QStringLiteral("The Visual Editor has not answered for 1.5 seconds");
    const QString stopped = QStringLiteral("The Visual Editor did not answer within 1.5 seconds");
    struct Case {
        const char *name;
        const char *script;        // what keeps the page busy, or none
        bool processStopped;       // the page process gets SIGSTOP
        QList<PromptButton> answers;
        int questions;
        bool stopsTheEngine;
    };
    const QList<Case> cases{
        {"stopped at the first question", "for (;;) {}", false, {PromptButton::No}, 1, true},
        {"waited for once, then stopped", "for (;;) {}", false, {PromptButton::Yes, PromptButton::No}, 2, true},
        {"a page process that cannot run", nullptr, true, {}, 0, true},
        // Last: on a busy machine it may be asked more than once, and the answers left over stay queued.
        {"waited for until it answers", "{ const start = Date.now(); while (Date.now() - start < 2500) {} }", false,
         {PromptButton::Yes, PromptButton::Yes, PromptButton::Yes, PromptButton::Yes}, 1, false},
    };
    const int oldTimeout = TVisualEditor::WaitTimeout();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        load(failurePage);
        prompts.clear();
        for (PromptButton answer : c.answers)
            prompts.queueAnswer(answer);
        QSignalSpy failed(editor.get(), &TVisualEditor::EngineFailed);
        const qint64 pid = editor->View()->renderProcessPid();
        ASSERT_GT(pid, 0);
        TVisualEditor::SetWaitTimeout(1500);
        if (c.script)
            editor->View()->runJavaScript(QString::fromLatin1(c.script));
        if (c.processStopped)
            ::kill(pid_t(pid), SIGSTOP);

        EXPECT_FALSE(editor->IsModified());
        TVisualEditor::SetWaitTimeout(oldTimeout);
        const QStringList texts = prompts.texts();
        if (c.stopsTheEngine)
            EXPECT_EQ(texts.filter(question).size(), c.questions) << texts.join(QLatin1Char('|')).toStdString();
        else
            EXPECT_GE(texts.filter(question).size(), c.questions) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(failed.count(), c.stopsTheEngine ? 1 : 0);
        // Stopped at the user's word, the question said it all; stopped without one, a message says it.
        EXPECT_EQ(texts.filter(stopped).size(), c.stopsTheEngine && c.questions == 0 ? 1 : 0)
            << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(editor->HasDocument(), !c.stopsTheEngine);
        EXPECT_EQ(editor->DocumentHtml(), failurePage);
    }

    load("<html><body><p>fresh</p></body></html>");
    EXPECT_EQ(editor->DocumentHtml(), QByteArray("<html><body><p>fresh</p></body></html>"));
}

} // namespace
