// The commands that rewrite the whole page (Tools > Code Cleaner with the real cleaning program,
// Document > Properties) run while the Visual Editor shows it: the new page is the document's text
// in every view the user goes on to (the code view by its tab, a save from either view, the way
// back to the visual view), the document counts as changed, and what the user typed before or
// after the command is kept.
#include "VisualWindowFixture.h"

#include "markup/cleaner/TidyForm.h"
#include "shell/docprops/DocPropForm.h"
#include "support/DialogRunner.h"

#include <QLineEdit>
#include <QTimer>

#include <functional>

namespace {

// Upper-case tags and paragraphs left open: the cleaner writes both anew.
const QByteArray untidyPage = "<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n<BODY>\r\n"
                              "<P>one\r\n<P>two\r\n</BODY>\r\n</HTML>\r\n";

class VisualWholePageCommandsWindowTest : public VisualWindowFixture
{
protected:
    // A command that rewrites the page, clicked in its menu with its dialog answered; Shown is a
    // script that is "true" once the visual view shows the rewritten page.
    struct WholePageCommand {
        const char *name;
        std::function<void(VisualWholePageCommandsWindowTest &)> run;
        QString shown;
    };

    static QList<WholePageCommand> wholePageCommands()
    {
        return {
            {"Tools > Code Cleaner",
             [](VisualWholePageCommandsWindowTest &test) {
                 // The dialog closes itself once the cleaner has finished (a run that hangs is
                 // cancelled after a minute).
                 WhenModal<TfrmTidy>([](TfrmTidy &d) {
                     QTimer::singleShot(60000, &d, [&d] { d.reject(); });
                     d.okButton()->click();
                 });
                 test.clickMenuPath({"mnuTools", "miCodeCleaner"});
             },
             QStringLiteral("String(document.body.innerHTML.includes('</p>'))")},
            {"Document > Properties with a new title",
             [](VisualWholePageCommandsWindowTest &test) {
                 WhenModal<TfrmDocProps>([](TfrmDocProps &d) {
                     d.txtTitle->setFocus();
                     d.txtTitle->selectAll();
                     QTest::keyClicks(d.txtTitle, QStringLiteral("New"));
                     d.okButton()->click();
                 });
                 test.clickMenuPath({"mnuDocument", "miDocProperties"});
             },
             QStringLiteral("String(document.title === 'New')")},
        };
    }

    // What the command gives on Page in the code view, saved: the bytes the visual-view rows save.
    QByteArray savedFromTheCodeView(const WholePageCommand &command, const QByteArray &page)
    {
        EXPECT_TRUE(DocumentOpen(files.write(QStringLiteral("site/reference.html"), page)));
        command.run(*this);
        clickMenuItem("mnuFile", "miSave");
        const QByteArray rewritten = files.read(QStringLiteral("site/reference.html"));
        EXPECT_TRUE(DocumentCloseAll());
        EXPECT_NE(rewritten, page) << command.name << " changed nothing";
        return rewritten;
    }

    void waitUntilShown(const WholePageCommand &command)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return evaluate(command.shown) == QStringLiteral("true"); }, 10000))
            << evaluate(QStringLiteral("document.documentElement.outerHTML")).toStdString();
    }

    void typeAfterOne(const QString &text)
    {
        focusPage();
        caretAfterText(QStringLiteral("one"));
        type(text);
    }
};

