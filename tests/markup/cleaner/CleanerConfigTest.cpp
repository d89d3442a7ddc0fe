// The option file of the code cleaner and the reading of the cleaner's log.
#include "markup/cleaner/CleanerConfig.h"
#include "markup/cleaner/CleanerLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// The file for the dialog as it opens, on a page that is not UTF-8.
const QByteArray DefaultFile = "quite: yes\r\n"
                               "write-back: yes\r\n"
                               "error-file: error.log\r\n"
                               "show-warnings: yes\r\n"
                               "tidy-mark: no\r\n"
                               "markup: yes\r\n"
                               "omit-optional-tags: no\r\n"
                               "word-2000: no\r\n"
                               "logical-emphasis: no\r\n"
                               "drop-empty-paras: no\r\n"
                               "enclose-text: no\r\n"
                               "keep-time: no\r\n"
                               "// split: no (not an option of tidy 5)\r\n"
                               "wrap: 66\r\n"
                               "wrap-attributes: no\r\n"
                               "wrap-script-literals: no\r\n"
                               "tab-size: 2\r\n"
                               "indent: no\r\n"
                               "indent-spaces: 2\r\n"
                               "indent-attributes: no\r\n"
                               "doctype: omit\r\n"
                               "char-encoding: ascii\r\n"
                               "numeric-entities: no\r\n"
                               "quote-marks: yes\r\n"
                               "quote-nbsp: yes\r\n"
                               "quote-ampersand: yes\r\n"
                               "break-before-br: no\r\n"
                               "fix-backslash: yes\r\n"
                               "uppercase-tags: no\r\n"
                               "uppercase-attributes: no\r\n"
                               "clean: no\r\n"
                               "// drop-font-tags: no (not an option of tidy 5)\r\n"
                               "fix-bad-comments: no\r\n"
                               "wrap-asp: no\r\n"
                               "wrap-jste: no\r\n"
                               "wrap-php: no\r\n"
                               "input-xml: no\r\n"
                               "output-xml: no\r\n"
                               "add-xml-decl: no\r\n"
                               "output-xhtml: no\r\n";

// One row of the option-file table. `choose` changes a default CleanerOptions. The expected file
// is DefaultFile with the lines in `changedLines` replaced and `appended` added after its final
// line ending.
struct ConfigCase {
    const char *name;
    std::function<void(CleanerOptions &)> choose;
    // Passed straight to BuildCleanerConfig. Only the last case sets it, and that case expects the
    // two encoding lines added at the end.
    bool utf8Document;
    // The keys count every line of DefaultFile, the two commented-out lines included. So 14 is the
    // wrap line, 32 the drop-font-tags line and 40 the last one.
    std::map<int, QByteArray> changedLines; // 1-based line number -> its text
    // Bytes added after the final CRLF, written with their own line endings.
    QByteArray appended;
};

// Rebuilds the expected option file from DefaultFile, keeping its CRLF endings.
QByteArray expectedFile(const ConfigCase &c)
{
    // Splitting on '\n' leaves each element ending in '\r'. Because DefaultFile ends in "\r\n", it
    // also leaves one empty element at the end.
    QList<QByteArray> lines = DefaultFile.split('\n');
    // Dropping that empty element leaves the 40 real lines. The indices below then line up, and
    // the "\n" added after the join does not double the final line ending.
    lines.removeLast();
    // The replacement texts carry no line ending, so "\r" is put back to keep the CRLF form. A
    // number above 40 would index past the list.
    for (const auto &[number, text] : c.changedLines)
        lines[number - 1] = text + "\r";
    // With no changes, 40 lines joined by '\n' plus the closing "\n" give back DefaultFile byte
    // for byte. `appended` then follows it.
    return lines.join('\n') + "\n" + c.appended;
}

} // namespace

