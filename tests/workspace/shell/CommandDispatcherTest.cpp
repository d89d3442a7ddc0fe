/*
 * Checks DispatchCommand against a host that records every call it gets. Each command number must
 * reach its family with only the arguments that family takes, followed by a fixed run of follow-up
 * steps, and a number outside every range gets only those steps. The insert and tools families are
 * forwarded to PendingCommands, which shows a "not available yet" prompt naming the item. An
 * exception thrown inside a command is shown as a prompt, the wait cursor it leaves behind is
 * cleared, and the follow-up steps still run.
 */
#include "commands/CommandDispatcher.h"
#include "workspace/shell/PendingCommands.h"

#include "support/PromptRecorder.h"

#include <QApplication>
#include <QStringList>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Writes down every call the dispatcher makes; the families that are built later are the real ones.
class RecordingHost : public CommandHost
{
public:
    QStringList calls;
    // Zero matches no number dispatched in these tests, so by default no command throws.
    int throwingNumber = 0;

    void DoFileCommand(int n, const QString &caption) override { record("file", n, caption); }
    void DoEditCommand(int n, const QString &caption) override { record("edit", n, caption); }
    void DoViewCommand(int n) override { record("view", n); }
    void DoInsertCommand(int n, const QString &description) override
    {
        record("insert", n, description);
        // Forwarded to the real pending handler, so its prompt appears as it would in the program.
        PendingCommands::DoInsertCommand(n, description);
    }
    void DoFormatCommand(int n) override { record("format", n); }
    void DoToolsCommand(int n, const QString &caption, const QString &description) override
    {
        record("tools", n, caption + QLatin1Char('|') + description);
        PendingCommands::DoToolsCommand(n, caption, description);
    }
    void DoHelpCommand(int n) override { record("help", n); }
    void DoSidePanelCommand(int n) override { record("side panel", n); }
    void DoFileBrowserCommand(int n, const QString &caption, const QString &description) override
    {
        record("file browser", n, caption + QLatin1Char('|') + description);
    }
    void DoDocumentCommand(int n, const QString &caption, const QString &description) override
    {
        record("document", n, caption + QLatin1Char('|') + description);
    }
    void DoDesignerCommand(int n) override { record("visual editor", n); }
    void DoPreviewCommand(int n) override { record("preview", n); }
    void FocusEditor() override { calls << QStringLiteral("focus"); }
    void UpdateFileStates() override { calls << QStringLiteral("file states"); }
    void UpdateEditStates() override { calls << QStringLiteral("edit states"); }
    void UpdateDocumentStatus() override { calls << QStringLiteral("status"); }

private:
    void record(const char *family, int n, const QString &argument = QString())
    {
        // Produces "family number" plus " argument" when the argument is not empty, e.g. "file
        // 20104 cap" or "view 20315".
        calls << QStringLiteral("%1 %2%3").arg(QLatin1String(family)).arg(n).arg(
                     argument.isEmpty() ? QString() : QLatin1Char(' ') + argument);
        if (n == throwingNumber) {
            // Sets a wait cursor before throwing; the error test checks that the dispatcher
            // removes it.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            throw std::runtime_error("The file could not be written.");
        }
    }
};

} // namespace

TEST(CommandDispatcher, RoutesEachNumberToItsFamilyWithThatFamilysArgumentsAndRunsTheStepsAfter)
{
    struct Case {
        int number;
        QStringList calls;
    };
    // The follow-up steps most commands get; 20102 refreshes file states instead of focusing, and
    // 20109 and the help numbers get only the status update.
    const QStringList focusThenStatus = {QStringLiteral("focus"), QStringLiteral("edit states"), QStringLiteral("status")};
    const QStringList statusOnly = {QStringLiteral("status")};
    const Case cases[] = {
        {20104, QStringList{QStringLiteral("file 20104 cap")} + focusThenStatus},
        {20102, {QStringLiteral("file 20102 cap"), QStringLiteral("file states"), QStringLiteral("status")}},
        {20109, QStringList{QStringLiteral("file 20109 cap")} + statusOnly},
        {20214, QStringList{QStringLiteral("edit 20214 cap")} + focusThenStatus},
        {20315, QStringList{QStringLiteral("view 20315")} + focusThenStatus},
        {20501, QStringList{QStringLiteral("format 20501")} + focusThenStatus},
        {20701, QStringList{QStringLiteral("help 20701")} + statusOnly},
        {20723, QStringList{QStringLiteral("help 20723")} + statusOnly},
        {20801, QStringList{QStringLiteral("side panel 20801")} + focusThenStatus},
        {20906, QStringList{QStringLiteral("file browser 20906 cap|desc")} + focusThenStatus},
        {21010, QStringList{QStringLiteral("document 21010 cap|desc")} + focusThenStatus},
        {22005, QStringList{QStringLiteral("visual editor 22005")} + focusThenStatus},
        {23004, QStringList{QStringLiteral("preview 23004")} + focusThenStatus},
        // Outside every range: no family, only the steps after a command.
        {20028, focusThenStatus},
        {99999, focusThenStatus},
    };
    for (const Case &c : cases) {
        // A fresh host for each case, so its list holds only the calls of that one dispatch.
        RecordingHost host;
        DispatchCommand(host, c.number, QStringLiteral("cap"), QStringLiteral("desc"));
        EXPECT_EQ(host.calls, c.calls) << c.number;
    }
}

TEST(CommandDispatcher, FamiliesNotBuiltYetSaySoWithTheItemsCaption)
{
    PromptRecorder prompts;
    RecordingHost host;
    // An empty caption still produces "Table Designer" in the prompt, while the tool's caption
    // appears with its "&" dropped.
    DispatchCommand(host, 20436, QString(), QString());
    DispatchCommand(host, 20605, QStringLiteral("My &Tool"), QStringLiteral("/usr/bin/tool"));
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("\"Table Designer\" is not available yet."),
                                            QStringLiteral("\"My Tool\" is not available yet.")}));
    // The insert family was still called before the prompt was shown.
    EXPECT_EQ(host.calls.first(), QStringLiteral("insert 20436"));
}

TEST(CommandDispatcher, AnErrorInACommandIsShownAndTheStepsAfterStillRun)
{
    PromptRecorder prompts;
    RecordingHost host;
    host.throwingNumber = 20104;
    // Starting without an override cursor means an empty one at the end proves the dispatcher
    // cleared the cursor the command set.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    DispatchCommand(host, 20104, QStringLiteral("&Save"), QString());
    // The exception's message becomes the prompt text.
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("The file could not be written.")});
    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("file 20104 &Save"), QStringLiteral("focus"),
                                       QStringLiteral("edit states"), QStringLiteral("status")}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
