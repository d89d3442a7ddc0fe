// The code cleaner run end to end with the real tidy program on small pages: what comes back, what
// is listed, and that nothing of the run is left behind.
#include "markup/cleaner/CodeCleaner.h"
#include "commands/CommandDispatcher.h"
#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "documents/DocumentFixture.h"
#include "markup/cleaner/CleanErrForm.h"
#include "markup/cleaner/CodeCleanerCommands.h"
#include "markup/cleaner/TidyForm.h"
#include "support/DialogRunner.h"
#include "support/PromptRecorder.h"
#include "support/StubCommandServices.h"
#include "support/TempTree.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What one run of runCleaner left behind, read once ExecuteCodeCleaner has returned.
struct CleanerOutcome {
    bool cleaned = false;
    QByteArray text;
    QList<TidyMessageRow> messages;
    // Copied while the dialog is open, so tests can check afterwards that the folder is gone.
    QString runFolder;
    QString errorsShown; // the errors window's text, empty when it did not open
    // Read as the maximum of the horizontal scroll bar, which is 0 when nothing runs past the
    // edge.
    int errorsBeyondRightEdge = 0; // how far the errors window's text runs past its right edge
};

// Runs the cleaner on Text; `user` sets the dialog up, then OK is pressed (unless `user` closes
// the dialog itself). A run that hangs is cancelled after a minute.
CleanerOutcome runCleaner(const QByteArray &text, std::function<void(TfrmTidy &)> user = {}, bool pressOk = true)
{
    CleanerOutcome outcome;
    // ExecuteCodeCleaner gets this by reference. It holds the input unless the cleaner replaced
    // it.
    outcome.text = text;
    // Everything captured by reference lives on this stack frame, which outlasts the dialog
    // because ExecuteCodeCleaner returns before runCleaner does.
    WhenModal<TfrmTidy>([&outcome, user, pressOk](TfrmTidy &d) {
        outcome.runFolder = d.runFolder;
        // Parented to the dialog, so the timer goes away with it. It rejects the dialog after
        // 60000 ms if the run is still open.
        QTimer::singleShot(60000, &d, [&d] { d.reject(); });
        if (user)
            user(d);
        // False when `user` closes the dialog itself, so no second button press follows.
        if (pressOk)
            d.okButton()->click();
    });
    // The errors window does not always open, so its watch ends with this run.
    QTimer errorsWatch;
    // Polled every 5 ms because the errors window is modal inside ExecuteCodeCleaner, and nothing
    // else gets control while it is open.
    errorsWatch.setInterval(5);
    QObject::connect(&errorsWatch, &QTimer::timeout, [&outcome] {
        // The cast fails for the cleaner dialog or when no modal is open, so only the errors
        // window is read and closed.
        if (auto *d = dynamic_cast<TfrmCleanErr *>(QApplication::activeModalWidget())) {
            outcome.errorsShown = d->txtLog->toPlainText();
            // Lets the window lay out its text first, so the scroll bar's range matches what is
            // shown.
            QCoreApplication::processEvents();
            outcome.errorsBeyondRightEdge = d->txtLog->horizontalScrollBar()->maximum();
            // Closing it lets ExecuteCodeCleaner go on and return.
            d->accept();
        }
    });
    // A stack timer, so polling stops when runCleaner returns.
    errorsWatch.start();
    outcome.cleaned = ExecuteCodeCleaner(outcome.text, outcome.messages);
    return outcome;
}

// Matches the picture number exactly and the text as a substring. Pictures follow the log parsing:
// 1 for warnings, 2 for errors, 4 for Config lines.
bool hasMessage(const QList<TidyMessageRow> &messages, int picture, const QString &part)
{
    for (const TidyMessageRow &m : messages)
        if (m.picture == picture && m.text.contains(part))
            return true;
    return false;
}

// A full page start, ending after <body>. Callers add the body content and the closing tags.
const QByteArray CleanHead = "<!DOCTYPE html>\n<html>\n<head>\n<title>t</title>\n</head>\n<body>\n";

} // namespace

