// A big page is shown before all of it is laid out: what lies past its first screens comes in
// after the page is shown. Whatever the user or the program does meanwhile, the page comes back as
// written, with nothing lost, doubled or moved; and only the edit changes it.
#include "VisualEditorFixture.h"
#include "visual/VisualTableEdits.h"

#include "documents/DocumentRec.h"

#include "platform/pages/PageView.h"

#include <QTest>

namespace {

// The page's content, in the layouts real pages use: straight in the body, in one wrapping
// element, in the cell of a layout table.
enum class Wrapping { None, Div, LayoutTable };

constexpr int blockCount = 1500; // about 6,000 elements: well past what is shown at once

QByteArray bigPage(Wrapping wrapping)
{
    QByteArray content = "<p>first words here</p>\r\n";
    for (int i = 0; i < blockCount; ++i) {
        const QByteArray n = QByteArray::number(i);
        switch (i % 4) {
        case 0: content += "<!-- block " + n + " -->\r\n<h3>Heading " + n + "</h3>\r\n"; break;
        case 1:
            content += "<ul>\r\n<li><a href=\"p" + n + ".php?a=1&amp;b=2\">item</a></li>\r\n<li>caf\xC3\xA9 &nbsp;" + n
                       + "</li>\r\n</ul>\r\n";
            break;
        case 2:
            content += "<table border=1><tr><td><?php echo " + n
                       + "; ?></td><td><img src=\"i.gif\" alt=\"a\"></td></tr></table>\r\n";
            break;
        default:
            content += "<form><input type=\"hidden\" name=\"h" + n + "\" value=\"" + n + "\"><p>line<br />\r\nnext " + n
                       + "</p></form>\r\n";
            break;
        }
    }
    content += "<p>closing words</p>\r\n";
    switch (wrapping) {
    case Wrapping::None: break;
    case Wrapping::Div: content = "<div id=\"wrap\">\r\n" + content + "</div>\r\n"; break;
    case Wrapping::LayoutTable:
        content = "<table width=\"100%\"><tr><td valign=\"top\">\r\n" + content + "</td></tr></table>\r\n";
        break;
    }
    return "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<title>Big</title>\r\n</head>\r\n<body>\r\n" + content
           + "</body>\r\n</html>\r\n";
}

const std::pair<const char *, Wrapping> wrappings[] = {
    {"content in the body", Wrapping::None},
    {"content in a wrapping div", Wrapping::Div},
    {"content in a layout table", Wrapping::LayoutTable},
};

class BigPageLoadTest : public VisualEditorFixture
{
protected:
    // Asked as the first thing after a load, the answer is sure to come before the next slice.
    bool lastWordsIn()
    {
        return evaluate(QStringLiteral("document.body.textContent.includes('closing words')")).toBool();
    }
    int paragraphs() { return evaluate(QStringLiteral("document.querySelectorAll('p').length")).toInt(); }
};

TEST_F(BigPageLoadTest, TheRestComesInOfItselfAndAnUnchangedPageComesBackAsWritten)
{
    for (const auto &[name, wrapping] : wrappings) {
        SCOPED_TRACE(name);
        const QByteArray page = bigPage(wrapping);
        load(page);
        EXPECT_FALSE(lastWordsIn()) << "the whole page was laid out before it was shown";
        // Back to the code before the rest came in.
        EXPECT_FALSE(editor->ChangedSinceLoad());
        EXPECT_EQ(editor->DocumentHtml(), page);

        ASSERT_TRUE(waitUntil([&] { return lastWordsIn(); }, 20000));
        EXPECT_EQ(paragraphs(), 2 + blockCount / 4);
        EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('velvor-mark').length")).toInt(), blockCount / 2);
        // The last paragraph is back in its place.
        EXPECT_EQ(evaluate(QStringLiteral("(() => { const p = Array.from(document.querySelectorAll('p')).pop(); "
                                          "return p.textContent + ' in ' + p.parentElement.localName; })()"))
                      .toString(),
                  QStringLiteral("closing words in ")
                      + QLatin1String(wrapping == Wrapping::None  ? "body"
                                      : wrapping == Wrapping::Div ? "div"
                                                                  : "td"));
        EXPECT_FALSE(editor->ChangedSinceLoad());
        EXPECT_FALSE(editor->IsModified());
        EXPECT_EQ(editor->DocumentHtml(), page);
    }
}

TEST_F(BigPageLoadTest, AnEditBeforeTheRestCameInChangesOnlyWhatWasEdited)
{
    for (const auto &[name, wrapping] : wrappings) {
        SCOPED_TRACE(name);
        const QByteArray page = bigPage(wrapping);

        // A command of the program's.
        load(page);
        ASSERT_FALSE(lastWordsIn());
        selectWord(QStringLiteral("first"));
        ASSERT_TRUE(editor->ExecCommand(QStringLiteral("bold")));
        QByteArray expected = page;
        expected.replace("<p>first words", "<p><b>first</b> words");
        EXPECT_EQ(editor->DocumentHtml(), expected);

        // Typing of the user's, sent before the page is asked for anything.
        load(page);
        evaluate(QStringLiteral("getSelection().collapse(document.querySelector('p').firstChild, 0)"));
        editor->View()->setFocus();
        QTest::keyClicks(editor->View()->InputWidget(), QStringLiteral("Z"));
        expected = page;
        expected.replace("<p>first words", "<p>Zfirst words");
        QByteArray typed;
        EXPECT_TRUE(waitUntil([&] { return (typed = editor->DocumentHtml()).contains("Zfirst"); }));
        EXPECT_EQ(typed, expected);
        EXPECT_TRUE(lastWordsIn());

        // An edit of the whole page takes in what had not come in yet.
        load(page);
        editor->View()->setFocus();
        QTest::keyClick(editor->View()->InputWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor->View()->InputWidget(), Qt::Key_Delete);
        EXPECT_TRUE(waitUntil([&] { return editor->ChangedSinceLoad(); }));
        const QByteArray emptied = editor->DocumentHtml();
        EXPECT_FALSE(emptied.contains("words")) << emptied.right(300).toStdString();
        EXPECT_TRUE(emptied.startsWith("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<title>Big</title>"))
            << emptied.left(300).toStdString();
    }
}

TEST_F(BigPageLoadTest, ATableIsShownWithAllItsRows)
{
    QByteArray rows;
    for (int i = 0; i < 2000; ++i)
        rows += "<tr><td>" + QByteArray::number(i) + "</td><td>cell</td></tr>\n";
    const QByteArray page = "<html><body>\n<p>first words here</p>\n<table>\n" + rows
                            + "</table>\n<p>closing words</p>\n"
                            + bigPage(Wrapping::None).mid(bigPage(Wrapping::None).indexOf("<h3>"));
    load(page);
    // Asked at once, before the page is asked for the next slice.
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('tr').length + ' rows, '"
                                      " + document.querySelectorAll('p').length + ' paragraph'"))
                  .toString(),
              QStringLiteral("2000 rows, 1 paragraph"));
    ASSERT_TRUE(waitUntil([&] { return lastWordsIn(); }, 20000));
    EXPECT_EQ(editor->DocumentHtml(), page);
}

