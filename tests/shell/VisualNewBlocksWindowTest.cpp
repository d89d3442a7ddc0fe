// What the visual view writes for a new block is the markup the user asked for and no more: Enter
// after a heading starts a paragraph like the page's others, Enter in preformatted text breaks its
// line, and a table from Quick Table comes as the picker built it, without a tbody.
#include "VisualWindowFixture.h"

#include "markup/table/QuickTableForm.h"
#include "support/DialogRunner.h"

namespace {

class VisualNewBlocksWindowTest : public VisualWindowFixture
{
};

const QByteArray blocksPage = "<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n<body>\r\n<h2>Heading</h2>\r\n"
                              "<p>First words.</p>\r\n<pre>code line</pre>\r\n<p>Last words.</p>\r\n</body>\r\n</html>\r\n";

} // namespace

TEST_F(VisualNewBlocksWindowTest, EnterStartsTheBlockThePageUses)
{
    struct Row {
        const char *name;
        const char *caretAfter;
        const char *typed;
        QByteArray before;
        QByteArray after;
    };
    const Row rows[] = {
        {"after a heading, a paragraph", "Heading", "New", "<h2>Heading</h2>", "<h2>Heading</h2><p>New</p>"},
        {"at the end of preformatted text, a line of it", "line", "two", "<pre>code line</pre>",
         "<pre>code line\r\ntwo</pre>"},
        {"inside preformatted text, a line of it", "code", "X", "<pre>code line</pre>", "<pre>code\r\nX line</pre>"},
        {"at a space, which stays a plain space", "First ", "X", "<p>First words.</p>", "<p>First </p><p>Xwords.</p>"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        openInVisualView(blocksPage);
        focusPage();
        caretAfterText(QLatin1String(row.caretAfter));
        const QString blocks = QStringLiteral("String(document.body.querySelectorAll('*').length)");
        const QString count = evaluate(blocks);
        const QString text = pageText();
        press(Qt::Key_Return, Qt::NoModifier, [&] { return evaluate(blocks) != count || pageText() != text; });
        type(QLatin1String(row.typed));
        EXPECT_EQ(savedBytes().toStdString(), replaced(blocksPage, row.before, row.after).toStdString());
        nextRow();
    }
}

// Enter at the space before a server block: the space stays a plain one at the end of the first
// paragraph, and the block starts the second as written.
TEST_F(VisualNewBlocksWindowTest, EnterBeforeAServerBlockKeepsTheSpaceBeforeIt)
{
    const QByteArray page = "<html>\r\n<body>\r\n<p>Hello <?php echo 1; ?> world</p>\r\n</body>\r\n</html>\r\n";
    openInVisualView(page);
    focusPage();
    caretAfterText(QStringLiteral("Hello "));
    const QString paragraphs = QStringLiteral("String(document.body.querySelectorAll('p').length)");
    press(Qt::Key_Return, Qt::NoModifier, [&] { return evaluate(paragraphs) == "2"; });
    EXPECT_EQ(savedBytes().toStdString(),
              replaced(page, "<p>Hello <?php", "<p>Hello </p><p><?php").toStdString());
}

TEST_F(VisualNewBlocksWindowTest, QuickTableComesAsThePickerBuiltIt)
{
    openInVisualView(blocksPage);
    caretAfterText(QStringLiteral("Last words."));
    WhenModal<TfrmQuickTable>([](TfrmQuickTable &picker) { picker.pick(1, 0); });
    clickMenuItem("miTableMenu", "miQuickTable");
    ASSERT_TRUE(QTest::qWaitFor([&] { return evaluate(QStringLiteral("String(document.querySelectorAll('td').length)")) == "2"; }, 10000));
    const QByteArray saved = savedBytes();
    EXPECT_FALSE(saved.contains("tbody")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("<tr><!-- Row 1 -->\r\n     <td></td><!-- Col 1 -->\r\n     <td></td><!-- Col 2 -->\r\n  </tr>"))
        << saved.toStdString();
    EXPECT_TRUE(saved.startsWith(blocksPage.left(blocksPage.indexOf("<p>Last")))) << saved.toStdString();
}
