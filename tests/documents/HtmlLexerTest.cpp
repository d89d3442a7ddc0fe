// The HTML colouring of the source editor: exact styles of small pages, pages that aborted the
// component's own HTML colouring, and random pages edited at random places, where the editor's
// piecewise restyling must agree with styling the whole page anew.
#include "common/HtmlStyling.h"
#include "documents/editor/HtmlLexer.h"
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
        styles.append(static_cast<char>(editor.SendScintilla(QsciScintilla::SCI_GETSTYLEAT, static_cast<unsigned long>(at))));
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

} // namespace

TEST(HtmlStyling, StylesOfSmallPages)
{
    const struct {
        QByteArray page;
        QByteArray styles;
    } cases[] = {
        {"a &amp; b", runs({{"a ", Text}, {"&amp;", Entity}, {" b", Text}})},
        {"a & b;", runs({{"a & b;", Text}})},
        {"<a href=\"x\" b='y' c=z d>t</a>",
         runs({{"<a ", Tag}, {"href", Attribute}, {"=", Tag}, {"\"x\"", DoubleQuotedValue}, {" ", Tag},
               {"b", Attribute}, {"=", Tag}, {"'y'", SingleQuotedValue}, {" ", Tag}, {"c", Attribute},
               {"=", Tag}, {"z", UnquotedValue}, {" ", Tag}, {"d", Attribute}, {">", Tag}, {"t", Text},
               {"</a>", Tag}})},
        {"<!-- c --><!DOCTYPE html>", runs({{"<!-- c -->", Comment}, {"<!DOCTYPE html>", Declaration}})},
        {"<script>a<b</script><style>p{}</style>",
         runs({{"<script>", Tag}, {"a<b", ScriptText}, {"</script>", Tag}, {"<style>", Tag}, {"p{}", StyleSheet},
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
    static const char *const pieces[] = {
        "<script>", "</script>", "<script src=\"a.js\">", "<style>", "</style>", "<![CDATA[", "]]>",
        "<!--", "-->", "<?php ", "?>", "<%", "%>", "<!--#include file=\"x\"-->", "<p>", "</p>",
        "<a href=\"x\">", "'", "\"", " ", "\n", "\r\n", "text", "&amp;", "&", ";", "<b", "=", ">", "<",
        "<!DOCTYPE html>", "<textarea>", "</textarea>", "//", "/*", "*/",
    };
    std::mt19937 random(20261213);
    auto piece = [&] { return QByteArray(pieces[random() % std::size(pieces)]); };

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
