// Small pages through the real visual editor: a format command or a key keeps every element and
// every byte of white space the user did not touch. A bare span around the formatted word stays
// around the rest of its text (a style sheet's rule for it still applies there); typing beside an
// element whose content is only white space keeps that white space and the white space after it.
#include "VisualEditorFixture.h"

#include "platform/pages/PageView.h"

#include <QTest>

namespace {

class UntouchedMarkupTest : public VisualEditorFixture
{
protected:
    // The caret just after the first element the selector finds.
    void caretAfter(const QString &selector)
    {
        ASSERT_TRUE(
            evaluate(QStringLiteral("(() => { const r = document.createRange(); "
                                    "r.setStartAfter(document.querySelector(%1)); r.collapse(true); "
                                    "const s = getSelection(); s.removeAllRanges(); s.addRange(r); return true; })()")
                         .arg(TVisualEditor::ScriptString(selector)))
                .toBool());
    }
    QWidget *keys() const { return editor->View()->InputWidget(); }
};

} // namespace

TEST_F(UntouchedMarkupTest, AFormatCommandKeepsTheBareSpanAroundTheFormattedWord)
{
    struct Case {
        const char *name;
        QByteArray page;
        const char *word;
        const char *command;
        QByteArray expected; // the page's bytes afterwards
    };
    const Case cases[] = {
        {"bold on the first word of a span", "<body>\r\n<p><span>Please enter an email</span></p>\r\n</body>\r\n",
         "Please", "bold", "<body>\r\n<p><span><b>Please</b> enter an email</span></p>\r\n</body>\r\n"},
        {"italic in the middle of a span", "<body>\r\n<p><span>Please enter an email</span></p>\r\n</body>\r\n",
         "enter", "italic", "<body>\r\n<p><span>Please <i>enter</i> an email</span></p>\r\n</body>\r\n"},
        {"underline on the last word, span among text",
         "<body>\r\n<p>Your <span>email address</span> here</p>\r\n</body>\r\n", "address", "underline",
         "<body>\r\n<p>Your <span>email <u>address</u></span> here</p>\r\n</body>\r\n"},
        {"bold inside nested bare spans",
         "<body>\r\n<p><span>Please <span>enter an</span> email</span></p>\r\n</body>\r\n", "enter", "bold",
         "<body>\r\n<p><span>Please <span><b>enter</b> an</span> email</span></p>\r\n</body>\r\n"},
        {"strike-through across the span's end", "<body>\r\n<p><span>one two</span> three</p>\r\n</body>\r\n", "two",
         "strikeThrough", "<body>\r\n<p><span>one <strike>two</strike></span> three</p>\r\n</body>\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        load(c.page);
        selectWord(QLatin1String(c.word));
        ASSERT_TRUE(editor->ExecCommand(QLatin1String(c.command)));
        EXPECT_EQ(editor->DocumentHtml(), c.expected);
        // The editor's own mark never shows in the page.
        EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('[data-velvor-keep]').length")).toInt(), 0);
    }
}

// Ctrl+B handled by the page itself keeps the span too, and so does its undo.
TEST_F(UntouchedMarkupTest, ThePagesOwnBoldKeyKeepsTheBareSpan)
{
    const QByteArray page = "<body>\r\n<p><span>Please enter an email</span></p>\r\n</body>\r\n";
    load(page);
    selectWord(QStringLiteral("Please"));
    editor->View()->setFocus();
    QTest::keyClick(keys(), Qt::Key_B, Qt::ControlModifier);
    QByteArray bolded;
    ASSERT_TRUE(waitUntil([&] { return (bolded = editor->DocumentHtml()).contains("<b>"); }));
    EXPECT_EQ(bolded, QByteArray("<body>\r\n<p><span><b>Please</b> enter an email</span></p>\r\n</body>\r\n"));
    ASSERT_TRUE(editor->ExecCommand(QStringLiteral("undo")));
    EXPECT_EQ(evaluate(QStringLiteral("document.body.innerHTML")).toString(),
              QStringLiteral("\n<p><span>Please enter an email</span></p>\n"));
}

TEST_F(UntouchedMarkupTest, TypingBesideAnElementOfWhiteSpaceKeepsItAndTheWhiteSpaceAfterIt)
{
    struct Case {
        const char *name;
        QByteArray page;
        const char *element;
        QByteArray expected; // the page's bytes after "xy" was typed just after the element
    };
    const Case cases[] = {
        {"canvas in a paragraph",
         "<body>\r\n<p>Text before <canvas width=\"20\" height=\"10\">  </canvas> after</p>\r\n</body>\r\n", "canvas",
         "<body>\r\n<p>Text before xy<canvas width=\"20\" height=\"10\">  </canvas> after</p>\r\n</body>\r\n"},
        {"canvas over lines before a block",
         "<body>\r\n<div>Text before <canvas width=\"20\" height=\"10\">\r\n  "
         "</canvas>\r\n<p>after</p>\r\n</div>\r\n</body>\r\n",
         "canvas",
         "<body>\r\n<div>Text beforexy<canvas width=\"20\" height=\"10\">\r\n  "
         "</canvas>\r\n<p>after</p>\r\n</div>\r\n</body>\r\n"},
        {"span of spaces", "<body>\r\n<p>Text before <span>  </span> after</p>\r\n</body>\r\n", "span",
         "<body>\r\n<p>Text before xy<span>  </span> after</p>\r\n</body>\r\n"},
        {"bold of one space, tab after", "<body>\r\n<p>Text before <b> </b>\tafter</p>\r\n</body>\r\n", "b",
         "<body>\r\n<p>Text before xy<b> </b>\tafter</p>\r\n</body>\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        load(c.page);
        caretAfter(QLatin1String(c.element));
        editor->View()->setFocus();
        QTest::keyClicks(keys(), QStringLiteral("xy"));
        QByteArray typed;
        ASSERT_TRUE(waitUntil([&] { return (typed = editor->DocumentHtml()).contains("xy"); }));
        EXPECT_EQ(typed, c.expected);
    }
}

// What the user deletes is gone: Backspace over the white space of the page is no typing, and text
// typed over a selection replaces it.
TEST_F(UntouchedMarkupTest, WhiteSpaceTheUserDeletesStaysDeleted)
{
    load("<body>\r\n<p>one two</p>\r\n</body>\r\n");
    evaluate(QStringLiteral("getSelection().collapse(document.querySelector('p').firstChild, 4)"));
    editor->View()->setFocus();
    QTest::keyClick(keys(), Qt::Key_Backspace);
    QByteArray edited;
    ASSERT_TRUE(waitUntil([&] { return (edited = editor->DocumentHtml()).contains("onetwo"); }))
        << edited.toStdString();
    EXPECT_EQ(edited, QByteArray("<body>\r\n<p>onetwo</p>\r\n</body>\r\n"));

    // Everything selected, spans of white space among it, and typed over: the bytes are what the
    // view holds, nothing of the selection comes back.
    load("<body>\r\n<p>one <span> </span> two</p>\r\n</body>\r\n");
    evaluate(
        QStringLiteral("(() => { const r = document.createRange(); r.selectNodeContents(document.querySelector('p')); "
                       "getSelection().removeAllRanges(); getSelection().addRange(r); return true; })()"));
    QTest::keyClicks(keys(), QStringLiteral("-"));
    ASSERT_TRUE(waitUntil([&] { return (edited = editor->DocumentHtml()).contains("-"); })) << edited.toStdString();
    const QString shown = evaluate(QStringLiteral("document.querySelector('p').innerHTML")).toString();
    EXPECT_FALSE(shown.contains(QLatin1String("one")) || shown.contains(QLatin1String("two"))) << shown.toStdString();
    EXPECT_EQ(edited, "<body>\r\n<p>" + shown.toUtf8() + "</p>\r\n</body>\r\n");
}
