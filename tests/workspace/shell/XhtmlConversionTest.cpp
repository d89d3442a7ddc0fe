/*
 * Tests ConvertToXhtml and the document-type helpers against real Tidy output. Each conversion
 * test passes raw page bytes plus an option-file path and checks the result's flags, text and
 * messages. The first three tests use the option file under the source tree's data folder. The
 * fourth gives a path inside an empty temporary folder. The last test checks ReplaceDocumentType
 * directly against XhtmlStrictDocumentType.
 */
#include "workspace/shell/XhtmlConversion.h"

#include "support/TempTree.h"

#include <gtest/gtest.h>

namespace {

// Built at compile time from VELVOR_SOURCE_DIR, so it depends on the source tree being present
// where the tests run.
const QString optionFile = QStringLiteral(VELVOR_SOURCE_DIR "/data/XHTML.tdy");

} // namespace

TEST(XhtmlConversion, ConvertsAPageToXhtmlKeepingEveryByteOfItsText)
{
    // Upper-case HTML 4 with an unquoted attribute, an unclosed element and a Latin-1 byte.
    const QByteArray page = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
                            "<HTML><HEAD><TITLE>Caf\xe9</TITLE></HEAD>\r\n"
                            "<BODY BGCOLOR=white><P>Caf\xe9<BR><B>bold</P></BODY></HTML>\r\n";
    const XhtmlConversionResult result = ConvertToXhtml(page, optionFile);
    ASSERT_TRUE(result.optionFileFound);
    ASSERT_TRUE(result.converted);
    // The expected text keeps the Latin-1 byte unchanged, lower-cases tags, quotes the attribute,
    // closes the br and b elements and switches line endings to plain newlines.
    EXPECT_EQ(result.text,
              QByteArray("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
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
    for (const TidyMessageRow &message : result.messages)
        if (message.text.contains(QStringLiteral("missing </b>"))) {
            missingEndTag = true;
            // Row 2 is the third input line; counting from 0 on it, "<BODY BGCOLOR=white>" takes
            // 0–19, "<P>" 20–22, "Caf\xe9" 23–26 and "<BR>" 27–30, so column 31 is where "<B>"
            // opens.
            EXPECT_EQ(message.row, 2);
            EXPECT_EQ(message.column, 31);
            EXPECT_EQ(message.picture, 1);
        }
    EXPECT_TRUE(missingEndTag);
}

TEST(XhtmlConversion, APageWithoutADocumentTypeGetsNone)
{
    const XhtmlConversionResult result = ConvertToXhtml("<html><body><p>x</p></body></html>", optionFile);
    ASSERT_TRUE(result.converted);
    EXPECT_FALSE(result.text.toLower().contains("<!doctype"));
    EXPECT_TRUE(result.text.contains("<p>x</p>"));
}

TEST(XhtmlConversion, APageTidyRejectsGivesNoTextAndItsErrors)
{
    // An unknown element makes Tidy refuse the page, so converted is false and text stays empty.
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
    // This test writes no XHTML.tdy into the temporary folder, so the conversion must run without
    // reading an option file.
    TempTree folder;
    const XhtmlConversionResult result =
        ConvertToXhtml("<HTML><BODY><P>na\xefve<BR></BODY></HTML>", folder.path(QStringLiteral("XHTML.tdy")));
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
    const Case cases[] = {
        {"<!DOCTYPE html>\n<html>", strict + "\n<html>"},
        {"a<!DOCTYPE x\n y>b<!DOCTYPE z>", "a" + strict + "b<!DOCTYPE z>"},
        // Only the exact spelling counts; without a ">" nothing changes.
        {"<!doctype html><html>", "<!doctype html><html>"},
        {"<!DOCTYPE html", "<!DOCTYPE html"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReplaceDocumentType(c.text), c.expected) << c.text.constData();
}