// Each way on from the command in the visual view, as the user goes it. A word typed after "one"
// before the command must be rewritten with the page, one typed after it must come on top of the
// rewritten page: the saved file must be what the code view's run of the command saves.
TEST_F(VisualWholePageCommandsWindowTest, TheRewrittenPageIsTheDocumentsTextInEveryViewAndIsSaved)
{
    enum class Then { CodeViewSave, VisualSave, UndoInBothViews, BackToVisualThenSave, CloseAnsweringYes };
    const struct {
        const char *name;
        Then then;
        QString typedBefore;
        QString typedAfter;
    } ways[] = {
        {"code view by its tab, File > Save", Then::CodeViewSave, {}, {}},
        {"File > Save in the visual view", Then::VisualSave, {}, {}},
        {"Edit > Undo in the visual view, then in the code view", Then::UndoInBothViews, {}, {}},
        {"code view, visual view again, code view, save", Then::BackToVisualThenSave, {}, {}},
        {"File > Close answered Yes", Then::CloseAnsweringYes, {}, {}},
        {"typed before, code view, save", Then::CodeViewSave, QStringLiteral("W"), {}},
        {"typed before, save in the visual view", Then::VisualSave, QStringLiteral("W"), {}},
        {"typed after, code view, save", Then::CodeViewSave, {}, QStringLiteral("W")},
        {"typed after, close answered Yes", Then::CloseAnsweringYes, {}, QStringLiteral("W")},
    };
    const QString file = QStringLiteral("site/page.html");
    const QByteArray typedPage = replaced(untidyPage, "<P>one", "<P>oneW");
    for (const WholePageCommand &command : wholePageCommands()) {
        SCOPED_TRACE(command.name);
        const QByteArray rewritten = savedFromTheCodeView(command, untidyPage);
        const QByteArray rewrittenTyped = savedFromTheCodeView(command, typedPage);
        for (const auto &way : ways) {
            SCOPED_TRACE(way.name);
            nextRow();
            openInVisualView(untidyPage);
            if (!way.typedBefore.isEmpty())
                typeAfterOne(way.typedBefore);
            command.run(*this);
            waitUntilShown(command);
            EXPECT_TRUE(QTest::qWaitFor([&] { return window->statusDoc->text() == QStringLiteral("UNSAVED"); }, 10000))
                << window->statusDoc->text().toStdString();
            if (!way.typedAfter.isEmpty())
                typeAfterOne(way.typedAfter);
            const QByteArray expected = way.typedBefore.isEmpty() && way.typedAfter.isEmpty() ? rewritten
                                                                                              : rewrittenTyped;
            switch (way.then) {
            case Then::CodeViewSave: break;
            case Then::VisualSave:
                clickMenuItem("mnuFile", "miSave");
                EXPECT_EQ(files.read(file).toStdString(), expected.toStdString());
                break;
            case Then::UndoInBothViews:
                // The page's undo holds no step of a load, so the visual view offers none; the
                // code view's takes the whole command back as one step.
                EXPECT_TRUE(waitEnabled("miUndo", false));
                EXPECT_EQ(codeViewText().toStdString(), expected.toStdString());
                clickMenuItem("mnuEdit", "miUndo");
                clickMenuItem("mnuFile", "miSave");
                EXPECT_EQ(files.read(file).toStdString(), untidyPage.toStdString());
                continue;
            case Then::BackToVisualThenSave:
                codeViewText();
                clickPage(WorkspaceHost::VisualPage);
                ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
                waitUntilShown(command);
                break;
            case Then::CloseAnsweringYes:
                prompts.clear();
                prompts.queueAnswer(PromptButton::Yes);
                clickMenuItem("mnuFile", "miClose");
                ASSERT_EQ(prompts.texts().size(), 1) << prompts.texts().join('|').toStdString();
                EXPECT_TRUE(prompts.texts().first().startsWith("Would you like to save the changes"));
                EXPECT_EQ(window->Documents()->Count(), 0);
                EXPECT_EQ(files.read(file).toStdString(), expected.toStdString());
                continue;
            }
            EXPECT_EQ(savedBytes(file).toStdString(), expected.toStdString());
        }
    }
}

// The page's own bytes go through the command in the visual view as they do in the code view: a
// windows-1252 page with letters beyond ASCII, one with mixed line ends and one with a NUL byte
// save the same bytes whichever view the command ran in.
TEST_F(VisualWholePageCommandsWindowTest, EachKindOfPageComesOutAsTheCodeViewsRunGivesIt)
{
    const struct {
        const char *name;
        QByteArray page;
    } kinds[] = {
        {"windows-1252",
         "<HTML>\r\n<HEAD>\r\n<META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
         "<TITLE>t</TITLE>\r\n</HEAD>\r\n<BODY>\r\n<P>one Fu\xdf\x93\r\n<P>two\r\n</BODY>\r\n</HTML>\r\n"},
        {"mixed line ends", "<HTML>\r\n<HEAD>\n<TITLE>t</TITLE>\r</HEAD>\r\n<BODY>\n<P>one\r\n<P>two\r</BODY>\n</HTML>\r\n"},
        {"a NUL byte", QByteArray("<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n<BODY>\r\n<P>one\r\n<P>t\0wo\r\n"
                                  "</BODY>\r\n</HTML>\r\n",
                                  86)},
    };
    const QString file = QStringLiteral("site/page.html");
    for (const WholePageCommand &command : wholePageCommands()) {
        SCOPED_TRACE(command.name);
        for (const auto &kind : kinds) {
            SCOPED_TRACE(kind.name);
            nextRow();
            const QByteArray expected = savedFromTheCodeView(command, kind.page);
            openInVisualView(kind.page);
            command.run(*this);
            waitUntilShown(command);
            EXPECT_EQ(savedBytes(file).toStdString(), expected.toStdString());
        }
    }
}

} // namespace