// Every other line must stay exactly as in DefaultFile. A setting that changed a line not listed
// in its case fails that case.
TEST(CleanerConfig, DialogStatesGiveTheseOptionFiles)
{
    const ConfigCase cases[] = {
        {"defaults", [](CleanerOptions &) {}, false, {}, {}},
        {"drop font tags",
         [](CleanerOptions &o) { o.dropFontTags = true; },
         false,
         {{32, "// drop-font-tags: yes (not an option of tidy 5)"}},
         {}},
        {"empty wrap edit", [](CleanerOptions &o) { o.wrap.clear(); }, false, {{14, "wrap: "}}, {}},
        {"edits as typed",
         [](CleanerOptions &o) {
             o.tabSize = "4x";
             o.indentSpaces = " 3";
         },
         false,
         {{17, "tab-size: 4x"}, {19, "indent-spaces:  3"}},
         {}},
        {"indent auto with attributes",
         [](CleanerOptions &o) {
             o.indent = CleanerIndent::Auto;
             o.indentAttributes = true;
         },
         false,
         {{18, "indent: auto"}, {20, "indent-attributes: yes"}},
         {}},
        {"indent yes", [](CleanerOptions &o) { o.indent = CleanerIndent::Yes; }, false, {{18, "indent: yes"}}, {}},
        {"doctype strict, encoding latin1",
         [](CleanerOptions &o) {
             o.docType = CleanerDocType::Strict;
             o.encoding = CleanerEncoding::Latin1;
         },
         false,
         {{21, "doctype: strict"}, {22, "char-encoding: latin1"}},
         {}},
        {"doctype loose, encoding iso2022",
         [](CleanerOptions &o) {
             o.docType = CleanerDocType::Loose;
             o.encoding = CleanerEncoding::Iso2022;
         },
         false,
         {{21, "doctype: loose"}, {22, "char-encoding: iso2022"}},
         {}},
        {"doctype auto, encoding raw",
         [](CleanerOptions &o) {
             o.docType = CleanerDocType::Auto;
             o.encoding = CleanerEncoding::Raw;
         },
         false,
         {{21, "doctype: auto"}, {22, "char-encoding: raw"}},
         {}},
        {"quotes off, backslash off",
         [](CleanerOptions &o) { o.quoteMarks = o.quoteNbsp = o.quoteAmpersand = o.fixBackslash = false; },
         false,
         {{24, "quote-marks: no"}, {25, "quote-nbsp: no"}, {26, "quote-ampersand: no"}, {28, "fix-backslash: no"}},
         {}},
        {"hide end tags", [](CleanerOptions &o) { o.hideEndTags = true; }, false, {{7, "omit-optional-tags: yes"}}, {}},
        {"every check box of the first page",
         [](CleanerOptions &o) {
             // The map below lists the changed lines in file order, not in the order the fields
             // are set here. cleanCss writes the line named "clean".
             o.uppercaseTags = o.uppercaseAttributes = o.wrapAttributes = o.cleanCss = true;
             o.breakBeforeBr = o.fixBadComments = o.wrapScriptLiterals = o.numericEntities = true;
         },
         false,
         {{15, "wrap-attributes: yes"},
          {16, "wrap-script-literals: yes"},
          {23, "numeric-entities: yes"},
          {27, "break-before-br: yes"},
          {29, "uppercase-tags: yes"},
          {30, "uppercase-attributes: yes"},
          {31, "clean: yes"},
          {33, "fix-bad-comments: yes"}},
         {}},
        {"the ASP and XML page",
         [](CleanerOptions &o) {
             // addXmlPi writes the add-xml-decl line.
             o.inputXml = o.outputXml = o.addXmlPi = o.outputXhtml = true;
             o.wrapAsp = o.wrapJste = o.wrapPhp = true;
         },
         false,
         {{34, "wrap-asp: yes"},
          {35, "wrap-jste: yes"},
          {36, "wrap-php: yes"},
          {37, "input-xml: yes"},
          {38, "output-xml: yes"},
          {39, "add-xml-decl: yes"},
          {40, "output-xhtml: yes"}},
         {}},
        {"a UTF-8 page keeps UTF-8 both ways",
         [](CleanerOptions &) {},
         true,
         {},
         "input-encoding: utf8\r\noutput-encoding: utf8\r\n"},
    };
    // A fresh CleanerOptions per case keeps one case's choices out of the next. SCOPED_TRACE names
    // the case in any failure.
    for (const ConfigCase &c : cases) {
        SCOPED_TRACE(c.name);
        CleanerOptions options;
        c.choose(options);
        EXPECT_EQ(BuildCleanerConfig(options, c.utf8Document), expectedFile(c));
    }
}

TEST(CleanerConfig, UtfEightDocumentsAreThoseWithUtfEightCharactersOrDeclaration)
{
    // A utf-8 declaration counts only when the bytes are valid UTF-8. An ASCII-only page with no
    // declaration, a page declaring another charset, and empty text all give false.
    const struct {
        QByteArray text;
        bool utf8;
    } cases[] = {
        {"<p>plain ASCII &eacute;</p>", false},
        {"<p>caf\xC3\xA9</p>", true},
        {"<meta charset=\"utf-8\"><p>plain</p>", true},
        {"<p>caf\xE9 in windows-1252</p>", false},
        {"<meta charset=\"utf-8\"><p>caf\xE9 not valid UTF-8</p>", false},
        {"<meta charset=\"iso-8859-1\"><p>plain</p>", false},
        {"", false},
    };
    // Streaming the text makes a failure show the input that broke.
    for (const auto &c : cases)
        EXPECT_EQ(IsUtf8Document(c.text), c.utf8) << c.text.constData();
}