// An unknown element is an error, so the page stays as it was and the errors window shows the log.
TEST(CodeCleaner, APageWithErrorsIsNotReplacedAndTheErrorsAreShown)
{
    PromptRecorder prompts;
    const QByteArray page = "<html><head><title>t</title></head><body><foo>x</foo></body></html>\n";
    const CleanerOutcome run = runCleaner(page);
    EXPECT_FALSE(run.cleaned);
    EXPECT_EQ(run.text, page);
    EXPECT_TRUE(hasMessage(run.messages, 2, "<foo> is not recognized!"));
    EXPECT_TRUE(run.errorsShown.startsWith("Errors or warnings were found when cleaning the document!\n"
                                           "If errors were detected, they will need to be corrected before the "
                                           "document can be cleaned.\n\n"));
    EXPECT_TRUE(run.errorsShown.contains("Error: <foo> is not recognized!"));
    // The log after its second empty line is cut off, so the closing paragraphs never reach the
    // window.
    EXPECT_FALSE(run.errorsShown.contains("About HTML Tidy"));
    EXPECT_FALSE(QDir(run.runFolder).exists());
    // Errors go to the errors window, not to a prompt.
    EXPECT_TRUE(prompts.prompts().isEmpty());
}

// The errors window breaks its long lines (the explanation over the messages among them) at its
// right edge instead of cutting them off there.
TEST(CodeCleaner, TheErrorsWindowShowsWholeLines)
{
    PromptRecorder prompts;
    const CleanerOutcome run = runCleaner("<html><head><title>t</title></head><body><foo>x</foo></body></html>\n");
    ASSERT_FALSE(run.errorsShown.isEmpty());
    // A maximum of 0 means the text wraps within the window instead of scrolling sideways.
    EXPECT_EQ(run.errorsBeyondRightEdge, 0);
}

TEST(CodeCleaner, WarningsStillGiveTheCleanedPageAndAreListed)
{
    const CleanerOutcome run = runCleaner("<p>hello\n");
    ASSERT_TRUE(run.cleaned);
    EXPECT_TRUE(run.text.contains("<p>hello</p>")) << run.text.constData();
    // The default option file has "doctype: omit", so no doctype is written.
    EXPECT_FALSE(run.text.contains("<!DOCTYPE")) << "doctype: omit";
    EXPECT_TRUE(hasMessage(run.messages, 1, "Warning: inserting missing 'title' element"));
    // A picture-4 "Config:" message would mean the cleaner rejected a line of the default option
    // file.
    EXPECT_FALSE(hasMessage(run.messages, 4, "Config:")) << "the option file as the dialog opens is all read";
    EXPECT_TRUE(run.errorsShown.isEmpty());
    EXPECT_FALSE(QDir(run.runFolder).exists());
}

