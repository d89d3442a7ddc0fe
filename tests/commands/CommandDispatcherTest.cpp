/*
 * Tests DispatchCommand, using a host that records each step and registries built for each case.
 * RecordingHost appends one string for each step that runs after a command. Commands from
 * recordingRegistry append "run <number> <caption>|<description>" to the same list, so a single
 * list shows the command and its following steps in the order they ran. PromptRecorder collects
 * every message shown during a dispatch. That lets the tests check that registered commands stay
 * silent, that unregistered ones are named by their caption, and that the text of a thrown error
 * is shown.
 */
#include "commands/CommandDispatcher.h"
#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"

#include "support/PromptRecorder.h"

#include <QApplication>
#include <QStringList>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Writes down the steps the dispatcher runs after a command.
class RecordingHost : public CommandHost
{
public:
    // Every command run and every step after it is appended here in order, so the tests compare
    // whole sequences rather than single flags.
    QStringList calls;

    void FocusEditor() override { calls << QStringLiteral("focus"); }
    void UpdateFileStates() override { calls << QStringLiteral("file states"); }
    void UpdateEditStates() override { calls << QStringLiteral("edit states"); }
    void UpdateDocumentStatus() override { calls << QStringLiteral("status"); }
};

// A registry whose commands write down the call they got into the host's list; the command of
// throwingNumber fails after taking the hourglass.
CommandRegistry recordingRegistry(RecordingHost &host, std::initializer_list<int> numbers, int throwingNumber = 0)
{
    // The lambdas capture host by reference, so the host must outlive every dispatch through the
    // returned registry; each test declares the host first.
    CommandRegistry registry;
    for (int number : numbers)
        registry.Register(
            number, {[&host, throwingNumber](const CommandCall &call) {
                // For example, number 20104 with caption "&Save" and an empty description gives
                // "run 20104 &Save|", the first entry the error test expects.
                host.calls << QStringLiteral("run %1 %2|%3").arg(call.number).arg(call.caption, call.description);
                // With the default throwingNumber of 0, no number registered here matches it, so
                // no command throws.
                if (call.number == throwingNumber) {
                    // The wait cursor is set before the throw so that the error test can check
                    // that no override cursor is left once the dispatch returns.
                    QApplication::setOverrideCursor(Qt::WaitCursor);
                    throw std::runtime_error("The file could not be written.");
                }
            }});
    return registry;
}

} // namespace

