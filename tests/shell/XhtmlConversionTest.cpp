/*
 * Tests ConvertToXhtml, which runs a page through the HTML Tidy library with an option file and
 * returns the converted bytes, whether the page was converted, whether the option file was found,
 * and Tidy's messages with row, column and picture. Most tests wrap a fragment in a small page,
 * convert it, and check bytes that must or must not appear. Two helpers judge the output more
 * broadly. whatThePageSays reduces a page to its content lines, so an original and its conversion
 * can be compared line by line. readAsXml parses the result to show it is well-formed XML. Other
 * tests cover document type replacement, refusal when content would be lost, and a missing or
 * unusable library.
 */
#include "shell/xhtml/XhtmlConversion.h"

#include "common/HtmlEntities.h"
#include "common/HtmlTokenizer.h"
#include "shell/xhtml/TidyLibrary.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// VELVOR_SOURCE_DIR comes from the build, so the option file is read from the source tree's data
// folder and not from an installed copy.
const QString optionFile = QStringLiteral(VELVOR_SOURCE_DIR "/data/XHTML.tdy");

// simplified trims both ends and turns each run of white space into one space, so " a \r\n  b "
// gives "a b"; the view is copied first because QByteArrayView has no simplified.
QByteArray collapsed(QByteArrayView text)
{
    return QByteArray(text.data(), text.size()).simplified();
}

// What a page says, as a list of lines: each element with its attributes (names in lower case,
// sorted, values decoded), each run of text with its white space collapsed, each comment, and the
// program text of scripts and style sheets. Left out is what XHTML changes on purpose: end tags
// (implied ones get written), minimised attributes written in full, the html, head and body tags the library adds, the namespace, the
// document type, and the CDATA wrapping of program text.
QList<QByteArray> whatThePageSays(const QByteArray &page)
{
    QList<QByteArray> lines;
    QByteArray text;
    // Text is gathered across tokens and only written out when something else starts. A run broken
    // only by skipped tags therefore stays one line. Entities are decoded before collapsing, so
    // "&amp;" in one page and a bare "&" in the other compare equal.
    const auto flushText = [&] {
        const QByteArray words = HtmlEntities::decode(text).simplified();
        if (!words.isEmpty())
            lines.append("text " + words);
        text.clear();
    };
    HtmlTokenizer tokenizer(page);
    HtmlToken token;
    while (tokenizer.next(token)) {
        switch (token.kind) {
        case HtmlTokenKind::Text: text += token.text(); break;
        case HtmlTokenKind::StartTag: {
            const QByteArray name = HtmlTokenizer::toLower(token.tagName());
            // These tags are skipped before flushText, so text on either side of an implied or
            // added html, head or body tag joins into one line, as it does after Tidy inserts
            // them.
            if (name == "html" || name == "head" || name == "body")
                break;
            flushText();
            QList<QByteArray> attributes;
            for (const HtmlAttribute &attribute : token.attributes) {
                const QByteArray attributeName = HtmlTokenizer::toLower(token.attributeName(attribute));
                // The namespace attribute is added by the conversion, so it is dropped rather than
                // counted as a difference.
                if (attributeName == "xmlns")
                    continue;
                // A boolean attribute is there or not: XHTML writes checked as checked="checked"
                // and controls as controls="".
                QByteArray value = HtmlEntities::decode(token.attributeValue(attribute));
                // For example, checked, checked="" and checked="checked" all become
                // checked=(present), so either spelling compares equal.
                if (value.isEmpty() || value == attributeName)
                    value = "(present)";
                attributes.append(attributeName + "=" + value);
            }
            // Sorting makes attribute order irrelevant: <a title=y href=x> and <a href=x title=y>
            // both give "<a href=x title=y>".
            std::sort(attributes.begin(), attributes.end());
            lines.append("<" + name + " " + attributes.join(' ') + ">");
            break;
        }
        // Neither kind flushes the gathered text, so "<b>bold</b> text" stays one text line
        // whether or not an end tag was implied.
        case HtmlTokenKind::EndTag:
        case HtmlTokenKind::Declaration: break;
        case HtmlTokenKind::RawText: {
            flushText();
            // Raw text is the content of scripts and style sheets; the four CDATA wrappings the
            // conversion may add are removed before collapsing, so a wrapped script matches its
            // bare original.
            QByteArray program = token.text().toByteArray();
            for (const char *wrapping : {"/*<![CDATA[*/", "/*]]>*/", "//<![CDATA[", "//]]>"})
                program.replace(wrapping, "");
            const QByteArray code = collapsed(program);
            if (!code.isEmpty())
                lines.append("program " + code);
            break;
        }
        // Every other token kind is kept as its own line of collapsed source, after the pending
        // text is written.
        default:
            flushText();
            lines.append(collapsed(token.text()));
            break;
        }
    }
    // Text after the last tag would otherwise be lost.
    flushText();
    return lines;
}

