// The hand-over between a page's bytes and the visual editor, without the browser: the page text
// that goes in, and the bytes rebuilt from what a browser would give back.
#include "visual/VisualHandover.h"
#include "common/PageCharset.h"
#include "visual/BrowserReading.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

// The body content as the page shows it: what a browser serialises for an unchanged body (its
// parser turns every CR LF into LF).
QString bodyAsBrowserGivesIt(const VisualHandover &handover)
{
    const QString page = handover.pageText();
    const QString marker = QStringLiteral("<!--") + handover.bodyMarker() + QStringLiteral("-->");
    const qsizetype start = page.indexOf(marker);
    EXPECT_GE(start, 0);
    QString body = page.mid(start + marker.size());
    // The editor takes the end marker out once it has seen that the browser read the page to it.
    const QString end = QStringLiteral("<!--") + handover.endMarker() + QStringLiteral("--></body></html>");
    EXPECT_TRUE(body.endsWith(end));
    body.chop(end.size());
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Body and html end tags that content follows are read, not kept.
    body.remove(QRegularExpression(QStringLiteral("</(body|html)>"), QRegularExpression::CaseInsensitiveOption));
    return body;
}

QString privateUse(const QString &text)
{
    QString found;
    for (const QChar c : text)
        if (c.unicode() >= 0xE000 && c.unicode() < 0xF900)
            found += c;
    return found;
}

TEST(VisualHandoverTest, ServerBlocksBecomePlaceholdersFittingTheirPlace)
{
    const QByteArray source =
        "<html><head><title>T <?= $t ?></title><script>var a = <?php echo $a ?>;</script></head>\r\n"
        "<body <?php body_attrs(); ?> class=\"<%= cls %>\">\r\n"
        "<p>x <?php echo 1; ?> y</p><!--#include virtual=\"/footer.html\" --></body></html>\r\n";
    const VisualHandover handover(source);
    EXPECT_EQ(handover.layout(), VisualHandover::Layout::Body);
    EXPECT_EQ(handover.blockCount(), 6);
    const QString page = handover.pageText();
    EXPECT_FALSE(page.contains(QStringLiteral("<?")));
    EXPECT_FALSE(page.contains(QStringLiteral("<%")));
    EXPECT_FALSE(page.contains(QStringLiteral("<!--#")));
    const QChar open(0xE000), close(0xE001), attribute(0xE002);
    // Inside title and script the placeholder is text; among attributes it is an attribute name;
    // between tags it is a comment.
    EXPECT_TRUE(
        page.contains(QStringLiteral("<title>T ") + open + QStringLiteral("0") + close + QStringLiteral("</title>")));
    EXPECT_TRUE(page.contains(QStringLiteral("var a = ") + open + QStringLiteral("1") + close + QStringLiteral(";")));
    EXPECT_TRUE(page.contains(QStringLiteral("<body ") + attribute + QStringLiteral("2") + close
                              + QStringLiteral(" class=\"") + open + QStringLiteral("3") + close
                              + QStringLiteral("\">")));
    EXPECT_TRUE(
        page.contains(QStringLiteral("<p>x <!--") + open + QStringLiteral("4") + close + QStringLiteral("--> y</p>")));
    // The bytes after the body end tag stay out of the page.
    EXPECT_TRUE(page.endsWith(QStringLiteral("-->") + QStringLiteral("</body></html>")));
}

struct RoundTripCase {
    const char *name;
    QByteArray source;
};

TEST(VisualHandoverTest, UnchangedBodyRebuildsTheExactBytes)
{
    const RoundTripCase cases[] = {
        {"php, CR LF",
         "<!DOCTYPE html>\r\n<html>\r\n<head><title><?= $t ?></title></head>\r\n<body class=x>\r\n"
         "<p>Caf\xC3\xA9 &amp; <?php echo \"</p>\"; ?></p>\r\n<table><tr><td><% =a %></td></tr></table>\r\n"
         "</body>\r\n</html>\r\n"},
        {"latin-1 declared, LF",
         "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">"
         "</head><BODY>\n<p>caf\xE9 \x80 \xA9</p>\n</BODY></html>\n"},
        {"windows-1252 by its bytes, trailing script",
         "<html><body><p>\x93quoted\x94 \x81</p></body>\n<script>x()</script>\n</html>"},
        {"no body end tag", "<body><p>one<p>two"},
        {"lone CR line ends", "<body>\r<p>a</p>\r</body>\r"},
        {"empty body", "<html><body></body></html>"},
    };
    for (const RoundTripCase &c : cases) {
        const VisualHandover handover(c.source);
        ASSERT_EQ(handover.layout(), VisualHandover::Layout::Body) << c.name;
        VisualHandover::PageMarkup page;
        page.bodyLayoutHeld = true;
        page.body = bodyAsBrowserGivesIt(handover);
        page.body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        EXPECT_EQ(handover.rebuild(page), c.source) << c.name;
    }
}