// The steps after a command depend on the number: focus, edit states and status for editing
// commands; file states and status for Close; status alone for the others.
TEST(CommandDispatcher, RunsTheRegisteredCommandWithTheItemsTextsAndThenTheStepsAfter)
{
    struct Case {
        int number;
        QStringList calls;
    };
    const QStringList focusThenStatus = {QStringLiteral("focus"), QStringLiteral("edit states"),
                                         QStringLiteral("status")};
    const QStringList statusOnly = {QStringLiteral("status")};
    // Fills in as "run <number> cap|desc", matching the caption and description passed to
    // DispatchCommand below.
    const QString run = QStringLiteral("run %1 cap|desc");
    const Case cases[] = {
        {Cmd::Save, QStringList{run.arg(Cmd::Save)} + focusThenStatus},
        {Cmd::Close, {run.arg(Cmd::Close), QStringLiteral("file states"), QStringLiteral("status")}},
        {Cmd::PrintPreview, QStringList{run.arg(Cmd::PrintPreview)} + statusOnly},
        {Cmd::SelectAll, QStringList{run.arg(Cmd::SelectAll)} + focusThenStatus},
        {Cmd::ToggleLineNumbers, QStringList{run.arg(Cmd::ToggleLineNumbers)} + focusThenStatus},
        {Cmd::Bold, QStringList{run.arg(Cmd::Bold)} + focusThenStatus},
        {Cmd::DHTMLWindowDesigner, QStringList{run.arg(Cmd::DHTMLWindowDesigner)} + statusOnly},
        {Cmd::TestFavorite, QStringList{run.arg(Cmd::TestFavorite)} + statusOnly},
        {Cmd::TestDefault, QStringList{run.arg(Cmd::TestDefault)} + statusOnly},
        {Cmd::HTMLHelp, QStringList{run.arg(Cmd::HTMLHelp)} + statusOnly},
        {Cmd::DownloadHelp, QStringList{run.arg(Cmd::DownloadHelp)} + statusOnly},
        {Cmd::InsertPanelItem, QStringList{run.arg(Cmd::InsertPanelItem)} + focusThenStatus},
        {Cmd::ServerFolderEntry, QStringList{run.arg(Cmd::ServerFolderEntry)} + focusThenStatus},
        {Cmd::HighlighterEntry, QStringList{run.arg(Cmd::HighlighterEntry)} + focusThenStatus},
        {Cmd::MergeCells, QStringList{run.arg(Cmd::MergeCells)} + focusThenStatus},
        {Cmd::PreviewRefresh, QStringList{run.arg(Cmd::PreviewRefresh)} + focusThenStatus},
        // Outside every family and registered by nobody: no message, only the steps after a command.
        {Cmd::WindowEntry, focusThenStatus},
        {Cmd::NoAnchorsEntry, focusThenStatus},
    };
    for (const Case &c : cases) {
        PromptRecorder prompts;
        RecordingHost host;
        // A case registers its command only when its expected list begins with a "run" entry.
        // WindowEntry's list begins with "focus", so it gets an empty registry and exercises the
        // unregistered path.
        const bool registered = !c.calls.isEmpty() && c.calls.first().startsWith(QStringLiteral("run"));
        const CommandRegistry registry = registered ? recordingRegistry(host, {c.number}) : CommandRegistry();
        DispatchCommand(host, registry, c.number, QStringLiteral("cap"), QStringLiteral("desc"));
        EXPECT_EQ(host.calls, c.calls) << c.number;
        // Neither registered commands nor the run-time entries outside every family may show a
        // message.
        EXPECT_TRUE(prompts.texts().isEmpty()) << c.number;
    }
}

// An unregistered fixed item is named from the table even though an empty caption is passed. A
// run-time entry uses the caption it was given with its access-key marker removed: "My &Tool"
// becomes "My Tool".
TEST(CommandDispatcher, UnregisteredCommandsSaySoWithTheItemsCaptionAndCommandsWithoutActionStaySilent)
{
    PromptRecorder prompts;
    RecordingHost host;
    const CommandRegistry registry;
    // A fixed item is named by the table, an entry built at run time by its own caption.
    DispatchCommand(host, registry, Cmd::TableDesigner, QString(), QString());
    DispatchCommand(host, registry, Cmd::ApplicationEntryFirst, QStringLiteral("My &Tool"),
                    QStringLiteral("/usr/bin/tool"));
    // The table gives these numbers no action: a click only runs the steps after.
    DispatchCommand(host, registry, Cmd::QuickPost, QString(), QString());
    DispatchCommand(host, registry, Cmd::AnimatedGifToFlash, QString(), QString());
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("\"Table Designer\" is not available yet."),
                                            QStringLiteral("\"My Tool\" is not available yet.")}));
    // Four dispatches, each of which ran its steps afterwards, so "status" appears exactly four
    // times, including for the two silent NoAction numbers.
    EXPECT_EQ(host.calls.count(QStringLiteral("status")), 4);
}

TEST(CommandDispatcher, AnErrorInACommandIsShownAndTheStepsAfterStillRun)
{
    PromptRecorder prompts;
    RecordingHost host;
    // Save is both registered and the throwing number, so this dispatch goes through the recording
    // command and then fails.
    const CommandRegistry registry = recordingRegistry(host, {Cmd::Save}, Cmd::Save);
    // Precondition: the cursor must start clear, or the final check could not tell whether the
    // dispatcher removed the cursor the command set.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    DispatchCommand(host, registry, Cmd::Save, QStringLiteral("&Save"), QString());
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("The file could not be written.")});
    // The command's entry comes first and Save's usual steps follow unchanged, so the exception
    // does not cut the steps after a command short.
    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("run 20104 &Save|"), QStringLiteral("focus"),
                                       QStringLiteral("edit states"), QStringLiteral("status")}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