// The page read as XML: each attribute as name=value and each run of text, white space collapsed,
// as an XML parser gives them; empty with Error set when the page is not well-formed.
QStringList readAsXml(const QByteArray &page, QString &error)
{
    QStringList items;
    // Element names are not collected, only attribute name=value pairs and non-blank text. The
    // parser has already decoded entities, so "&amp;" reads back as "&".
    QXmlStreamReader reader(page);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement())
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                items << attribute.name().toString() + QLatin1Char('=') + attribute.value().toString();
        else if (reader.isCharacters() && !reader.isWhitespace())
            items << reader.text().toString().simplified();
    }
    // A parse error throws away whatever was read, so the caller checks the error string rather
    // than a partial list.
    if (reader.hasError()) {
        error = reader.errorString() + QStringLiteral(" at line %1").arg(reader.lineNumber());
        return {};
    }
    return items;
}

} // namespace

// The expected text shows the doctype replaced, tags and attribute names lower-cased, white
// quoted, <br /> closed, and </b> supplied. The Latin-1 byte stays one raw byte rather than
// becoming a reference.
TEST(XhtmlConversion, ConvertsAPageToXhtmlKeepingEveryByteOfItsText)
{
    // Upper-case HTML 4 with an unquoted attribute, an unclosed element and a Latin-1 byte.
    const QByteArray page = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
                            "<HTML><HEAD><TITLE>Caf\xe9</TITLE></HEAD>\r\n"
                            "<BODY BGCOLOR=white><P>Caf\xe9<BR><B>bold</P></BODY></HTML>\r\n";
    const XhtmlConversionResult result = ConvertToXhtml(page, optionFile);
    ASSERT_TRUE(result.optionFileFound);
    ASSERT_TRUE(result.converted);
    EXPECT_EQ(result.text, QByteArray("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                                      "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
                                      "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n"
                                      "<head>\n"
                                      "  <title>Caf\xe9</title>\n"
                                      "</head>\n"
                                      "<body bgcolor=\"white\">\n"
                                      "  <p>Caf\xe9<br />\n"
                                      "  <b>bold</b></p>\n"
                                      "</body>\n"
                                      "</html>\n"));
    // The repairs are reported with 0-based rows and columns.
    bool missingEndTag = false;
    // Row 2 is the third input line. In it, <BODY BGCOLOR=white> covers columns 0 to 19, <P> 20 to
    // 22, Caf\xe9 23 to 26 and <BR> 27 to 30, so the unclosed <B> starts at column 31.
    for (const TidyMessageRow &message : result.messages)
        if (message.text.contains(QStringLiteral("missing </b>"))) {
            missingEndTag = true;
            EXPECT_EQ(message.row, 2);
            EXPECT_EQ(message.column, 31);
            EXPECT_EQ(message.picture, 1);
        }
    EXPECT_TRUE(missingEndTag);
}

// Without a doctype in the input, none is added, though a page that has one gets the strict type.
TEST(XhtmlConversion, APageWithoutADocumentTypeGetsNone)
{
    const XhtmlConversionResult result = ConvertToXhtml("<html><body><p>x</p></body></html>", optionFile);
    ASSERT_TRUE(result.converted);
    EXPECT_FALSE(result.text.toLower().contains("<!doctype"));
    EXPECT_TRUE(result.text.contains("<p>x</p>"));
}

// An unknown element makes Tidy refuse the page: no text comes back, only messages, one of them
// with picture 2 naming the tag.
TEST(XhtmlConversion, APageTidyRejectsGivesNoTextAndItsErrors)
{
    const XhtmlConversionResult result = ConvertToXhtml("<html><body><blink2>x</blink2></body></html>", optionFile);
    EXPECT_FALSE(result.converted);
    EXPECT_TRUE(result.text.isEmpty());
    bool error = false;
    for (const TidyMessageRow &message : result.messages)
        if (message.picture == 2 && message.text.contains(QStringLiteral("<blink2> is not recognized")))
            error = true;
    EXPECT_TRUE(error);
}