TEST(VisualHandoverTest, ChangedBodyIsEncodedInThePageCharsetWithItsLineEnds)
{
    const QByteArray source =
        "<html><head><meta charset=\"iso-8859-1\"></head>\r\n<body>\r\n<p>caf\xE9</p>\r\n</body></html>";
    const VisualHandover handover(source);
    EXPECT_EQ(handover.charset().name(), "windows-1252");
    VisualHandover::PageMarkup page;
    page.bodyLayoutHeld = true;
    page.body = QStringLiteral("\n<p><b>caf\u00E9</b> \u20AC \u03A9 \U0001F600</p>\n");
    EXPECT_EQ(handover.rebuild(page), QByteArray("<html><head><meta charset=\"iso-8859-1\"></head>\r\n<body>\r\n"
                                                 "<p><b>caf\xE9</b> \x80 &#937; &#128512;</p>\r\n</body></html>"));
}

TEST(VisualHandoverTest, PlaceholdersComeBackAndStrayMarksVanish)
{
    const QByteArray source = "<body><input <?php checked(); ?> value=\"<?= $v ?>\"><p><?php a(); ?></p></body>";
    const VisualHandover handover(source);
    const QChar open(0xE000), close(0xE001), attribute(0xE002);
    VisualHandover::PageMarkup page;
    page.bodyLayoutHeld = true;
    // As a browser writes it back: an attribute without value gets ="" and the comment moved.
    page.body = QStringLiteral("<input ") + attribute + QStringLiteral("0") + close + QStringLiteral("=\"\" value=\"")
                + open + QStringLiteral("1") + close + QStringLiteral("\"><p>new</p><p><!--") + open
                + QStringLiteral("2") + close + QStringLiteral("--> ") + open + QStringLiteral("7") + close
                + QStringLiteral(" ") + open + QStringLiteral("x") + close + QStringLiteral("</p>");
    EXPECT_EQ(
        handover.rebuild(page),
        QByteArray("<body><input <?php checked(); ?> value=\"<?= $v ?>\"><p>new</p><p><?php a(); ?> 7 x</p></body>"));
}

TEST(VisualHandoverTest, ChangedBodyStartTagKeepsItsSpelling)
{
    const VisualHandover handover(QByteArray("<HTML><BODY BGCOLOR=white>\n<p>a</p>\n</BODY></HTML>"));
    VisualHandover::PageMarkup page;
    page.bodyLayoutHeld = true;
    page.bodyStartTag = QStringLiteral("<body bgcolor=\"white\" text=\"#000000\">");
    page.body = QStringLiteral("\n<p>a</p>\n");
    EXPECT_EQ(handover.rebuild(page),
              QByteArray("<HTML><BODY bgcolor=\"white\" text=\"#000000\">\n<p>a</p>\n</BODY></HTML>"));
}

TEST(VisualHandoverTest, WholePageRebuildKeepsDoctypeAndTheBytesAfterTheBody)
{
    const QByteArray source =
        "\xEF\xBB\xBF<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\r\n\r\n<html><head></head>\r\n"
        "<div>before</div><body><p>x</p></body>\r\n<?php footer(); ?>\r\n</html>";
    const VisualHandover handover(source);
    EXPECT_EQ(handover.doctype(), QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">"));
    VisualHandover::PageMarkup page; // the editor found that the body did not keep its shape
    page.document = handover.doctypeMark()
                    + QStringLiteral("<html><head></head><body><div>before</div><p>y</p></body></html>");
    EXPECT_EQ(
        handover.rebuild(page),
        QByteArray("\xEF\xBB\xBF<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\r\n\r\n<html><head></head><body>"
                   "<div>before</div><p>y</p></body>\r\n<?php footer(); ?>\r\n</html>"));
}

