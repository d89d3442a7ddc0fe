/*
 * Tests the HTML that BuildPageHtml makes from QuickStartOptions. After the standard document
 * header, the head and body must be exact text with CRLF line ends. Typed texts are escaped or
 * cleaned, a background attribute is added only for a non-blank image, and link and scrollbar
 * style blocks appear as chosen. The preview page is built from the same colours.
 */
#include "shell/newdocument/QuickStartPage.h"

#include "common/HtmlUtils.h"
#include "platform/StartupGlobals.h"

#include <gtest/gtest.h>

namespace {

// A fixed time, so the page and the header built for comparison are given the same time.
const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));

// The page after its prologue, which must be the standard one.
QByteArray afterPrologue(const QuickStartOptions &options)
{
    // A failed prefix check marks the calling test as failed, but the rest of the page is still
    // returned for the caller's checks.
    const QByteArray page = BuildPageHtml(options, when);
    const QByteArray prologue = HTMLUtils::GetDocumentHeader(options.xhtml, when);
    EXPECT_TRUE(page.startsWith(prologue));
    return page.mid(prologue.size());
}

QByteArray generatorLine()
{
    // The two spaces after the dash are part of the exact line the page must hold.
    return "  <meta name=\"generator\" content=\"" + ProductTitle.toUtf8() + " -  " + MakerWebAddress.toUtf8()
           + "\">\r\n";
}
const QByteArray defaultBody =
    "<body bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#0000FF\" vlink=\"#800080\" alink=\"#FF0000\">\r\n";

TEST(QuickStartPage, DefaultsGiveTheEmptyPageInBothModes)
{
    for (const bool design : {false, true}) {
        QuickStartOptions options;
        options.designMode = design;
        // Design mode puts an empty div in the body; code mode puts a blank line there instead.
        EXPECT_EQ(afterPrologue(options), "<head>\r\n  <title></title>\r\n" + generatorLine()
                                              + "  <meta name=\"description\" content=\"\">\r\n"
                                                "  <meta name=\"keywords\" content=\"\">\r\n"
                                                "</head>\r\n"
                                              + defaultBody + (design ? "<div></div>\r\n" : "\r\n")
                                              + "</body>\r\n</html>\r\n\r\n")
            << design;
    }
}

TEST(QuickStartPage, TypedTextsAreCleanedWhereTheyWouldBreakThePage)
{
    QuickStartOptions options;
    // The bar is removed from the title, so A|B becomes AB.
    options.title = "A|B";
    options.metaDescription = "say \"hi\" it's";
    options.metaKeywords = "a,b";
    options.redirect = true;
    options.redirectSeconds = "7";
    // The quotes in the URL become &quot;. The refresh line sits between the generator line and
    // the description line.
    options.redirectUrl = "http://x/?q=\"1\"";
    const QByteArray page = afterPrologue(options);
    EXPECT_TRUE(page.contains("  <title>AB</title>\r\n"));
    // Double quotes become &quot; and the single quote becomes &#039;.
    EXPECT_TRUE(page.contains("content=\"say &quot;hi&quot; it&#039;s\""));
    EXPECT_TRUE(page.contains("<meta name=\"keywords\" content=\"a,b\">"));
    EXPECT_TRUE(page.contains(generatorLine()
                              + "  <meta http-equiv=\"refresh\" content=\"7; url=http://x/?q=&quot;1&quot;\">\r\n"
                                "  <meta name=\"description\""));
}

TEST(QuickStartPage, BackgroundAttribute)
{
    const struct {
        QByteArray typed;
        QByteArray tagEnd;
    } cases[] = {
        {"", "alink=\"#FF0000\">"},
        {"   ", "alink=\"#FF0000\">"},
        {"back.gif", "alink=\"#FF0000\" background=\"back.gif\">"},
        {"my \"pic\".gif", "alink=\"#FF0000\" background='my \"pic\".gif'>"},
    };
    for (const auto &c : cases) {
        QuickStartOptions options;
        options.image = c.typed;
        EXPECT_TRUE(afterPrologue(options).contains(c.tagEnd + "\r\n")) << c.typed.constData();
    }
}

