// The builders behind the font, list, rule, comment, form and form-list dialogs: choices in,
// exact markup out.
#include "markup/comment/CommentMarkup.h"
#include "markup/font/FontMarkup.h"
#include "markup/forms/FormMarkup.h"
#include "markup/insert/StyleRules.h"
#include "markup/list/ListMarkup.h"
#include "markup/rule/RuleMarkup.h"

#include <gtest/gtest.h>

using namespace FontMarkup;

TEST(FontMarkup, TagsFollowTheChoicesWithEffectsNestedInside)
{
    struct Case {
        const char *name;
        FontOptions options;
        QByteArray open, close;
    };
    FontOptions sizeOnly;
    sizeOnly.sizeIndex = 3;
    FontOptions faces;
    faces.faces = {QStringLiteral("Arial"), QStringLiteral("Verdana"), QString()};
    faces.generic = QStringLiteral("sans-serif");
    FontOptions secondBoxOnly;
    secondBoxOnly.faces = {QString(), QStringLiteral("Arial"), QString()};
    FontOptions genericOnly;
    genericOnly.generic = QStringLiteral("monospace");
    FontOptions everything;
    everything.sizeIndex = 7;
    everything.faces = {QStringLiteral("Times New Roman"), QString(), QStringLiteral("Georgia")};
    everything.color = QColor(0x12, 0xab, 0xef);
    everything.bold = everything.italic = everything.strikeout = everything.underline = true;
    everything.position = TextPosition::Subscript;
    FontOptions superscript;
    superscript.italic = true;
    superscript.position = TextPosition::Superscript;
    // Attributes come in the order size, face, color, and default options write none, leaving a
    // bare font tag. Faces join with comma and space, empty boxes are skipped and the generic
    // family comes last, so Times New Roman, an empty box and Georgia give Times New Roman,
    // Georgia. The colour 0x12, 0xab, 0xef is written #12ABEF. Effects nest b, i, strike, u, with
    // sub or sup innermost, and the close tag mirrors that order.
    const Case cases[] = {
        {"nothing chosen", FontOptions(), "<font>", "</font>"},
        {"size 3 alone", sizeOnly, "<font size=\"3\">", "</font>"},
        {"faces and generic", faces, "<font face=\"Arial, Verdana, sans-serif\">", "</font>"},
        {"second box only", secondBoxOnly, "<font face=\"Arial\">", "</font>"},
        {"generic only", genericOnly, "<font face=\"monospace\">", "</font>"},
        {"every effect and subscript", everything,
         "<font size=\"7\" face=\"Times New Roman, Georgia\" color=\"#12ABEF\"><b><i><strike><u><sub>",
         "</sub></u></strike></i></b></font>"},
        {"italic superscript", superscript, "<font><i><sup>", "</sup></i></font>"},
    };
    for (const Case &c : cases) {
        const FontTags tags = BuildFontTags(c.options);
        EXPECT_EQ(tags.openTag, c.open) << c.name;
        EXPECT_EQ(tags.closeTag, c.close) << c.name;
    }
}

TEST(FontMarkup, SampleSizesByIndex)
{
    const int expected[] = {8, 8, 10, 12, 14, 18, 24, 36};
    // Indexes 0 and 1 both give 8 points; from index 2 the sizes rise 10, 12, 14, 18, 24, 36, and
    // the caption at index 3, 3 (12 pt), names the same 12.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(SamplePointSize(i), expected[i]) << i;
    EXPECT_EQ(SizeChoices().size(), 8);
    EXPECT_EQ(SizeChoices().at(3), QStringLiteral("3 (12 pt)"));
}