TEST(XhtmlConversion, WithoutTheOptionFileTheResultIsStillXhtmlWithItsBytesKept)
{
    // The temporary folder is empty, so the option file path names nothing. Conversion still
    // produces XHTML with the namespace and the raw 0xEF byte, and adds no generator.
    TempTree folder;
    const XhtmlConversionResult result = ConvertToXhtml("<HTML><BODY><P>na\xefve<BR></BODY></HTML>",
                                                        folder.path(QStringLiteral("XHTML.tdy")));
    EXPECT_FALSE(result.optionFileFound);
    ASSERT_TRUE(result.converted);
    EXPECT_TRUE(result.text.contains("xmlns=\"http://www.w3.org/1999/xhtml\""));
    EXPECT_TRUE(result.text.contains("na\xefve<br />"));
    EXPECT_FALSE(result.text.contains("generator"));
}

TEST(XhtmlConversion, DocumentTypeReplacement)
{
    const QByteArray strict = XhtmlStrictDocumentType();
    struct Case {
        QByteArray text;
        QByteArray expected;
    };
    // The second case shows that only the first declaration is replaced, even one spanning a line
    // break, while later ones stay as written.
    const Case cases[] = {
        {"<!DOCTYPE html>\n<html>", strict + "\n<html>"},
        {"a<!DOCTYPE x\n y>b<!DOCTYPE z>", "a" + strict + "b<!DOCTYPE z>"},
        // Only the exact spelling counts; without a ">" nothing changes.
        {"<!doctype html><html>", "<!doctype html><html>"},
        {"<!DOCTYPE html", "<!DOCTYPE html"},
        {"", ""},
    };
    // The case text is streamed so a failure names the input that broke.
    for (const Case &c : cases)
        EXPECT_EQ(ReplaceDocumentType(c.text), c.expected) << c.text.constData();
}

// What a page says survives the conversion: each fragment stands in the body of a small page, and
// the converted page must hold every expected run of bytes and none of the refused ones.
TEST(XhtmlConversion, KeepsWhatThePageSays)
{
    // Expected byte runs must each appear in the converted page; refused ones must not appear
    // anywhere in it.
    const struct {
        const char *name;
        QByteArray body;
        QList<QByteArray> expected;
        QList<QByteArray> refused;
    } cases[] = {
        {"references stay as written",
         "<p>&copy; &mdash; caf&eacute; &#8364; &#12372; &#x200B;</p>",
         {"&copy; &mdash; caf&eacute; &#8364; &#12372; &#x200B;"},
         {"\xa9", QByteArray(1, '\x14')}},
        {"bytes of the page's own encoding pass through",
         "<p>caf\xe9 \xe2\x82\xac \x93q\x94</p>",
         {"caf\xe9 \xe2\x82\xac \x93q\x94"},
         {}},
        {"empty elements with attributes stay",
         "<p><span class=\"validity\"></span></p><p></p><video src=\"a.mp4\"></video><script src=\"e.js\"></script>",
         {"<span class=\"validity\"></span>", "<p></p>", "<video src=\"a.mp4\"></video>",
          "<script src=\"e.js\"></script>"},
         {}},
        {"textarea text stays, markup in it included",
         "<form action=\"f\"><textarea name=\"t\"><P>Hi</P>\n\nx &lt;b&gt;</textarea></form>",
         {"<textarea name=\"t\"><P>Hi</P>\n\nx &lt;b&gt;</textarea>"},
         {"<p>Hi</p>"}},
        {"a textarea's leading line breaks stay",
         "<form action=\"f\"><textarea>\n\nline two</textarea></form>",
         {"<textarea>\n\nline two</textarea>"},
         {}},
        {"tabs in pre stay tabs", "<pre>\ta\tb</pre>", {"<pre>\ta\tb</pre>"}, {}},
        {"template attribute values are not rewritten",
         "<form action=\"{{ url_for('x') }}\"><p><a title=\"a  b\" href=\"x y.html\">l</a></p></form>",
         {"action=\"{{ url_for('x') }}\"", "title=\"a  b\"", "href=\"x y.html\""},
         {"%20"}},
        {"an untyped script's CDATA section is commented out",
         "<script>if (a < b) x();</script>",
         {"//<![CDATA[", "if (a < b) x();", "//]]>"},
         {"\n<![CDATA["}},
        {"an untyped style sheet's CDATA section is commented out",
         "<style>p > b { color: red }</style>",
         {"/*<![CDATA[*/", "p > b { color: red }", "/*]]>*/"},
         {"\n<![CDATA["}},
        {"a typed script keeps the library's own wrapping",
         "<script type=\"text/javascript\">if (a < b) x();</script>",
         {"//<![CDATA[", "//]]>"},
         {"////"}},
    };
    // Every fragment gets the same HTML5 wrapper with a title, so the only differences between
    // cases come from the body.
    for (const auto &c : cases) {
        const QByteArray page = "<!DOCTYPE html>\n<html><head><title>T</title></head><body>\n" + c.body
                                + "\n</body></html>\n";
        const XhtmlConversionResult result = ConvertToXhtml(page, optionFile);
        ASSERT_TRUE(result.converted) << c.name;
        for (const QByteArray &bytes : c.expected)
            EXPECT_TRUE(result.text.contains(bytes)) << c.name << ": no " << bytes.constData() << " in\n"
                                                     << result.text.constData();
        for (const QByteArray &bytes : c.refused)
            EXPECT_FALSE(result.text.contains(bytes)) << c.name << ": " << bytes.constData() << " in\n"
                                                      << result.text.constData();
    }
}