// A page is edited in its body wherever the browser starts one, with a body start tag or without,
// also where it has no content yet; the layouts that rebuild the whole page are left to framesets.
TEST(VisualHandoverTest, LayoutFollowsTheStructureTags)
{
    EXPECT_EQ(VisualHandover(QByteArray("<p>a</p><?php x(); ?>")).layout(), VisualHandover::Layout::Body);
    EXPECT_EQ(VisualHandover(QByteArray("<html><p>a</p></html>")).layout(), VisualHandover::Layout::Body);
    EXPECT_EQ(VisualHandover(QByteArray("<!-- <body> --><p>a</p>")).layout(), VisualHandover::Layout::Body);
    EXPECT_EQ(VisualHandover(QByteArray("<html><head><title>t</title></head></html>")).layout(),
              VisualHandover::Layout::Body);
    EXPECT_EQ(VisualHandover(QByteArray("<title>t</title>\n<!-- c -->")).layout(), VisualHandover::Layout::Body);
    EXPECT_EQ(VisualHandover(QByteArray("<html><frameset cols=\"50%,50%\"></frameset></html>")).layout(),
              VisualHandover::Layout::Document);
    EXPECT_EQ(VisualHandover(QByteArray("<frameset rows=\"*\"></frameset>")).layout(),
              VisualHandover::Layout::Fragment);
    EXPECT_EQ(VisualHandover().layout(), VisualHandover::Layout::Document);
    const VisualHandover fragment(QByteArray("<style>p{}</style>\n<p>a <?= $b ?></p>"));
    VisualHandover::PageMarkup page;
    page.document = QStringLiteral("<style>p{}</style>\n<p>a <!--\uE0000\uE001--> c</p>");
    EXPECT_EQ(fragment.rebuild(page), QByteArray("<style>p{}</style>\n<p>a <?= $b ?> c</p>"));
}

TEST(VisualHandoverTest, PlaceholderCharactersAvoidThoseOfThePage)
{
    const QByteArray source = QStringLiteral("<body><p>\uE000\uE001 own</p><?php a(); ?></body>").toUtf8();
    VisualHandover handover(source);
    const QString marks = privateUse(handover.pageText()).remove(QStringLiteral("\uE000\uE001"));
    ASSERT_FALSE(marks.isEmpty());
    for (const QChar mark : marks)
        EXPECT_GT(mark.unicode(), 0xE001);
    VisualHandover::PageMarkup page;
    page.bodyLayoutHeld = true;
    page.body = bodyAsBrowserGivesIt(handover);
    EXPECT_EQ(handover.rebuild(page), source);
}

TEST(VisualHandoverTest, PastedAndSelectedMarkupCarryTheirServerBlocks)
{
    VisualHandover handover(QByteArray("<html><head><meta charset=\"windows-1252\"></head><body>\r\n</body></html>"));
    const QString pasted = handover.toPage(QByteArray("<b><?php echo '\xE9'; ?></b>\r\n<i>x</i>"));
    EXPECT_FALSE(pasted.contains(QStringLiteral("<!--"))); // pasting drops comments: text form
    EXPECT_EQ(privateUse(pasted).size(), 2);
    EXPECT_EQ(handover.fromPage(pasted), QByteArray("<b><?php echo '\xE9'; ?></b>\r\n<i>x</i>"));
}

// A character put in from the Characters page is written as the reference it came as wherever
// the text is new, in a page of any charset, and keeps its own bytes where the page had it as
// itself and nothing changed around it; a page that was given no reference is written as before.
struct ReferenceCase {
    const char *name;
    QByteArray source;
    QString body;                                  // as the browser gives it back
    QByteArray expected;                           // the body's content rebuilt
    QByteArray reference = "&euro;";               // given from the Characters page
    bool wholePage = false;                        // the editor found that the page did not keep its shape
};

