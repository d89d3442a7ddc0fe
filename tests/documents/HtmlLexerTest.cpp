// The HTML colouring of the source editor: exact styles of small pages, pages that aborted the
// component's own HTML colouring, and random pages edited at random places, where the editor's
// piecewise restyling must agree with styling the whole page anew; big pages, opened as a file
// is (coloured after the text is in), styled in parts as they are drawn and edited.
#include "documents/editor/HtmlLexer.h"
#include "common/HtmlStyling.h"
#include "documents/editor/ScintillaBytes.h"
#include "documents/editor/SynMemo.h"

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace HtmlStyle;

// The styles the editor holds for its whole text, styling what is not styled yet from where the
// editor's styling ends, as drawing the text would.
QByteArray editorStyles(QsciScintilla &editor)
{
    const long length = editor.SendScintilla(QsciScintilla::SCI_GETLENGTH);
    const long styledTo = editor.SendScintilla(QsciScintilla::SCI_GETENDSTYLED);
    editor.SendScintilla(QsciScintilla::SCI_COLOURISE, static_cast<unsigned long>(styledTo), -1L);
    QByteArray styles;
    styles.reserve(length);
    for (long at = 0; at < length; ++at)
        styles.append(
            static_cast<char>(editor.SendScintilla(QsciScintilla::SCI_GETSTYLEAT, static_cast<unsigned long>(at))));
    return styles;
}

void setBytes(QsciScintilla &editor, const QByteArray &bytes)
{
    editor.SendScintilla(QsciScintilla::SCI_SETTEXT, 0UL, bytes.constData());
}

QByteArray runs(std::initializer_list<std::pair<const char *, int>> parts)
{
    QByteArray styles;
    for (const auto &[text, style] : parts)
        styles.append(static_cast<qsizetype>(qstrlen(text)), static_cast<char>(style));
    return styles;
}

// The pieces that trouble colourings: openers without closers and the other way round, quotes,
// line breaks, entities and bare "<".
QByteArray randomPiece(std::mt19937 &random)
{
    static const char *const pieces[] = {
        "<script>",
        "</script>",
        "<script src=\"a.js\">",
        "<style>",
        "</style>",
        "<![CDATA[",
        "]]>",
        "<!--",
        "-->",
        "<?php ",
        "?>",
        "<%",
        "%>",
        "<!--#include file=\"x\"-->",
        "<p>",
        "</p>",
        "<a href=\"x\">",
        "'",
        "\"",
        " ",
        "\n",
        "\r\n",
        "text",
        "&amp;",
        "&",
        ";",
        "<b",
        "=",
        ">",
        "<",
        "<!DOCTYPE html>",
        "<textarea>",
        "</textarea>",
        "//",
        "/*",
        "*/",
    };
    return QByteArray(pieces[random() % std::size(pieces)]);
}

// Styles the text up to `position` the way drawing does: from where the styling ends.
void styleTo(QsciScintilla &editor, long position)
{
    const long styledTo = editor.SendScintilla(QsciScintilla::SCI_GETENDSTYLED);
    if (position > styledTo)
        editor.SendScintilla(QsciScintilla::SCI_COLOURISE, static_cast<unsigned long>(styledTo), position);
}

// A big page: ordinary markup of several kinds, in short and in long lines, with stretches of the
// troublesome pieces between (which leave comments, scripts and server blocks open for a while).
QByteArray bigPage(std::mt19937 &random, qsizetype size)
{
    static const char *const ordinary[] = {
        "<p>line of text</p>\r\n",
        "<tr><td class=\"cell\">Row</td><td><a href=\"page.html\">a link</a> and some text</td></tr>\r\n",
        "<div class=\"c\" id='d' title=plain>Text &amp; more <b>bold</b> &#160; <!-- a note --> "
        "<img src=x.png alt=\"\"><script>var a = 1 < 2;</script><style>p { color: red }</style>"
        "<?php echo 'x'; ?> plain words</div>",
    };
    QByteArray page;
    page.reserve(size + 4096);
    while (page.size() < size) {
        if (random() % 8 == 0) {
            for (int n = static_cast<int>(random() % 12); n > 0; --n)
                page += randomPiece(random);
        } else {
            for (int n = static_cast<int>(random() % 40); n > 0; --n)
                page += ordinary[random() % std::size(ordinary)];
        }
    }
    return page;
}

} // namespace