TEST(ListMarkup, EachTypeBuildsItsListLineByLine)
{
    using ListMarkup::ListType;
    struct Case {
        const char *name;
        ListType type;
        int style;
        const char *header;
        QStringList lines;
        QByteArray expected;
    };
    const QStringList fruit = {QStringLiteral("apple"), QStringLiteral("pear")};
    // Style indexes map per type: numbered 0, 2 and 4 write type 1, i and a, while bulleted 0
    // writes no type and 1 and 3 write circle and square. Items are indented four spaces with CR
    // LF after every line but the closing tag. A header becomes an lh line ahead of the items;
    // definition and None lists drop it. Definition lists turn each line into a dt with an empty
    // dd, and None writes bare items with no wrapper, so even the last ends in CR LF.
    const Case cases[] = {
        {"numbered i with header", ListType::Numbered, 2, "Fruits", fruit,
         "<ol type=\"i\">\r\n    <lh>Fruits</lh>\r\n    <li>apple</li>\r\n    <li>pear</li>\r\n</ol>"},
        {"plain bullets", ListType::Bulleted, 0, "", fruit, "<ul>\r\n    <li>apple</li>\r\n    <li>pear</li>\r\n</ul>"},
        {"square bullets",
         ListType::Bulleted,
         3,
         "",
         {QStringLiteral("x")},
         "<ul type=\"square\">\r\n    <li>x</li>\r\n</ul>"},
        {"numbered a", ListType::Numbered, 4, "", {QStringLiteral("x")}, "<ol type=\"a\">\r\n    <li>x</li>\r\n</ol>"},
        {"empty line kept",
         ListType::Bulleted,
         1,
         "",
         {QStringLiteral("a"), QString(), QStringLiteral("b")},
         "<ul type=\"circle\">\r\n    <li>a</li>\r\n    <li></li>\r\n    <li>b</li>\r\n</ul>"},
        {"definition ignores header", ListType::Definition, 0, "Ignored", fruit,
         "<dl>\r\n    <dt>apple</dt>\r\n    <dd></dd>\r\n    <dt>pear</dt>\r\n    <dd></dd>\r\n</dl>"},
        {"bare items", ListType::None, 0, "Ignored", fruit, "    <li>apple</li>\r\n    <li>pear</li>\r\n"},
        {"no lines", ListType::Numbered, 0, "", {}, "<ol type=\"1\">\r\n</ol>"},
    };
    for (const Case &c : cases) {
        ListMarkup::ListOptions options;
        options.type = c.type;
        options.style = c.style;
        options.header = QString::fromUtf8(c.header);
        options.lines = c.lines;
        EXPECT_EQ(ListMarkup::BuildList(options), c.expected) << c.name;
    }
}