// An "&" that stands for itself in the page is written &amp;, so the result is well-formed XML; read
// as XML it gives what the page said.
TEST(XhtmlConversion, TheResultIsWellFormedXmlThatSaysWhatThePageSaid)
{
    // Read lists what the XML reader must report for the body; "A&B" from the title is added to
    // every case.
    const struct {
        const char *name;
        QByteArray body;
        QStringList read;
    } cases[] = {
        {"text", "<p>AT&T and a & b, x&y=1 &c</p>", {"AT&T and a & b, x&y=1 &c"}},
        {"references stay", "<p>&amp; &#38; &#x26; &#38x</p>", {"& & & &x"}},
        {"attribute values",
         "<p title=\"R&D\"><a href=\"list.php?a=1&b=2\" onclick=\"return a && b\">l</a></p>",
         {"title=R&D", "href=list.php?a=1&b=2", "onclick=return a && b", "l"}},
        {"an unquoted attribute value", "<p><a href=list.php?a=1&b=2>l</a></p>", {"href=list.php?a=1&b=2"}},
        {"a textarea's text", "<form action=\"f\"><p><textarea name=\"t\">T&U\n</textarea></p></form>", {"T&U"}},
        {"a script stays a script", "<script>if (a && b) x();</script>", {"if (a && b) x();"}},
    };
    for (const auto &c : cases) {
        // SCOPED_TRACE tags each failure below with the case name, since one loop runs all cases.
        SCOPED_TRACE(c.name);
        const QByteArray page = "<!DOCTYPE html>\n<html><head><title>A&B</title></head><body>\n" + c.body
                                + "\n</body></html>\n";
        const XhtmlConversionResult result = ConvertToXhtml(page, optionFile);
        ASSERT_TRUE(result.converted);
        QString error;
        const QStringList read = readAsXml(result.text, error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString() << " in\n" << result.text.constData();
        // Items are joined with "|" and matched as substrings, so extra items and their order do
        // not matter.
        const QString said = read.join(QLatin1Char('|'));
        const QStringList wanted = QStringList(c.read) << QStringLiteral("A&B");
        for (const QString &item : wanted)
            EXPECT_TRUE(said.contains(item)) << item.toStdString() << " not in " << said.toStdString();
    }
}

// What the library would discard as out of place (the fallback content of a datalist) makes it refuse the page, saying what would go, rather than lose it.
TEST(XhtmlConversion, APageThatWouldLoseContentIsNotConverted)
{
    // Named lists strings the refusal message must contain: the tags and the quoted text that
    // would have been dropped.
    const struct {
        const char *name;
        QByteArray body;
        QStringList named; // in the message
    } cases[] = {
        {"a datalist's fallback label and list",
         "<form action=\"f\"><p><input list=\"c\" name=\"colour\">"
         "<datalist id=\"c\"><label>Or pick one: <select name=\"alt\"><option>Red</option><option>Blue</option>"
         "</select></label></datalist></p></form>",
         {"<label>", "<select>", "\"Or pick one:\""}},
        {"a datalist's fallback text",
         "<form action=\"f\"><p><input list=\"d\"><datalist id=\"d\">Type or choose: "
         "<option>A</option></datalist></p></form>",
         {"\"Type or choose:\""}},
    };
    for (const auto &c : cases) {
        const QByteArray page = "<!DOCTYPE html>\n<html><head><title>T</title></head><body>\n" + c.body
                                + "\n</body></html>\n";
        const XhtmlConversionResult result = ConvertToXhtml(page, optionFile);
        EXPECT_FALSE(result.converted) << c.name << " became\n" << result.text.constData();
        EXPECT_TRUE(result.text.isEmpty()) << c.name;
        QStringList texts;
        for (const TidyMessageRow &row : result.messages)
            texts << row.text;
        // value(0) gives an empty string when no refusal message exists, so the checks below fail
        // rather than index past the end.
        const QString refusal = texts.filter(QStringLiteral("the page was not converted")).value(0);
        for (const QString &named : c.named)
            EXPECT_TRUE(refusal.contains(named))
                << c.name << ": " << named.toStdString() << " not in " << texts.join(QLatin1Char('|')).toStdString();
    }
}

// Pages of many kinds (tables and implied end tags, lists and forms, a windows-1252 page, media and
// scripts, a UTF-8 article) say the same after the conversion.
TEST(XhtmlConversion, FixturePagesSayTheSameAfterTheConversion)
{
    const QDir folder(QStringLiteral(VELVOR_SOURCE_DIR "/tests/shell/data/xhtml"));
    const QStringList names = folder.entryList({QStringLiteral("*.html")}, QDir::Files);
    // At least five pages are required, so a missing or misplaced fixture folder fails instead of
    // passing with nothing checked.
    ASSERT_GE(names.size(), 5);
    for (const QString &name : names) {
        // Names are cut to 80 characters to keep the trace readable.
        SCOPED_TRACE(name.left(80).toStdString());
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray page = file.readAll();
        const XhtmlConversionResult result = ConvertToXhtml(page, optionFile);
        ASSERT_TRUE(result.converted) << name.toStdString();
        EXPECT_TRUE(result.text.contains("xmlns=\"http://www.w3.org/1999/xhtml\"")) << name.toStdString();
        // The line lists are joined and compared as strings, so a failure shows both texts side by
        // side.
        EXPECT_EQ(whatThePageSays(result.text).join('\n').toStdString(), whatThePageSays(page).join('\n').toStdString())
            << name.toStdString() << " became\n"
            << result.text.constData();
    }
}

// Each TidyLibrary is built from a name and a version. One names a library that cannot be found;
// the other names one that loads but lacks tidyCreate.
TEST(XhtmlConversion, WithoutTheLibraryNothingIsConvertedAndTheMessageSaysWhy)
{
    struct Case {
        const char *what;
        QString name;
        int version;
        const char *reason; // in the message
    };
    const Case cases[] = {
        {"no such library", QStringLiteral("velvor-no-such-tidy"), 5, "velvor-no-such-tidy"},
        {"a library without Tidy's functions", QStringLiteral("z"), 1, "tidyCreate"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TidyLibrary missing(c.name, c.version);
        const XhtmlConversionResult result = ConvertToXhtml("<html><body><p>x</p></body></html>", optionFile, missing);
        EXPECT_FALSE(result.converted);
        EXPECT_TRUE(result.text.isEmpty());
        // The single message starts with a fixed prefix and then gives the reason, here either the
        // library name or the missing function.
        ASSERT_EQ(result.messages.size(), 1);
        EXPECT_TRUE(result.messages[0].text.startsWith(QStringLiteral("The HTML Tidy library could not be loaded: ")))
            << result.messages[0].text.toStdString();
        EXPECT_TRUE(result.messages[0].text.contains(QLatin1String(c.reason))) << result.messages[0].text.toStdString();
    }
    // The system's library is the one the build found.
    EXPECT_NE(TidyLibrary::System().Functions(), nullptr) << TidyLibrary::System().ErrorString().toStdString();
}