TEST(VisualHandoverTest, ACharacterGivenAsAReferenceIsWrittenSoWhereTheTextIsNew)
{
    const QByteArray utf8 = "<html><head><title>\xE2\x82\xAC</title></head><body>\r\n";
    const QByteArray utf8Declared = "<html><head><meta charset=\"utf-8\"></head><body>\r\n";
    const QByteArray cp1252 = "<html><head><meta charset=\"windows-1252\"></head><body>\r\n";
    const ReferenceCase cases[] = {
        {"no charset", utf8 + "<p>5 \xE2\x82\xAC</p>\r\n</body></html>", QStringLiteral("\n<p>5 € and 7 €</p>\n"),
         "\r\n<p>5 \xE2\x82\xAC and 7 &euro;</p>\r\n"},
        {"utf-8 declared", utf8Declared + "<p>\xE2\x82\xAC 5</p>\r\n</body></html>", QStringLiteral("\n<p>€ 5, € 7</p>\n"),
         "\r\n<p>\xE2\x82\xAC 5, &euro; 7</p>\r\n"},
        {"windows-1252", cp1252 + "<p>\x80 5</p>\r\n</body></html>", QStringLiteral("\n<p>€ 5 €</p>\n"),
         "\r\n<p>\x80 5 &euro;</p>\r\n"},
        {"the original's own reference and numeric reference", utf8 + "<p>&euro; &#8364;</p>\r\n</body></html>",
         QStringLiteral("\n<p>€ € €</p>\n"), "\r\n<p>&euro; &#8364; &euro;</p>\r\n"},
        {"a numeric reference of the C1 range", utf8 + "<p>a</p>\r\n</body></html>", QStringLiteral("\n<p>a —</p>\n"),
         "\r\n<p>a &#151;</p>\r\n", "&#151;"},
        {"quotes in text, not in attributes, script or comments",
         utf8 + "<p>\"a\"</p>\r\n</body></html>",
         QStringLiteral("\n<p title=\"&quot;\">\"a\" \"</p><script>x(\"\")</script><!-- \" -->\n"),
         "\r\n<p title=\"&quot;\">\"a\" &quot;</p><script>x(\"\")</script><!-- \" -->\r\n", "&quot;"},
        {"no reference given", utf8 + "<p>a</p>\r\n</body></html>", QStringLiteral("\n<p>a €</p>\n"),
         "\r\n<p>a \xE2\x82\xAC</p>\r\n", ""},
        {"a page rebuilt whole", "<p>\xE2\x82\xAC 5 &copy;</p>", QStringLiteral("<p>€ 5 ©, €</p>"),
         "<p>\xE2\x82\xAC 5 \xC2\xA9, &euro;</p>", "&euro;", true},
    };
    for (const ReferenceCase &c : cases) {
        SCOPED_TRACE(c.name);
        VisualHandover handover(c.source);
        ASSERT_EQ(handover.layout(), VisualHandover::Layout::Body);
        if (!c.reference.isEmpty())
            ASSERT_TRUE(handover.writeAsReference(c.reference));
        VisualHandover::PageMarkup page;
        page.bodyLayoutHeld = !c.wholePage;
        (page.bodyLayoutHeld ? page.body : page.document) = c.body;
        const QByteArray rebuilt = handover.rebuild(page);
        if (page.bodyLayoutHeld) {
            const qsizetype start = c.source.indexOf("<body>") + 6;
            ASSERT_TRUE(rebuilt.startsWith(c.source.left(start))) << rebuilt.toStdString();
            ASSERT_TRUE(rebuilt.endsWith("</body></html>")) << rebuilt.toStdString();
            EXPECT_EQ(rebuilt.mid(start, rebuilt.size() - start - 14).toStdString(), c.expected.toStdString());
        } else {
            EXPECT_EQ(rebuilt.toStdString(), c.expected.toStdString());
        }
    }
}

// The serialiser writes these as references already, and the browser reads an unknown name or a
// control character otherwise: none of them changes how the page is written.
TEST(VisualHandoverTest, ReferencesTheSerialiserWritesAlreadyOrThatReadOtherwiseAreNotTaken)
{
    VisualHandover handover(QByteArray("<body><p>a</p></body>"));
    for (const char *reference : {"&amp;", "&lt;", "&gt;", "&nbsp;", "&bogus;", "&#9;", "&#129;", "euro", "&euro"})
        EXPECT_FALSE(handover.writeAsReference(reference)) << reference;
    VisualHandover::PageMarkup page;
    page.bodyLayoutHeld = true;
    page.body = QStringLiteral("<p>a &amp; &lt; &nbsp; €</p>");
    EXPECT_EQ(handover.rebuild(page), QByteArray("<body><p>a &amp; &lt; &nbsp; \xE2\x82\xAC</p></body>"));
}

