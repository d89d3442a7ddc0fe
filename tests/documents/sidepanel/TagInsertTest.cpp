// Tags-tree nodes put into a real document in the code view: the text and where the caret ends.
#include "documents/DocumentFixture.h"

#include "documents/sidepanel/TagInsert.h"

class TagInsertTest : public DocumentFixture
{
protected:
    // Opens the page with the selection from Anchor to Caret (byte offsets).
    void openPage(const QByteArray &text, qsizetype anchor, qsizetype caretAt)
    {
        openFile(QStringLiteral("work/page.html"), text);
        // SCI_SETSEL takes the anchor first and the caret second, so a selection can run in either
        // direction.
        editor().Editor()->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(anchor),
                                         long(caretAt));
    }
};

TEST_F(TagInsertTest, NodesGoInAtTheCaret)
{
    struct Case {
        const char *name;
        quint8 kind;
        QStringList node;
        QByteArray text;     // "[" and "]" mark the selection, "|" the caret without one
        QByteArray expected; // "|" marks the caret afterwards
    };
    // Tag pairs wrap the selection with the caret before the closing tag; an attribute gets a
    // blank before it only after a letter, goes before '>' when the caret is right after a tag,
    // and leaves a selection in place; a PHP word replaces the selection.
    const Case cases[] = {
        {"tag pair around the selection", tkHTML, {"<b></b>"}, "a [word] b", "a <b>word|</b> b"},
        {"single tag", tkXHTML, {"<br />"}, "a|b", "a<br />|b"},
        {"attribute after a letter", tkHTML, {"<a href=\"\"></a>", "target=\"\""}, "<a|", "<a target=\"|\""},
        {"attribute after a blank", tkHTML, {"<img>", "alt=\"\""}, "<img |", "<img alt=\"|\""},
        {"attribute right after a tag", tkHTML, {"<p></p>", "align=\"\""}, "<p>|text", "<p align=\"|\">text"},
        {"attribute without a value", tkHTML, {"<hr>", "noshade"}, "<hr>|", "<hr noshade|>"},
        {"attribute at the very start", tkXHTML, {"<td></td>", "nowrap"}, "|x", "nowrap|x"},
        {"attribute replaces nothing", tkHTML, {"<a></a>", "name=\"\""}, "<a [x]", "<a name=\"|\"x"},
        {"PHP function", tkPHP, {"Functions", "strlen"}, "<?php [x]; ?>", "<?php strlen(|); ?>"},
        {"PHP constant", tkPHP, {"Predefined Constants", "E_ALL (all errors)"}, "|", "E_ALL|"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray text = c.text;
        // The position of "]" is read after "[" is removed, so it is the selection's end in the
        // stripped text: "a [word] b" gives anchor 2 and caret 6.
        qsizetype anchor = text.indexOf('[');
        qsizetype caretPos;
        if (anchor >= 0) {
            text.remove(anchor, 1);
            caretPos = text.indexOf(']');
            text.remove(caretPos, 1);
        } else {
            anchor = caretPos = text.indexOf('|');
            text.remove(anchor, 1);
        }
        openPage(text, anchor, caretPos);
        ASSERT_TRUE(InsertTagsTreeNode(c.kind, c.node));
        QByteArray expected = c.expected;
        // The caret offset is taken before "|" is removed, so it counts only the characters in
        // front of it.
        const qsizetype expectedCaret = expected.indexOf('|');
        expected.remove(expectedCaret, 1);
        EXPECT_EQ(activeBytes(), expected);
        EXPECT_EQ(caret(), expectedCaret);
        // Each case closes its page so that the next one opens a fresh document.
        DocumentClose(-1);
    }
    openPage("x", 0, 0);
    // A PHP category node inserts nothing and leaves the text unchanged.
    EXPECT_FALSE(InsertTagsTreeNode(tkPHP, {"Functions"})) << "a category node";
    EXPECT_EQ(activeBytes(), "x");
}