TEST(ListMarkup, BoxLinesCountAFinalBreakAsTheEndOfTheLastLine)
{
    struct Case {
        QString text;
        QStringList lines;
    };
    // Empty text gives no lines, and one break after the last text ends it rather than opening a
    // new line; a second break does open one, so a, break, break keeps an empty line and a lone
    // break is one empty line. CR LF counts as a single break.
    const Case cases[] = {
        {QString(), {}},
        {QStringLiteral("a"), {QStringLiteral("a")}},
        {QStringLiteral("a\nb\n"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\n\n"), {QStringLiteral("a"), QString()}},
        {QStringLiteral("a\r\n\r\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("\n"), {QString()}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ListMarkup::BoxLines(c.text), c.lines) << c.text.toStdString();
}

TEST(RuleMarkup, TagFollowsTheChoices)
{
    using RuleMarkup::RuleOptions;
    struct Case {
        const char *name;
        RuleOptions options;
        QByteArray expected;
    };
    RuleOptions defaults;
    // DefaultChoice in align, width and thickness writes no attribute, and the empty strings of a
    // default-built RuleOptions give the same bare hr.
    defaults.align = defaults.percentWidth = defaults.thickness = RuleMarkup::DefaultChoice;
    RuleOptions centred = defaults;
    centred.align = QStringLiteral("Center");
    centred.percentWidth = QStringLiteral("50%");
    centred.thickness = QStringLiteral("4");
    centred.noShade = true;
    RuleOptions pixelsEmpty = defaults;
    pixelsEmpty.pixels = true;
    RuleOptions pixels = defaults;
    pixels.pixels = true;
    pixels.pixelWidth = QStringLiteral(" 320 ");
    pixels.percentWidth = QStringLiteral("50%");
    RuleOptions typed = defaults;
    typed.percentWidth = QStringLiteral(" 75% ");
    typed.align = QStringLiteral("Right");
    typed.color = QColor(Qt::red);
    RuleOptions blank;
    // Align captions are lower-cased, width and size follow, and noshade carries no value. Pixel
    // mode writes the trimmed pixel width and ignores the percent choice, writing width="" when
    // the box is empty; a typed percent is trimmed too. Red comes out as #FF0000 after width.
    const Case cases[] = {
        {"defaults", defaults, "<hr>"},
        {"empty boxes", blank, "<hr>"},
        {"centre 50% 4 no shade", centred, "<hr align=\"center\" width=\"50%\" size=\"4\" noshade>"},
        {"pixel mode empty", pixelsEmpty, "<hr width=\"\">"},
        {"pixel mode", pixels, "<hr width=\"320\">"},
        {"typed percent and colour", typed, "<hr align=\"right\" width=\"75%\" color=\"#FF0000\">"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RuleMarkup::BuildRuleTag(c.options), c.expected) << c.name;
}

TEST(RuleMarkup, SampleTakesWidthHeightAndPlaceFromTheChoices)
{
    using RuleMarkup::SampleChoices;
    struct Case {
        const char *name;
        SampleChoices choices;
        QRect expected;
    };
    const QRect current(10, 30, 77, 2);
    auto choices = [](int align, bool pixels, int width, const char *pixelWidth, int thickness) {
        SampleChoices c;
        c.alignIndex = align;
        c.pixels = pixels;
        c.widthIndex = width;
        c.pixelWidth = QString::fromLatin1(pixelWidth);
        c.thicknessIndex = thickness;
        return c;
    };
    // The group is 250 wide: a percent step is 2 pixels.
    const Case cases[] = {
        {"defaults", choices(0, false, 0, "", 0), QRect(10, 30, 200, 2)},
        {"typed percent counts as 100", choices(0, false, -1, "", -1), QRect(10, 30, 200, 2)},
        {"50% centred", choices(2, false, 5, "", 1), QRect(75, 30, 100, 2)},
        {"30% right, thickness 6", choices(3, false, 3, "", 6), QRect(250 - 60 - 10, 30, 60, 6)},
        {"pixels", choices(1, true, 0, " 120 ", 10), QRect(10, 30, 120, 10)},
        {"pixels not a number keeps the width", choices(0, true, 0, "wide", 2), QRect(10, 30, 77, 2)},
    };
    // Width is the percent times the step: index 5 is 50 percent, 100 pixels, centred at (250 -
    // 100) / 2 = 75; index 3 is 30 percent, 60 pixels, right-aligned at 250 - 60 - 10 = 180. Pixel
    // mode trims " 120 " to 120, and text that is no number leaves current's width of 77.
    // Thickness indexes 6 and 10 give those heights, and y stays at current's 30 throughout.
    for (const Case &c : cases)
        EXPECT_EQ(RuleMarkup::RuleSampleGeometry(c.choices, 250, current), c.expected) << c.name;
}

TEST(CommentMarkup, TrailingLineBreaksAreDroppedOthersKept)
{
    // Only trailing CR LF pairs are cut; the text is wrapped between the markers with one space on
    // each side, so inner breaks and edge spaces stay, a trailing space shows as two before the
    // close, and empty text leaves two spaces between the markers.
    EXPECT_EQ(CommentMarkup::BuildComment("note\r\n\r\n"), "<!-- note -->");
    EXPECT_EQ(CommentMarkup::BuildComment("  two\r\nlines "), "<!--   two\r\nlines  -->");
    EXPECT_EQ(CommentMarkup::BuildComment(""), "<!--  -->");
}

TEST(FormMarkup, FormTagsForEachMethodAndEncoding)
{
    using FormMarkup::FormMethod;
    struct Case {
        const char *name;
        FormMethod method;
        int encoding;
        const char *action;
        QByteArray open;
    };
    // Encoding index -1 and 0 write no enctype, 1 writes the url-encoded type, and 2 writes the
    // caption Other method as it stands. A double quote in the action becomes %22. Both tags use
    // bare \n line ends and carry start and end comments.
    const Case cases[] = {
        {"GET, no encoding", FormMethod::Get, -1, "a.cgi",
         "<!-- Start of FORM -->\n<form method=\"GET\" action=\"a.cgi\">\n"},
        {"POST, no method used", FormMethod::Post, 0, "",
         "<!-- Start of FORM -->\n<form method=\"POST\" action=\"\">\n"},
        {"POST, url-encoded", FormMethod::Post, 1, "/send",
         "<!-- Start of FORM -->\n<form method=\"POST\" enctype=\"application/x-www-form-urlencoded\" "
         "action=\"/send\">\n"},
        {"GET, other", FormMethod::Get, 2, "x\"y",
         "<!-- Start of FORM -->\n<form method=\"GET\" enctype=\"Other method\" action=\"x%22y\">\n"},
    };
    for (const Case &c : cases) {
        FormMarkup::FormOptions options;
        options.method = c.method;
        options.encodingIndex = c.encoding;
        options.action = QString::fromUtf8(c.action);
        const FormMarkup::Tags tags = FormMarkup::BuildFormTags(options);
        EXPECT_EQ(tags.openTag, c.open) << c.name;
        EXPECT_EQ(tags.closeTag, "\n</form>\n<!-- End of FORM -->") << c.name;
    }
}

TEST(FormMarkup, ListsMarkOnlyTheCurrentRow)
{
    using FormMarkup::ListKind;
    const QList<FormMarkup::ListRow> rows = {{QStringLiteral("Apple"), QStringLiteral("a")},
                                             {QStringLiteral("Pear"), QStringLiteral("p")}};
    struct Case {
        const char *name;
        ListKind kind;
        int align;
        bool multi;
        int current;
        QByteArray open, close;
    };
    // Only the row at currentRow gets selected, or checked for radios, placed before value. List
    // boxes add multiple when asked and a size equal to the row count, 2 here; drop-downs write
    // neither. The default alignment index writes no align, index 0 writes left and 8 absbottom.
    // Radio groups write one input per row ending in br and CR LF, ignore alignment and
    // multi-select, and have an empty close tag.
    const Case cases[] = {
        {"list box, multi-select", ListKind::ListBox, FormMarkup::DefaultAlignIndex(), true, 1,
         "<select name=\"fruit\" multiple size=\"2\">\r\n  <option value=\"a\">Apple</option>\r\n"
         "  <option selected value=\"p\">Pear</option>\r\n",
         "</select>"},
        {"list box, single", ListKind::ListBox, 0, false, 0,
         "<select name=\"fruit\" align=\"left\" size=\"2\">\r\n  <option selected value=\"a\">Apple</option>\r\n"
         "  <option value=\"p\">Pear</option>\r\n",
         "</select>"},
        {"drop-down, default alignment, multi ignored", ListKind::DropDown, FormMarkup::DefaultAlignIndex(), true, 0,
         "<select name=\"fruit\">\r\n  <option selected value=\"a\">Apple</option>\r\n"
         "  <option value=\"p\">Pear</option>\r\n",
         "</select>"},
        {"drop-down, absbottom", ListKind::DropDown, 8, false, 1,
         "<select name=\"fruit\" align=\"absbottom\">\r\n  <option value=\"a\">Apple</option>\r\n"
         "  <option selected value=\"p\">Pear</option>\r\n",
         "</select>"},
        {"radio group, first row, alignment unused", ListKind::RadioGroup, 0, true, 0,
         "<input name=\"fruit\" type=\"radio\" checked value=\"a\">Apple<br>\r\n"
         "<input name=\"fruit\" type=\"radio\" value=\"p\">Pear<br>\r\n",
         ""},
    };
    for (const Case &c : cases) {
        FormMarkup::FormListOptions options;
        options.kind = c.kind;
        options.name = QStringLiteral("fruit");
        options.alignIndex = c.align;
        options.multiSelect = c.multi;
        options.rows = rows;
        options.currentRow = c.current;
        const FormMarkup::Tags tags = FormMarkup::BuildFormList(options);
        EXPECT_EQ(tags.openTag, c.open) << c.name;
        EXPECT_EQ(tags.closeTag, c.close) << c.name;
    }
}

TEST(FormMarkup, AlignmentButtonsInGridOrder)
{
    QStringList captions;
    for (const FormMarkup::AlignChoice &choice : FormMarkup::AlignChoices())
        captions << choice.caption;
    EXPECT_EQ(captions.join(QLatin1Char('|')),
              QStringLiteral("Left|Text Top|BaseLine|Top|Default|Bottom|Right|Absmiddle|Absbottom"));
    // The default index points at an entry with an empty attribute, which is why the default
    // alignment writes no align in the list cases.
    EXPECT_TRUE(FormMarkup::AlignChoices().at(FormMarkup::DefaultAlignIndex()).attribute.isEmpty());
}

namespace {

// Applies each edit in the order returned, each on the text the earlier ones left, and returns the
// page untouched when the list is empty.
QByteArray placed(const QByteArray &page, const QByteArray &rule)
{
    QByteArray text = page;
    for (const StyleRules::TextEdit &edit : StyleRules::PlaceStyleRule(text, rule))
        text.replace(edit.start, edit.length, edit.replacement);
    return text;
}

} // namespace

TEST(StyleRules, RulesLandInsideTheStyleBlock)
{
    struct Case {
        const char *name;
        QByteArray page;
        QByteArray expected;
    };
    // The rule is indented two spaces, with no space before or inside the braces.
    const QByteArray rule = StyleRules::RuleText("p", "color: red;");
    ASSERT_EQ(rule, "  p{color: red;}");
    // The rule goes on its own CR LF line just before the comment close when the block has a
    // comment, otherwise just before the style close tag; tag case does not matter. A head with no
    // block gets a new text/css block with a comment wrapper before its close tag. With no head,
    // the opening html tag is rewritten in lower case and followed by a new head holding the
    // block, and the rest is kept as written.
    const Case cases[] = {
        {"block with a comment", "<head><style>\r\n<!--\r\n-->\r\n</style></head>",
         "<head><style>\r\n<!--\r\n  p{color: red;}\r\n-->\r\n</style></head>"},
        {"block without comment, a later comment untouched", "<style>\r\n</style><body><!-- note --></body>",
         "<style>\r\n  p{color: red;}\r\n</style><body><!-- note --></body>"},
        {"upper-case block", "<STYLE>\r\n</STYLE>", "<STYLE>\r\n  p{color: red;}\r\n</STYLE>"},
        {"head without block", "<html><head><title>t</title></head></html>",
         "<html><head><title>t</title><style type=\"text/css\">\r\n<!--\r\n  p{color: red;}\r\n-->\r\n"
         "</style>\r\n</head></html>"},
        {"upper-case html without head", "<HTML><BODY></BODY></HTML>",
         "<html>\r\n<head>\r\n<style type=\"text/css\">\r\n<!--\r\n  p{color: red;}\r\n-->\r\n</style>\r\n"
         "</head>\r\n<BODY></BODY></HTML>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(placed(c.page, rule), c.expected) << c.name;
    // With no style, head or html tag there is nowhere to put the rule, so no edits come back.
    EXPECT_TRUE(StyleRules::PlaceStyleRule("<p>no page frame</p>", rule).isEmpty());
    // A second rule goes after the first.
    const QByteArray twice = placed(placed("<style>\r\n<!--\r\n-->\r\n</style>", rule), "  b{}");
    EXPECT_EQ(twice, "<style>\r\n<!--\r\n  p{color: red;}\r\n  b{}\r\n-->\r\n</style>");
}