struct CharsetCase {
    const char *name;
    QByteArray page;
    QByteArray expectedName;
};

TEST(PageCharsetTest, DeclaredElseUtf8ElseWindows1252)
{
    const CharsetCase cases[] = {
        {"meta charset", "<meta charset=\"UTF-8\"><p>\xE9", "utf-8"},
        {"http-equiv", "<meta http-equiv=content-type content='text/html;charset=iso-8859-1'>", "windows-1252"},
        {"xml declaration", "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><html>", "iso-8859-2"},
        {"valid utf-8 undeclared", "<p>caf\xC3\xA9</p>", "utf-8"},
        {"invalid utf-8 undeclared", "<p>caf\xE9</p>", "windows-1252"},
        {"declaration after body is not the page's", "<body><meta charset=iso-8859-2>\xC3\xA9", "utf-8"},
        {"unknown name falls back", "<meta charset=\"x-no-such\"><p>\xE9", "windows-1252"},
    };
    for (const CharsetCase &c : cases)
        EXPECT_EQ(PageCharset::ForPage(c.page).name(), c.expectedName) << c.name;
}

TEST(PageCharsetTest, EveryByteSurvivesWindows1252AndOtherCharsetsUseReferences)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const PageCharset latin = PageCharset::ForPage("<meta charset=iso-8859-1>");
    EXPECT_EQ(latin.encode(latin.decode(all)), all);
    EXPECT_EQ(latin.decode("\x80\x9F"), QStringLiteral("\u20AC\u0178"));

    const PageCharset central = PageCharset::ForPage("<meta charset=iso-8859-2>");
    ASSERT_EQ(central.kind(), PageCharset::Kind::Other);
    EXPECT_EQ(central.decode("\xB1"), QStringLiteral("\u0105"));
    EXPECT_EQ(central.encode(QStringLiteral("\u0105\u20AC")), QByteArray("\xB1&#8364;"));

    const PageCharset utf8 = PageCharset::ForPage("<p>");
    EXPECT_EQ(utf8.decode("\xEF\xBB\xBFx"), QStringLiteral("x"));
    EXPECT_EQ(utf8.encode(QStringLiteral("\u00E9\U0001F600")), QByteArray("\xC3\xA9\xF0\x9F\x98\x80"));
}

} // namespace

// Where the browser starts the body of a page that leaves out the body start tag or writes content
// before it ("|" marks the place; none: a body start tag or a frameset comes first).
TEST(VisualHandoverTest, TheBodyStartsWhereTheBrowserStartsIt)
{
    const char *const cases[] = {
        "<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n|<p>one</p>",
        "<html> |X\r\n<head><title>t</title></head>\r\n<body>",
        "\xEF\xBB\xBF<html>\r\n<head></head>\r\n|<p>one</p>",
        "<?xml version=\"1.0\"?>\r\n<!DOCTYPE html>\r\n<!-- c -->\r\n<title>t</title>\r\n<meta "
        "charset=\"utf-8\">\r\n|text",
        "<head></head>\r\n<link rel=\"stylesheet\" href=\"a.css\"><script>var a = '<p>';</script>\r\n|<div>",
        "<head><template><p>in the template</p></template><noscript><link rel=\"x\"></noscript></head>|<p>",
        "<html><head></head>|</body>",
        "<html><head><title>t</title></head>\r\n|",
        "<html><head></head>\r\n<body class=\"a\">\r\n<p>one</p>",
        "<html><head></head><frameset cols=\"50%,50%\"></frameset></html>",
    };
    for (const char *c : cases) {
        SCOPED_TRACE(c);
        QByteArray source(c);
        const qsizetype expected = source.indexOf('|');
        source.replace("|", "");
        EXPECT_EQ(ImpliedBodyStart(source), expected);
    }
}