TEST(CodeCleaner, CharactersComeBackInTheDocumentsEncoding)
{
    const struct {
        const char *name;
        QByteArray body;
        std::function<void(TfrmTidy &)> user;
        QByteArray expected;
    } cases[] = {
        {"UTF-8 page, dialog as it opens",
         "<p>caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD</p>\n",
         {},
         "<p>caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD</p>"},
        {"UTF-8 page, Latin1 chosen", "<p>caf\xC3\xA9</p>\n", [](TfrmTidy &d) { d.optCharLatin->setChecked(true); },
         "<p>caf\xC3\xA9</p>"},
        {"8-bit page, dialog as it opens", "<p>caf\xE9 \x80</p>\n", {}, "<p>caf\xE9 \x80</p>"},
        {"8-bit page, Raw", "<p>caf\xE9</p>\n", [](TfrmTidy &d) { d.optCharRaw->setChecked(true); }, "<p>caf\xE9</p>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each body is wrapped in CleanHead and closing tags, so only the paragraph's characters
        // differ between cases.
        const CleanerOutcome run = runCleaner(CleanHead + c.body + "</body>\n</html>\n", c.user);
        ASSERT_TRUE(run.cleaned);
        EXPECT_TRUE(run.text.contains(c.expected)) << run.text.constData();
    }
}

// A page in a charset of its own: the cleaning program reads its characters right and they come
// back in that charset, one it cannot hold as a numeric reference; the declaration is the page's.
TEST(CodeCleaner, APagesOwnCharsetHoldsItsCharactersAndItsDeclaration)
{
    const QByteArray head =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"ISO-8859-2\">\n<title>t</title>\n</head>\n";
    const CleanerOutcome run = runCleaner(head + "<body>\n<p>\xa3\xf3\x64\xbc &euro; &ccedil;<br>\n</body>\n</html>\n");
    ASSERT_TRUE(run.cleaned);
    EXPECT_TRUE(run.text.contains("<meta charset=\"ISO-8859-2\">")) << run.text.constData();
    // &euro; comes back as a numeric reference, &ccedil; as the single byte shown, and the other
    // bytes unchanged. The paragraph is closed before <br>'s line ends.
    EXPECT_TRUE(run.text.contains("<p>\xa3\xf3\x64\xbc &#8364; \xe7<br></p>")) << run.text.constData();
}

TEST(CodeCleaner, DialogChoicesReachTheCleaner)
{
    // Uppercase tags and the strict doctype reach the cleaner only through the option file built
    // from the dialog.
    const CleanerOutcome run = runCleaner("<P>one<BR>two\n", [](TfrmTidy &d) {
        d.chkUppercase->setChecked(true);
        d.optDocTypeStrict->setChecked(true);
    });
    ASSERT_TRUE(run.cleaned);
    EXPECT_TRUE(run.text.contains("<P>one<BR>")) << run.text.constData();
    // The strict choice yields this HTML 4.01 doctype at the very start of the page.
    EXPECT_TRUE(run.text.startsWith("<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\">")) << run.text.constData();
}

TEST(CodeCleaner, CancelBeforeRunningLeavesTheDocumentAndRemovesTheCopy)
{
    const CleanerOutcome run = runCleaner(
        "<p>x", [](TfrmTidy &d) { d.cancelButton()->click(); }, false);
    EXPECT_FALSE(run.cleaned);
    EXPECT_EQ(run.text, "<p>x");
    EXPECT_TRUE(run.messages.isEmpty());
    // A non-empty folder shows the copy was made before the cancel; the next check shows it was
    // removed.
    EXPECT_FALSE(run.runFolder.isEmpty());
    EXPECT_FALSE(QDir(run.runFolder).exists());
}

TEST(CodeCleaner, CancelStopsARunningCleaner)
{
    TempTree tree;
    // A cleaner that never ends on its own: it says it started and waits.
    const QString started = tree.path("started");
    // Writes the marker file, then sleeps 120 s. That is longer than runCleaner's 60 s reject, so
    // only the Cancel button can stop it within the test.
    const QString program = tree.write("slow-cleaner",
                                       "#!/bin/sh\necho x > '" + started.toUtf8() + "'\nexec sleep 120\n");
    // Owner execute permission lets the script be started as a program.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    bool wasRunning = false;
    const CleanerOutcome run = runCleaner("<p>x", [&](TfrmTidy &d) {
        d.cleanerProgram = program;
        auto *poll = new QTimer(&d);
        QObject::connect(poll, &QTimer::timeout, &d, [&d, &wasRunning, started, poll] {
            // Waiting for the marker makes Cancel hit a program that is already running, not one
            // still starting.
            if (!QFile::exists(started))
                return;
            poll->stop();
            // Read before the click. During a run the dialog reports running() and keeps OK
            // disabled.
            wasRunning = d.running() && !d.okButton()->isEnabled();
            d.cancelButton()->click();
        });
        poll->start(10);
    });
    EXPECT_TRUE(wasRunning);
    EXPECT_FALSE(run.cleaned);
    EXPECT_EQ(run.text, "<p>x");
    EXPECT_FALSE(QDir(run.runFolder).exists());
}

TEST(CodeCleaner, AMissingProgramIsReportedAndTheDialogStaysUsable)
{
    PromptRecorder prompts;
    bool cursorRestored = false, okEnabled = false;
    const CleanerOutcome run = runCleaner("<p>x", [&](TfrmTidy &d) {
        // No such file exists, so starting the program fails.
        d.cleanerProgram = "/nonexistent/velvor-cleaner";
        auto *poll = new QTimer(&d);
        QObject::connect(poll, &QTimer::timeout, &d, [&, poll] {
            // The failure's prompt is the signal that the start attempt has finished.
            if (prompts.prompts().isEmpty())
                return;
            poll->stop();
            // After a failed start, the wait cursor must be gone, OK enabled and running() false,
            // so the user can try again.
            cursorRestored = d.cursor().shape() != Qt::WaitCursor;
            okEnabled = d.okButton()->isEnabled() && !d.running();
            d.cancelButton()->click();
        });
        poll->start(10);
    });
    // Exactly one prompt, so the failure is reported once.
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_TRUE(prompts.prompts()[0].text.startsWith(
        "The cleaning program \"/nonexistent/velvor-cleaner\" could not be started:"));
    EXPECT_EQ(prompts.prompts()[0].caption, "Code Cleaner");
    EXPECT_TRUE(cursorRestored);
    EXPECT_TRUE(okEnabled);
    EXPECT_FALSE(run.cleaned);
    EXPECT_EQ(run.text, "<p>x");
    EXPECT_FALSE(QDir(run.runFolder).exists());
}

namespace {

// Empty host hooks, so the command runs without a main window behind it.
class NoHost : public CommandHost
{
public:
    void FocusEditor() override {}
    void UpdateFileStates() override {}
    void UpdateEditStates() override {}
    void UpdateDocumentStatus() override {}
};

} // namespace

class CodeCleanerCommand : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // Adds the cleaner command to the registry, working through the stub services.
        RegisterCodeCleanerCommands(registry, services);
    }
    void runCleaner(bool ok)
    {
        // `ok` picks the button pressed as soon as the dialog opens modally.
        WhenModal<TfrmTidy>([ok](TfrmTidy &d) { (ok ? d.okButton() : d.cancelButton())->click(); });
        registry.Find(Cmd::CodeCleaner)->run(CommandCall{Cmd::CodeCleaner, {}, {}});
    }
    CommandRegistry registry;
    NoHost host;
    StubCommandServices services{host};
    // One list is added per run that lists messages. A cancelled run adds none.
    QList<QList<TidyMessageRow>> &listed = services.window.cleanerMessages;
};