TEST(QuickStartPage, LinkStyleBlocks)
{
    // The hover colour is the default active link colour, #FF0000.
    const QByteArray hover = "       a:hover {text-decoration: none; color:#FF0000}\r\n";
    const struct {
        bool dontUnderline, hover;
        QByteArray block;
    } cases[] = {
        {false, false, ""},
        {false, true, "  <style> \r\n  <!--\r\n" + hover + "  -->\r\n  </style>\r\n"},
        {true, false,
         "  <style type=\"text/css\">\r\n  <!--\r\n       A:link {text-decoration: none;}\r\n"
         "       A:visited {text-decoration: none;}\r\n  -->\r\n  </style>\r\n"},
        {true, true,
         "  <style type=\"text/css\">\r\n  <!--\r\n       A:link {text-decoration: none;}\r\n"
         "       A:visited {text-decoration: none;}\r\n"
             + hover + "  -->\r\n  </style>\r\n"},
    };
    // Hover alone gives a style tag without a type attribute. Not underlining adds type text/css
    // and the link and visited rules.
    for (const auto &c : cases) {
        QuickStartOptions options;
        options.dontUnderline = c.dontUnderline;
        options.hover = c.hover;
        const QByteArray page = afterPrologue(options);
        const QByteArray keywords = "<meta name=\"keywords\" content=\"\">\r\n";
        // The style block is whatever stands between the keywords meta line and </head>. It is
        // empty when neither option is set.
        const qsizetype from = page.indexOf(keywords) + keywords.size();
        EXPECT_EQ(page.mid(from, page.indexOf("</head>") - from), c.block) << c.dontUnderline << c.hover;
    }
}

TEST(QuickStartPage, ScrollbarBlocksByType)
{
    const auto block = [](const QByteArray &lines) {
        // The scrollbar style block is expected to be the last thing in the head.
        return "  <style>\r\n  body{\r\n" + lines + "  }\r\n  </style>\r\n</head>";
    };
    const struct {
        ScrollbarType type;
        QByteArray lines;
    } cases[] = {
        {ScrollbarType::Basic, "  scrollbar-base-color: #D4D0C8;\r\n"},
        {ScrollbarType::Flat, "  scrollbar-arrow-color: #000000;\r\n  scrollbar-3dlight-color: #D4D0C8;\r\n"
                              "  scrollbar-highlight-color: #808080;\r\n  scrollbar-face-color: #D4D0C8;\r\n"
                              "  scrollbar-shadow-color: #808080;\r\n  scrollbar-darkshadow-color: #D4D0C8;\r\n"
                              "  scrollbar-track-color: #D4D0C8;\r\n"},
        {ScrollbarType::Shadow, "  scrollbar-arrow-color: #000000;\r\n  scrollbar-3dlight-color: #FFFFFB;\r\n"
                                "  scrollbar-highlight-color: #B3B3B3;\r\n  scrollbar-face-color: #D4D0C8;\r\n"
                                "  scrollbar-shadow-color: #4D4D4D;\r\n  scrollbar-darkshadow-color: #A19D95;\r\n"
                                "  scrollbar-track-color: #D4D0C8;\r\n"},
    };
    for (const auto &c : cases) {
        QuickStartOptions options;
        options.customScrollbars = true;
        options.scrollbarType = c.type;
        options.scrollbar = QColor(0xD4, 0xD0, 0xC8);
        options.border = QColor(0x80, 0x80, 0x80);
        EXPECT_TRUE(afterPrologue(options).contains(block(c.lines))) << int(c.type);
    }
}

TEST(QuickStartPage, EscapeAttributeQuotesTurnsSingleQuotesFirst)
{
    // The &#039; already in the input comes out unchanged, so an ampersand is not escaped.
    EXPECT_EQ(EscapeAttributeQuotes("a'b\"c&#039;"), "a&#039;b&quot;c&#039;");
}

TEST(QuickStartPage, PreviewShowsTheColoursOnSampleText)
{
    QuickStartOptions options;
    options.link = QColor(0x12, 0x34, 0x56);
    options.dontUnderline = true;
    // The second argument becomes the preview's background even though options.image is empty.
    const QByteArray preview = BuildQuickStartPreview(options, "~quick.img");
    EXPECT_TRUE(preview.contains("background=\"~quick.img\">"));
    EXPECT_TRUE(preview.contains("Page Text will look like this!"));
    // The chosen link colour is applied inline, with no underline.
    EXPECT_TRUE(preview.contains("color:#123456; text-decoration:none\""));
    EXPECT_TRUE(preview.contains("Active Links will look like this!"));
    // The hover option is off by default, so the preview has no hover rule.
    EXPECT_FALSE(preview.contains("a:hover"));
}

} // namespace