namespace {

// An attribute written without a value goes into the page with the mark as its value, in a start
// tag only: text that takes no markup (textarea, script) and tags that hold a server block stay as
// they are.
TEST(VisualHandoverTest, AttributesWithoutAValueGoInWithTheMark)
{
    const QByteArray source = "<html><head><script async src=\"a.js\"></script></head><body>\r\n"
                              "<input type=checkbox checked><p class=a hidden/>\r\n"
                              "<textarea><b hidden></textarea><script>x = '<i hidden>';</script>\r\n"
                              "<option <?php echo 'selected'; ?> disabled>o</option></body></html>\r\n";
    const VisualHandover handover(source);
    const QString mark = handover.valuelessMark();
    ASSERT_EQ(privateUse(mark).size(), 1);
    const QString page = handover.pageText();
    for (const QString &expected :
         {QStringLiteral("<script async=\"%1\" src=\"a.js\">"), QStringLiteral("<input type=checkbox checked=\"%1\">"),
          QStringLiteral("<p class=a hidden=\"%1\"/>"), QStringLiteral("<textarea><b hidden></textarea>"),
          QStringLiteral("x = '<i hidden>';"), QStringLiteral(" disabled>o</option>")})
        EXPECT_TRUE(page.contains(expected.arg(mark))) << expected.toStdString() << " in " << page.toStdString();
    EXPECT_EQ(page.count(mark), 3);
}

} // namespace

namespace {

// Content after the body or html end tag, as typed at the end of a file, is read by the browser
// into the end of the body: the editor shows it there, an edit in it or before it changes only
// its own bytes, and the end tags stay where they were written (after the body's content when the
// body is written anew).
TEST(VisualHandoverTest, TheBodyEndsWhereTheBrowserEndsIt)
{
    const char *const cases[] = {
        "<html>\r\n<body>\r\n<p>one two</p>\r\n</body>\r\n</html>\r\n<p>new</p>",
        "<html>\r\n<body>\r\n<p>one two</p>\r\n</body>\r\n<p>new</p>\r\n</html>\r\n",
        "<html><head></head>\r\n<p>one two</p>\r\n</html>\r\n<p>new</p>\r\n",
    };
    for (const char *c : cases) {
        SCOPED_TRACE(c);
        const QByteArray source(c);
        const VisualHandover handover(source);
        ASSERT_EQ(handover.layout(), VisualHandover::Layout::Body);
        const QString body = bodyAsBrowserGivesIt(handover);
        EXPECT_TRUE(body.contains(QStringLiteral("<p>new</p>"))) << body.toStdString();

        for (const int typedIn : {0, 1}) {
            VisualHandover::PageMarkup page;
            page.bodyLayoutHeld = true;
            page.editsGiven = true;
            page.elementNames = {QStringLiteral("p"), QStringLiteral("p")};
            page.edits.push_back({typedIn, typedIn + 1, false, typedIn == 0 ? QStringLiteral("oneW two") : QStringLiteral("newW")});
            const VisualHandover::Splice splice = handover.spliceEdits(page);
            ASSERT_TRUE(splice.bytes.has_value());
            QByteArray expected = source;
            expected.insert(expected.indexOf(typedIn == 0 ? "one" : "new") + 3, "W");
            EXPECT_EQ(splice.bytes->toStdString(), expected.toStdString());
        }

        // Written anew: unchanged, every byte as written; with a new paragraph before the late one,
        // the end tags before it stay in place.
        VisualHandover::PageMarkup whole;
        whole.bodyLayoutHeld = true;
        whole.body = body;
        EXPECT_EQ(handover.rebuild(whole).toStdString(), source.toStdString());
        whole.body.replace(QStringLiteral("<p>new</p>"), QStringLiteral("<p>W</p><p>new</p>"));
        QByteArray expected = source;
        expected.insert(expected.indexOf("<p>new</p>"), "<p>W</p>");
        EXPECT_EQ(handover.rebuild(whole).toStdString(), expected.toStdString());
        // Where the change took in their places, they follow the content.
        whole.body = QStringLiteral("<p>X</p>");
        const QByteArray tags = source.contains("</body>") ? "</body></html>" : "</html>";
        const QByteArray rebuilt = handover.rebuild(whole);
        EXPECT_TRUE(rebuilt.endsWith("<p>X</p>" + tags)) << rebuilt.toStdString();
        EXPECT_EQ(rebuilt.count("</html>"), 1);
    }
    // Only comments and white space after the end tags: they stay out of the body.
    const VisualHandover commented(QByteArray("<html><body><p>one</p></body>\r\n<!-- c -->\r\n</html>\r\n"));
    EXPECT_EQ(bodyAsBrowserGivesIt(commented), QStringLiteral("<p>one</p>"));
}

} // namespace
