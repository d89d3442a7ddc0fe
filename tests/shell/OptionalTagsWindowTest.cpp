// Hand-written pages leave out the tags a browser supplies itself (html, head, body, end tags),
// start with a byte order mark, an XML declaration, a DOCTYPE or comments, or hold text straight in
// the body. A word typed in the visual view, at the start, inside or at the end of the first and the
// last block, must come back in File > Save as those letters alone: every other byte as written.
#include "VisualWindowFixture.h"

namespace {

class OptionalTagsWindowTest : public VisualWindowFixture
{
};

struct PageShape {
    const char *name;
    QByteArray bytes; // its first block's text starts with "alpha", its last block's ends with "delta"
};

const QByteArray charsetMeta = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">";

const PageShape pageShapes[] = {
    {"no html", "<head>\r\n<title>t</title>\r\n</head>\r\n<body>\r\n<p>alpha beta</p>\r\n<p>gamma delta</p>\r\n"
                "</body>\r\n"},
    {"no head", "<html>\r\n<body>\r\n<p>alpha beta</p>\r\n<p>gamma delta</p>\r\n</body>\r\n</html>\r\n"},
    {"head without body", "<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n<p>alpha beta</p>\n<p>gamma delta</p>\r\n"
                          "</html>\r\n"},
    {"head without body or html end tag",
     "<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n<p>alpha beta</p>\n<p>gamma delta</p>\r\n"},
    {"no html, head or body", "<title>t</title>\r\n" + charsetMeta + "\r\n<p>alpha beta</p>\r\n<p>gamma delta</p>\r\n"},
    {"blocks alone", "<p>alpha beta</p>\r\n<p>gamma delta</p>\r\n"},
    {"text before head", "<html> alpha beta\r\n<head><title>t</title>" + charsetMeta
                             + "</head>\r\n<body>\r\n<p>gamma delta</p>\r\n</body>\r\n</html>\r\n"},
    {"text before head, no body",
     "<html> alpha beta\r\n<head><title>t</title>" + charsetMeta + "</head>\r\n<p>gamma delta</p>\r\n</html>\r\n"},
    {"comments around the structure",
     "<!-- top -->\r\n<html>\r\n<!-- in html -->\r\n<head>\r\n<title>t</title>\r\n</head>\r\n<!-- between -->\r\n"
     "<p>alpha beta</p>\r\n<!-- after -->\r\n<p>gamma delta</p>\r\n</html>\r\n<!-- end -->\r\n"},
    {"doctype and no tags of structure",
     "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<title>t</title>\r\n"
     "<p>alpha beta</p>\r\n<p>gamma delta</p>\r\n"},
    {"byte order mark before html",
     "\xEF\xBB\xBF<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n<p>alpha beta</p>\r\n<p>gamma delta</p>\r\n"
     "</html>\r\n"},
    {"xml declaration before html",
     "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n<head>\r\n"
     "<title>t</title>\r\n</head>\r\n<p>alpha beta</p>\r\n<p>gamma delta</p>\r\n</html>\r\n"},
    {"bare text lines in the body",
     "<html>\r\n<body>\r\nalpha beta\r\n<p>middle</p>\r\ngamma delta\r\n</body>\r\n</html>\r\n"},
    {"bare text lines, no body", "<title>t</title>\r\nalpha beta\r\n<p>middle</p>\r\ngamma delta\r\n"},
    // Blocks typed after the body or html end tag, which the browser shows at the end of the body.
    {"a block after the body end tag",
     "<html>\r\n<body>\r\n<p>alpha beta</p>\r\n</body>\r\n<p>gamma delta</p>\r\n</html>\r\n"},
    {"a block after the html end tag",
     "<html>\r\n<body>\r\n<p>alpha beta</p>\r\n</body>\r\n</html>\r\n<p>gamma delta</p>"},
    {"a comment, then a block after the body end tag",
     "<html>\r\n<body>\r\n<p>alpha beta</p>\r\n</body>\r\n<!-- c -->\r\n<p>gamma delta</p>\r\n</html>\r\n"},
    {"a bare text line after the html end tag",
     "<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n<body>\r\n<p>alpha beta</p>\r\n</body>\r\n</html>\r\n"
     "gamma delta\r\n"},
    {"end tags left out",
     "<html>\r\n<head>\r\n<title>t</title>\r\n<body>\r\n<p>alpha beta\r\n<ul>\r\n<li>one\r\n<li>gamma delta\r\n"
     "</ul>\r\n"},
    // Hand-written attributes: unquoted and single-quoted values, upper-case names, attributes
    // without a value and spaces around "=", in the block typed in and in those beside it.
    {"attributes as written by hand",
     "<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n<body>\r\n"
     "<P CLASS=k id = 'one' title=\"q\">alpha <B class=k>beta</B></P>\r\n<p>x</p>\r\n"
     "<p><img src=a.png alt=x></p>\r\n<form action=f.cgi>\r\n<input type=checkbox name=c checked>\r\n"
     "<INPUT TYPE='text' VALUE = v disabled>\r\n</form>\r\n"
     "<div class=d ALIGN = center><b class=k>gamma</b> <i title='t'>delta</i></div>\r\n</body>\r\n</html>\r\n"},
    {"unquoted attributes, the page's own",
     "<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n<body>\r\n<p>alpha beta</p>\r\n<p>x</p>\r\n"
     "<p><img src=a.png alt=x></p>\r\n<p>gamma delta</p>\r\n</body>\r\n</html>\r\n"},
};

struct TypingPlace {
    const char *name;
    const char *word; // the caret goes Offset characters into the first text that holds it
    int offset;
};

const TypingPlace typingPlaces[] = {
    {"start of the first block", "alpha", 0}, {"middle of the first block", "alpha", 2},
    {"end of the first block", "beta", 4},    {"start of the last block", "gamma", 0},
    {"middle of the last block", "gamma", 3}, {"end of the last block", "delta", 5},
};

} // namespace