TEST_F(CodeCleanerCommand, ReplacesTheCodeAsOneUndoStepWithTheCaretAtTheStart)
{
    const QByteArray page = "<title>t</title><p>one\r\n";
    openFile("work/page.html", page);
    // The caret is placed mid-page so the test can see the cleaner move it.
    editor().SetSelStart(10);
    runCleaner(true);
    const QByteArray cleaned = editor().Text();
    EXPECT_TRUE(cleaned.contains("<p>one</p>\r\n")) << cleaned.constData();
    // Afterwards the caret is expected at SelStart 1 with nothing selected.
    EXPECT_EQ(editor().SelStart(), 1);
    EXPECT_EQ(editor().SelLength(), 0);
    ASSERT_EQ(listed.size(), 1);
    EXPECT_TRUE(hasMessage(listed[0], 1, "Warning: inserting implicit <body>"));
    // A single Undo gives back the original page, so the replacement is one undo step.
    editor().Undo();
    EXPECT_EQ(editor().Text(), page);

    // Cancel leaves the text unchanged and adds no list of messages.
    runCleaner(false);
    EXPECT_EQ(editor().Text(), page);
    EXPECT_EQ(listed.size(), 1);
}

// A number the cleaning program cannot read is not used, and the user is told so in the list of
// messages, beside the program's other messages, rather than the page being cleaned as if it was.
TEST_F(CodeCleanerCommand, ValuesTheCleanerCannotReadAreListed)
{
    openFile("work/page.html", "<title>t</title><p>one\r\n");
    WhenModal<TfrmTidy>([](TfrmTidy &d) {
        // Text the cleaner cannot read as a number goes into the option file unchanged.
        d.txtWrap->setText("abc");
        d.txtTabSize->setText("two");
        d.okButton()->click();
    });
    registry.Find(Cmd::CodeCleaner)->run(CommandCall{Cmd::CodeCleaner, {}, {}});
    ASSERT_EQ(listed.size(), 1);
    // Each unreadable value gives its own picture-4 Config message, naming the option.
    EXPECT_TRUE(hasMessage(listed[0], 4, "Config: missing or malformed argument for option: wrap"));
    EXPECT_TRUE(hasMessage(listed[0], 4, "Config: missing or malformed argument for option: tab-size"));
    // The file's first line, "quite: yes", gives no message.
    EXPECT_FALSE(hasMessage(listed[0], 4, "quite"));
    EXPECT_TRUE(hasMessage(listed[0], 1, "Warning: inserting implicit <body>"));
    // The page is still cleaned, with the other options applied.
    EXPECT_TRUE(editor().Text().contains("<p>one</p>")) << editor().Text().constData();
}