TEST(HtmlStyling, StylesOfSmallPages)
{
    const struct {
        QByteArray page;
        QByteArray styles;
    } cases[] = {
        {"a &amp; b", runs({{"a ", Text}, {"&amp;", Entity}, {" b", Text}})},
        {"a & b;", runs({{"a & b;", Text}})},
        {"<a href=\"x\" b='y' c=z d>t</a>", runs({{"<a ", Tag},
                                                  {"href", Attribute},
                                                  {"=", Tag},
                                                  {"\"x\"", DoubleQuotedValue},
                                                  {" ", Tag},
                                                  {"b", Attribute},
                                                  {"=", Tag},
                                                  {"'y'", SingleQuotedValue},
                                                  {" ", Tag},
                                                  {"c", Attribute},
                                                  {"=", Tag},
                                                  {"z", UnquotedValue},
                                                  {" ", Tag},
                                                  {"d", Attribute},
                                                  {">", Tag},
                                                  {"t", Text},
                                                  {"</a>", Tag}})},
        {"<!-- c --><!DOCTYPE html>", runs({{"<!-- c -->", Comment}, {"<!DOCTYPE html>", Declaration}})},
        {"<script>a<b</script><style>p{}</style>", runs({{"<script>", Tag},
                                                         {"a<b", ScriptText},
                                                         {"</script>", Tag},
                                                         {"<style>", Tag},
                                                         {"p{}", StyleSheet},
                                                         {"</style>", Tag}})},
        {"<?php echo 1; ?><% x %><![CDATA[y]]>",
         runs({{"<?php echo 1; ?>", PhpBlock}, {"<% x %>", AspBlock}, {"<![CDATA[y]]>", CData}})},
        {"<p <?php echo 'c'; ?>>", runs({{"<p ", Tag}, {"<?php echo 'c'; ?>", PhpBlock}, {">", Tag}})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HtmlStylesOf(c.page), c.styles) << c.page.constData();
}

// These pages aborted the program as soon as they were coloured; the first is what Convert to
// XHTML makes of ordinary pages with an external script.
TEST(HtmlLexer, PagesThatAbortedTheBuiltInColouringOpen)
{
    const QByteArray pages[] = {
        "<script src=\"d.js\"></script> \n<script>\n<![CDATA[\n",
        "<script src=\"d.js\"></script>\n<script>\n<![CDATA[\nvar a=1;\n]]>\n</script>\n",
    };
    for (const QByteArray &page : pages) {
        SCOPED_TRACE(page.left(80).toStdString());
        TSynMemo memo;
        memo.SetParserFolder(QStringLiteral(VELVOR_SOURCE_DIR "/data/Parsers2/"));
        ASSERT_TRUE(memo.LoadParserFile(QStringLiteral("html.tsm")));
        memo.LoadRawText(page);
        EXPECT_EQ(editorStyles(*memo.Editor()), HtmlStylesOf(page));
        EXPECT_EQ(memo.RawText(), page);
    }
}

// Random pages of the pieces that trouble colourings, then random insertions and deletions: after
// every edit the editor's styles equal a fresh styling of the whole text.
TEST(HtmlLexer, RestylingAfterEditsMatchesStylingTheWholePage)
{
    std::mt19937 random(20261213);
    auto piece = [&] { return randomPiece(random); };

    QsciScintilla editor;
    editor.setUtf8(true);
    editor.setLexer(new HtmlLexer(&editor));
    for (int page = 0; page < 400; ++page) {
        QByteArray text;
        for (int n = static_cast<int>(random() % 30); n > 0; --n)
            text += piece();
        setBytes(editor, text);
        ASSERT_EQ(editorStyles(editor), HtmlStylesOf(text)) << text.constData();
        for (int edit = 0; edit < 12; ++edit) {
            const long length = editor.SendScintilla(QsciScintilla::SCI_GETLENGTH);
            const unsigned long at = length ? random() % (length + 1) : 0;
            if (random() % 3 == 0 && length > 0) {
                const long count = std::min<long>(static_cast<long>(random() % 6) + 1, length - static_cast<long>(at));
                editor.SendScintilla(QsciScintilla::SCI_DELETERANGE, at, count);
            } else {
                const QByteArray inserted = piece();
                editor.SendScintilla(QsciScintilla::SCI_INSERTTEXT, at, inserted.constData());
            }
            const QByteArray now = ScintillaBytes::Text(editor);
            ASSERT_EQ(editorStyles(editor), HtmlStylesOf(now)) << "after editing into: " << now.constData();
        }
    }
}

// A big page opened as a file is: the text goes in first, the colouring comes after. Attaching the
// colouring styles nothing by itself (the page is styled as it is drawn), styling a first screen
// styles about that much, and styling the page in parts of random sizes from the top, as scrolling
// through it does, gives the styles of styling it whole.
TEST(HtmlLexer, BigPageStyledInPartsMatchesStylingItWhole)
{
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const QByteArray page = bigPage(random, 1 << 20);
        TSynMemo memo;
        memo.SetParserFolder(QStringLiteral(VELVOR_SOURCE_DIR "/data/Parsers2/"));
        memo.LoadRawText(page);
        ASSERT_TRUE(memo.LoadParserFile(QStringLiteral("html.tsm")));
        QsciScintilla &editor = *memo.Editor();
        EXPECT_EQ(editor.SendScintilla(QsciScintilla::SCI_GETENDSTYLED), 0)
            << "attaching the colouring styled the page";
        styleTo(editor, 4000);
        EXPECT_LT(editor.SendScintilla(QsciScintilla::SCI_GETENDSTYLED), page.size() / 2)
            << "styling the first screen styled most of the page";
        for (long at = 4000; at < page.size(); at += static_cast<long>(random() % 60000) + 1)
            styleTo(editor, at);
        EXPECT_EQ(editorStyles(editor), HtmlStylesOf(page));
    }
}