// Which pages the cleaning program gets as UTF-8 and gives back in their own charset: those with
// characters beyond ASCII or a charset declared, whose bytes all read in it.
TEST(CleanerConfig, PagesWithCharactersOrADeclarationAreCleanedInTheirOwnCharset)
{
    // `own` is false for ASCII-only text with no declaration or with a us-ascii one. Declaring
    // another charset makes even ASCII text true. High bytes under a us-ascii declaration still
    // give true, so the declaration alone does not decide. A multi-byte sequence cut short gives
    // false.
    const struct {
        const char *name;
        QByteArray text;
        bool own;
    } cases[] = {
        {"plain ASCII", "<p>plain &eacute;</p>", false},
        {"plain ASCII declared US-ASCII", "<meta charset=\"us-ascii\"><p>plain</p>", false},
        {"plain ASCII declared ISO-8859-2", "<meta charset=\"iso-8859-2\"><p>plain</p>", true},
        {"UTF-8", "<p>caf\xc3\xa9</p>", true},
        {"windows-1252 without a declaration", "<p>caf\xe9 \x80</p>", true},
        {"windows-1252 declared US-ASCII", "<meta charset=\"us-ascii\"><p>caf\xe9</p>", true},
        {"Shift_JIS", "<meta charset=\"shift_jis\"><p>\x83\x65\x83\x58</p>", true},
        {"Shift_JIS cut in the middle of a letter", "<meta charset=\"shift_jis\"><p>\x83\x65\x83</p>", false},
    };
    // The charset comes from ForPage on the same text, so each case checks the detection and
    // CleansInOwnCharset together.
    for (const auto &c : cases)
        EXPECT_EQ(CleansInOwnCharset(c.text, PageCharset::ForPage(c.text)), c.own) << c.name;
}

TEST(CleanerLog, MessagesAreTheLinesBeforeTheFirstEmptyOne)
{
    // The first line ends in CRLF and the rest in LF, so both endings must be accepted. The line
    // after the empty one must not become a message.
    const QByteArray log = "line 1 column 1 - Warning: missing <!DOCTYPE> declaration\r\n"
                           "line 12 column 42 - Error: <foo> is not recognized!\n"
                           "Info: Document content looks like HTML5\n"
                           "Tidy found 1 warning and 1 error!\n"
                           "\n"
                           "This document has errors that must be fixed before\n";
    const QList<TidyMessageRow> messages = ParseCleanerMessages(log);
    // Four lines before the empty line give four messages.
    ASSERT_EQ(messages.size(), 4);
    const struct {
        int row, column;
        QString text;
        int picture;
    } expected[] = {
        {0, 0, "Warning: missing <!DOCTYPE> declaration", 1},
        {11, 41, "Error: <foo> is not recognized!", 2},
        {0, 0, "Info: Document content looks like HTML5", 0},
        {0, 0, "Tidy found 1 warning and 1 error!", 0},
    };
    // Indexing four rows is sound only because the ASSERT above stops the test on any other size.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(messages[i].row, expected[i].row) << i;
        EXPECT_EQ(messages[i].column, expected[i].column) << i;
        EXPECT_EQ(messages[i].text, expected[i].text) << i;
        EXPECT_EQ(messages[i].picture, expected[i].picture) << i;
    }
    // An empty log gives no messages, not one empty row.
    EXPECT_TRUE(ParseCleanerMessages("").isEmpty());
}

TEST(CleanerLog, ErrorsTextHasTheHeadingAndNoClosingParagraphs)
{
    // The heading ends with a blank line, which separates it from the log text.
    const QString heading =
        "Errors or warnings were found when cleaning the document!\n"
        "If errors were detected, they will need to be corrected before the document can be cleaned.\n"
        "\n";
    // The log is kept up to its second empty line, with CRLF turned into "\n" and no trailing
    // newline. A one-line log loses its final newline. An empty log leaves only the heading, less
    // its last "\n".
    const struct {
        QByteArray log;
        QString shown;
    } cases[] = {
        {"line 1 column 42 - Error: <foo> is not recognized!\r\nTidy found 0 warnings and 1 error!\r\n\r\n"
         "This document has errors.\r\n\r\nAbout HTML Tidy: https://example\r\nBug reports\r\n",
         heading
             + "line 1 column 42 - Error: <foo> is not recognized!\nTidy found 0 warnings and 1 error!\n\n"
               "This document has errors."},
        {"short log\n", heading + "short log"},
        {"", heading.chopped(1)},
    };
    // Streaming the log names the failing case.
    for (const auto &c : cases)
        EXPECT_EQ(CleanerErrorsText(c.log), c.shown) << c.log.constData();
}