// Also with the code view taking names in lower case from the visual view, as it does unless the
// user turned that off: only what the editor writes anew is lowered.
TEST_F(OptionalTagsWindowTest, AWordTypedChangesOnlyItsOwnBytes)
{
    const QString typed = QStringLiteral("Wq");
    for (const bool lowerCase : {false, true})
        for (const PageShape &shape : pageShapes) {
            for (const TypingPlace &place : typingPlaces) {
                SCOPED_TRACE(std::string(shape.name) + ", " + place.name + (lowerCase ? ", names lowered" : ""));
                Settings->ConvertToLConSwitch = lowerCase;
                openInVisualView(shape.bytes);
                focusPage();
                selectInText(QLatin1String(place.word), 0, place.offset, 0);
                type(typed);
                QByteArray expected = shape.bytes;
                ASSERT_EQ(expected.count(place.word), 1);
                expected.insert(expected.indexOf(place.word) + place.offset, typed.toLatin1());
                EXPECT_EQ(savedBytes().toStdString(), expected.toStdString());
                nextRow();
            }
        }
}

// A paragraph started with Enter at the end of a block after the body or html end tag is written
// after it, and the end tags before it stay where they were written.
TEST_F(OptionalTagsWindowTest, ANewParagraphAfterABlockAfterTheEndTagsLeavesThemInPlace)
{
    for (const PageShape &shape : pageShapes) {
        const QByteArray lastBlock = "<p>gamma delta</p>";
        const qsizetype at = shape.bytes.indexOf(lastBlock);
        if (!QByteArrayView(shape.bytes).first(qMax<qsizetype>(at, 0)).contains("</body>") || at < 0)
            continue;
        SCOPED_TRACE(shape.name);
        openInVisualView(shape.bytes);
        focusPage();
        selectInText(QStringLiteral("delta"), 0, 5, 0);
        const QString blocks = QStringLiteral("String(document.body.querySelectorAll('*').length)");
        const QString count = evaluate(blocks);
        press(Qt::Key_Return, Qt::NoModifier, [&] { return evaluate(blocks) != count; });
        type(QStringLiteral("Wq"));
        const QByteArray saved = savedBytes();
        const qsizetype blockEnd = at + lastBlock.size();
        EXPECT_EQ(saved.first(blockEnd).toStdString(), shape.bytes.first(blockEnd).toStdString());
        EXPECT_TRUE(saved.sliced(blockEnd).contains("Wq</p>")) << saved.toStdString();
        EXPECT_TRUE(saved.endsWith(shape.bytes.sliced(blockEnd))) << saved.toStdString();
        nextRow();
    }
}