// The cell that holds the rest of the page goes in the merge: what had not come in must not go
// with it.
TEST_F(BigPageLoadTest, ATableEditTakesInWhatHadNotComeInYet)
{
    QByteArray page = bigPage(Wrapping::LayoutTable);
    page.replace("<tr><td valign=\"top\">", "<tr><td>left side</td><td valign=\"top\">");
    load(page);
    ASSERT_FALSE(lastWordsIn());
    evaluate(QStringLiteral("getSelection().collapse(document.querySelector('td').firstChild, 0)"));
    ASSERT_TRUE(EditTable(*editor, TableEdit::MergeCells));
    const QByteArray merged = editor->DocumentHtml();
    EXPECT_EQ(merged.count("<p>"), 2 + blockCount / 4);
    EXPECT_TRUE(merged.contains("<p>closing words</p>")) << merged.right(300).toStdString();
}

TEST_F(BigPageLoadTest, NothingOfAPageWaitsOnceAnotherIsLoaded)
{
    load(bigPage(Wrapping::Div));
    ASSERT_FALSE(lastWordsIn());
    const QByteArray small = "<html><body>\n<p>small page</p>\n</body></html>\n";
    load(small);
    EXPECT_FALSE(evaluate(QStringLiteral("velvor.loadMore()")).toBool());
    EXPECT_EQ(paragraphs(), 1);
    EXPECT_EQ(editor->DocumentHtml(), small);
    ASSERT_TRUE(editor->NewDocument());
    EXPECT_FALSE(evaluate(QStringLiteral("velvor.loadMore()")).toBool());
    EXPECT_EQ(paragraphs(), 0);
}

} // namespace

namespace {

// A big page kept aside for the way back from the code view before all of it came in holds nothing
// in its document meanwhile; back, it shows its first screens again and the rest comes in, its
// edit undoes, and it comes back as written.
TEST_F(BigPageLoadTest, APageKeptAsideComesBackWholeWithItsUndo)
{
    const TDocumentRec owner;
    for (const auto &[name, wrapping] : wrappings) {
        SCOPED_TRACE(name);
        const QByteArray page = bigPage(wrapping);
        ASSERT_TRUE(editor->LoadSource(page, &owner));
        ASSERT_FALSE(lastWordsIn());
        selectWord(QStringLiteral("first"));
        ASSERT_TRUE(editor->ExecCommand(QStringLiteral("bold")));
        const QByteArray bold = QByteArray(page).replace("<p>first words", "<p><b>first</b> words");
        ASSERT_EQ(editor->DocumentHtml(), bold);

        editor->KeepDocument(bold);
        EXPECT_EQ(editor->PageOwner(), nullptr);
        EXPECT_EQ(editor->KeptPageOwner(), &owner);
        EXPECT_EQ(evaluate(QStringLiteral("document.body.childNodes.length")).toInt(), 0);
        EXPECT_FALSE(editor->ResumeDocument(&owner, bold, QStringLiteral("/elsewhere/"), false));
        EXPECT_EQ(editor->KeptPageOwner(), nullptr); // a page that does not fit is let go of

        ASSERT_TRUE(editor->LoadSource(page, &owner));
        selectWord(QStringLiteral("first"));
        ASSERT_TRUE(editor->ExecCommand(QStringLiteral("bold")));
        editor->KeepDocument(bold);
        ASSERT_TRUE(editor->ResumeDocument(&owner, bold, editor->BaseUrl(), true));
        EXPECT_FALSE(lastWordsIn()) << "the whole page was laid out before it was shown";
        EXPECT_EQ(editor->PageOwner(), &owner);
        EXPECT_TRUE(editor->Resumed());
        EXPECT_TRUE(editor->IsModified());
        ASSERT_TRUE(waitUntil([&] { return lastWordsIn(); }, 20000));
        EXPECT_EQ(paragraphs(), 2 + blockCount / 4);
        EXPECT_EQ(editor->DocumentHtml(), bold);
        ASSERT_TRUE(editor->ExecCommand(QStringLiteral("undo")));
        EXPECT_EQ(editor->DocumentHtml(), page);
    }
}

} // namespace