TEST(CodeCleanerDialog, DescriptionsFollowTheMouseAndIndentChoiceEnablesItsFields)
{
    TfrmTidy d;
    // Sends a mouse-enter event to the control and returns the description the dialog then shows.
    const auto enter = [&d](QWidget *w) {
        QEvent event(QEvent::Enter);
        QApplication::sendEvent(w, &event);
        return d.memoDescription->toPlainText();
    };
    const QString indent = "If set to yes block-level tags will be indented. Auto will automatically decide whether or "
                           "not to indent the content of tags such as title, h1-h6, li, td, th, or p depending on "
                           "whether or not the content includes a block-level element. ";
    // Read from the ASCII option and reused below: the UTF option must show the same text.
    const QString encoding = enter(d.optCharASCII);
    EXPECT_TRUE(encoding.startsWith("Determines how character streams are interpreted."));
    const struct {
        QWidget *control;
        QString shown;
    } cases[] = {
        {d.txtWrap, "Sets the right margin for line wrapping. Set wrap to zero if you want to disable line wrapping."},
        {d.optIndentNo, indent},
        {d.optIndentYes, indent},
        {d.chkDropFont, "If set together with the clean option (see above), the converter will discard font and center "
                        "tags rather than creating the corresponding style rules. "},
        {d.optCharUTF, encoding},
        {d.chkWrapPHP, "Wraps lines within PHP pseudo elements."},
        {d.pcTidy, ""},
        {d.chkFixBackSlash, "If set to yes, this causes backslash characters \"\\\" in URLs to be replaced by forward "
                            "slashes \"/\". "},
        {d.okButton(), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(enter(c.control), c.shown) << c.control->objectName().toStdString();

    // The dialog opens with indent set to No, so its dependent fields start disabled.
    EXPECT_FALSE(d.txtIndent->isEnabled());
    EXPECT_FALSE(d.chkIndentAttrib->isEnabled());
    EXPECT_FALSE(d.lblIndentSpaces->isEnabled());
    // Auto enables the indent fields, No disables them again, and Yes enables them.
    d.optIndentAuto->click();
    EXPECT_TRUE(d.txtIndent->isEnabled());
    EXPECT_TRUE(d.chkIndentAttrib->isEnabled());
    EXPECT_TRUE(d.lblIndentSpaces->isEnabled());
    d.optIndentNo->click();
    EXPECT_FALSE(d.txtIndent->isEnabled());
    d.optIndentYes->click();
    EXPECT_TRUE(d.lblIndentSpaces->isEnabled());
    // options() reads the radio buttons as they stand, so the last one clicked decides the indent.
    EXPECT_EQ(d.options().indent, CleanerIndent::Yes);
}
