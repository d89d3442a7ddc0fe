/*
 * Checks the HTMLUtils helpers that turn colour texts into QColor and back, lighten or darken a
 * colour, and build a document header and an OBJECT and EMBED tag for a movie file. Each result is
 * compared with the exact bytes expected, so a change of spacing or line ends fails.
 */
#include "common/HtmlUtils.h"

#include <gtest/gtest.h>

using namespace HTMLUtils;

TEST(HtmlUtils, HTMLColorToColorReadsRedGreenBlueInThatOrder)
{
    struct Case {
        const char *text;
        bool ok;
        QRgb rgb;
    };
    // Every "#" is dropped, then up to six hex digits are read as red, green and blue pairs.
    // Missing pairs count as zero and digits past the sixth are ignored, so "FFF" is pure red.
    // Empty text fails, while "#" alone gives black.
    const Case cases[] = {
        {"#0080FF", true, qRgb(0x00, 0x80, 0xFF)},
        {"0080ff", true, qRgb(0x00, 0x80, 0xFF)},
        {"##12#3456", true, qRgb(0x12, 0x34, 0x56)}, // every "#" goes
        {"FFF", true, qRgb(0xFF, 0, 0)},             // three characters: only red
        {"ABCDE", true, qRgb(0xAB, 0xCD, 0)},
        {"F", true, qRgb(0, 0, 0)},
        {"#", true, qRgb(0, 0, 0)},
        {"#123456789", true, qRgb(0x12, 0x34, 0x56)}, // beyond six characters nothing counts
        {"", false, 0},
        {"red", false, 0},
        {"#12 456", false, 0},
        {"#GG0000", false, 0},
        {"-10000", false, 0},
    };
    for (const Case &c : cases) {
        // The colour starts as (1, 2, 3) so a failed parse can be seen to leave it untouched.
        QColor color(1, 2, 3);
        EXPECT_EQ(HTMLColorToColor(c.text, color), c.ok) << c.text;
        EXPECT_EQ(color.rgb(), c.ok ? c.rgb : qRgb(1, 2, 3)) << c.text;
    }
}

TEST(HtmlUtils, ColorTextsAndAdjustments)
{
    EXPECT_EQ(ColorToHTMLColor(Qt::red), "#FF0000");
    EXPECT_EQ(ColorToHTMLColor(QColor(0x0a, 0xb0, 0x0c)), "#0AB00C");
    EXPECT_EQ(ColorToHTMLColor(QColor::fromHsv(240, 255, 255)), "#0000FF");
    // The amount is added to each channel and clamped to 0..255: 0xF0 + 32 = 0x110 clamps to FF,
    // and 0x10, 0x80, 0xF0 plus 16 give 20, 90 and FF.
    EXPECT_EQ(AdjustHTMLColor(QColor(0xF0, 0xF0, 0xF0), 32), "#FFFFFF");
    EXPECT_EQ(AdjustHTMLColor(QColor(0xF0, 0xF0, 0xF0), -255), "#000000");
    EXPECT_EQ(AdjustHTMLColor(QColor(0x10, 0x80, 0xF0), 16), "#2090FF");
    EXPECT_EQ(AdjustHTMLColor(QColor(0x10, 0x80, 0xF0), 0), "#1080F0");
    QColor back;
    ASSERT_TRUE(HTMLColorToColor(ColorToHTMLColor(QColor(1, 2, 254)), back));
    EXPECT_EQ(back, QColor(1, 2, 254));
}

TEST(HtmlUtils, DocumentHeader)
{
    const QDateTime when(QDate(2024, 3, 9), QTime(7, 5, 2));
    EXPECT_EQ(GetDocumentHeader(false, when), "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
                                              "<html>\r\n"
                                              "<!--              Velvor HTML Editor               -->\r\n"
                                              "<!--            https://velvor.example/            -->\r\n"
                                              "<!--         Brewed on 2024-03-09 07:05:02         -->\r\n");
    const QByteArray xhtml = GetDocumentHeader(true, when);
    EXPECT_TRUE(xhtml.startsWith("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                                 "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n<html>\r\n"));
    // The XHTML header differs only in its doctype line; from "<html>" on it equals the plain
    // header.
    EXPECT_TRUE(xhtml.endsWith(GetDocumentHeader(false, when).mid(GetDocumentHeader(false, when).indexOf("<html>"))));
    EXPECT_EQ(xhtml.count("\r\n"), 5);
    // Both counts are 5, so every "\n" in the header belongs to a "\r\n" pair.
    EXPECT_EQ(xhtml.count('\n'), 5);
}

TEST(HtmlUtils, FlashObjectTag)
{
    // The second argument becomes HEIGHT and the third WIDTH, and only the file name of the path
    // goes into the movie and src values.
    EXPECT_EQ(BuildFlashObjectTag("/home/u/movies/intro.swf", "200", "300", true),
              "<OBJECT classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" "
              "codebase=\"http://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=4,0,0,0\" "
              "ID=Untitled WIDTH=300 HEIGHT=200>\r\n"
              "<PARAM NAME=movie VALUE=\"intro.swf\">\r\n"
              "<PARAM NAME=quality VALUE=high>\r\n"
              "<PARAM NAME=loop VALUE=True>\r\n"
              "<EMBED src=\"intro.swf\" loop=true quality=high \r\n"
              "WIDTH=300 HEIGHT=200 TYPE=\"application/x-shockwave-flash\" \r\n"
              "PLUGINSPAGE=\"http://www.macromedia.com/go/getflashplayer\">\r\n"
              "</EMBED>\r\n"
              "</OBJECT>");
    const QByteArray noLoop = BuildFlashObjectTag("intro.swf", "", "x", false);
    EXPECT_TRUE(noLoop.contains("<PARAM NAME=loop VALUE=False>\r\n"));
    EXPECT_TRUE(noLoop.contains("<EMBED src=\"intro.swf\" loop=false quality=high \r\n"));
    // Sizes go in unchecked, quoted once they are more than one plain word, so an empty one cannot
    // take the next attribute as its value.
    EXPECT_TRUE(noLoop.contains("ID=Untitled WIDTH=x HEIGHT=\"\">\r\n"));
    // The space in the file name is written as %20 in src.
    EXPECT_TRUE(BuildFlashObjectTag("a b.swf", "1 onload=x", "50%", false)
                    .contains("<EMBED src=\"a%20b.swf\" loop=false quality=high \r\nWIDTH=50% HEIGHT=\"1 onload=x\" "));
}