// Edits at random places of a big page, each followed by the styling of the screen around it (as
// drawing after the edit does), and now and then a jump to a far place of the page: in the end the
// styles equal those of styling the edited page whole.
TEST(HtmlLexer, BigPageEditedAndStyledInPartsMatchesStylingItWhole)
{
    std::mt19937 random(20261214);
    TSynMemo memo;
    memo.SetParserFolder(QStringLiteral(VELVOR_SOURCE_DIR "/data/Parsers2/"));
    memo.LoadRawText(bigPage(random, 1 << 20));
    ASSERT_TRUE(memo.LoadParserFile(QStringLiteral("html.tsm")));
    QsciScintilla &editor = *memo.Editor();
    for (int edit = 0; edit < 300; ++edit) {
        const long length = editor.SendScintilla(QsciScintilla::SCI_GETLENGTH);
        const unsigned long at = random() % (length + 1);
        if (random() % 3 == 0 && length > 0) {
            const long count = std::min<long>(static_cast<long>(random() % 6) + 1, length - static_cast<long>(at));
            editor.SendScintilla(QsciScintilla::SCI_DELETERANGE, at, count);
        } else {
            editor.SendScintilla(QsciScintilla::SCI_INSERTTEXT, at, randomPiece(random).constData());
        }
        styleTo(editor, static_cast<long>(at) + 3000);
        if (edit % 50 == 49) {
            const QByteArray now = ScintillaBytes::Text(editor);
            ASSERT_EQ(editorStyles(editor), HtmlStylesOf(now)) << "after edit " << edit;
        }
    }
}
