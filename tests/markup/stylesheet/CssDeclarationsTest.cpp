// The style sheet wizard's declarations for a table of choices.
#include "markup/stylesheet/CssDeclarations.h"

#include <gtest/gtest.h>

#include <functional>

using namespace CssWizard;

namespace {

// The second member set to true marks a value picked from the list's entries; typed() sets it to
// false for text entered by hand.
ListValue chosen(const QString &entry)
{
    return {entry, true};
}

ListValue typed(const QString &text)
{
    return {text, false};
}

// One table row: a name for the trace, a function that sets the options, and the bytes expected
// back.
struct DeclarationCase {
    const char *name;
    std::function<void(Options &)> choose;
    QByteArray declarations;
};

} // namespace

TEST(CssDeclarations, ChoicesGiveTheseDeclarations)
{
    const DeclarationCase cases[] = {
        {"nothing changed", [](Options &) {}, ""},
        {"generic family only", [](Options &o) { o.genericFont = chosen("Monospace"); }, "font-family: Monospace;"},
        {"first font and generic",
         [](Options &o) {
             // A typed generic family follows the first font after a comma.
             o.firstFont = "Arial";
             o.genericFont = typed("Sans-serif");
         },
         "font-family: Arial, Sans-serif;"},
        {"both fonts, blank generic",
         [](Options &o) {
             o.firstFont = "Arial";
             o.secondFont = "DejaVu Sans";
             // A typed generic made only of blanks is dropped, leaving the two fonts.
             o.genericFont = typed("   ");
         },
         "font-family: Arial, DejaVu Sans;"},
        {"weight entry gives its number", [](Options &o) { o.weight = chosen("700 - Bold"); }, "font-weight: 700;"},
        {"typed weight whole", [](Options &o) { o.weight = typed("bolder"); }, "font-weight: bolder;"},
        {"pixels with an empty list", [](Options &o) { o.fontSize = FontSize::Pixels; }, ""},
        {"pixels 12",
         [](Options &o) {
             o.fontSize = FontSize::Pixels;
             // The pixel size needs both the Pixels choice and a value; with an empty list the
             // case above gives nothing.
             o.pixelSize = typed("12");
         },
         "font-size: 12px;"},
        {"percentage entry, other lists ignored",
         [](Options &o) {
             // Only the list matching the size choice counts, so the absolute size "large" is
             // ignored here.
             o.fontSize = FontSize::Percentage;
             o.percentSize = chosen("50");
             o.absoluteSize = chosen("large");
         },
         "font-size: 50%;"},
        {"absolute and relative as they stand", [](Options &o) { o.absoluteSize = chosen("x-large"); },
         "font-size: x-large;"},
        {"style, decoration, transform, variant in order",
         [](Options &o) {
             // The options are set out of order, but the output always follows style, decoration,
             // transform, variant.
             o.variant = chosen("small-caps");
             o.style = typed("italic");
             o.transform = chosen("uppercase");
             o.decoration = chosen("underline");
         },
         "font-style: italic;text-decoration: underline;text-transform: uppercase;font-variant: small-caps;"},
        {"colours",
         [](Options &o) {
             // Colours come out as upper-case #RRGGBB: 0x12, 0xAB, 0xEF give #12ABEF.
             o.foreground = QColor(0x12, 0xAB, 0xEF);
             o.background = QColor(Qt::white);
         },
         "color: #12ABEF;background: #FFFFFF;"},
        {"repeat and attachment without an image",
         [](Options &o) {
             o.repeat = chosen("no-repeat");
             o.attachment = chosen("fixed");
             o.position = BackgroundPosition::Keyword;
             // Repeat, attachment and position are written only together with an image, and an
             // image name of blanks counts as none.
             o.image = "  ";
         },
         ""},
        {"image with keyword position",
         [](Options &o) {
             o.image = "bg.gif";
             // A keyword position with no keys chosen gives "center center".
             o.position = BackgroundPosition::Keyword;
         },
         "background-image: url(bg.gif);background-position: center center;"},
        {"image with everything, percentage",
         [](Options &o) {
             // The image name goes into url() as it stands, space included.
             o.image = "a b.png";
             o.repeat = chosen("repeat-x");
             o.attachment = typed("scroll");
             o.position = BackgroundPosition::Percentage;
             // The X value comes first, then Y, each followed by %.
             o.percentX = "10";
             o.percentY = "20";
         },
         "background-image: url(a b.png);background-repeat: repeat-x;background-attachment: scroll;"
         "background-position: 10% 20%;"},
        {"image with pixel position",
         [](Options &o) {
             o.image = "x.jpg";
             o.position = BackgroundPosition::Absolute;
             // The Absolute position writes both values in px.
             o.pixelX = "5";
             o.pixelY = "7";
         },
         "background-image: url(x.jpg);background-position: 5px 7px;"},
        {"alignment tab",
         [](Options &o) {
             // Length indent adds px, Multiplier line height adds no unit, and a checked vertical
             // align of the default kind writes "middle".
             o.indent = TextIndent::Length;
             o.indentSpin = "10";
             o.lineHeight = LineHeight::Multiplier;
             o.lineHeightSpin = "1.5";
             o.vertical = true;
             o.horizontal = chosen("justify");
             o.wordSpacing = true;
             o.wordSpin = "2";
             o.letterSpacing = true;
             o.letterSpin = "1";
             o.floatValue = chosen("left");
             o.clear = typed("both");
         },
         "text-indent: 10px;line-height: 1.5;vertical-align: middle;text-align: justify;word-spacing: 2px;"
         "letter-spacing: 1px;float: left;clear: both;"},
        {"percentages of the alignment tab",
         [](Options &o) {
             o.indent = TextIndent::Percentage;
             o.indentSpin = "5";
             o.lineHeight = LineHeight::Percentage;
             o.lineHeightSpin = "120";
             o.vertical = true;
             // The Percentage kinds add % to indent, line height and vertical align.
             o.verticalKind = VerticalAlign::Percentage;
             o.verticalSpin = "30";
         },
         "text-indent: 5%;line-height: 120%;vertical-align: 30%;"},
        {"line height in pixels",
         [](Options &o) {
             // Line height as a Length adds px.
             o.lineHeight = LineHeight::Length;
             o.lineHeightSpin = "14";
         },
         "line-height: 14px;"},
        {"margins, width and height",
         [](Options &o) {
             // Each entry is {on, unit, value}: Auto writes "auto" and ignores its value of 9, an
             // entry that is off (bottom) is left out, and width and height follow the margins.
             o.margins[MarginLeft] = {true, BoxUnit::Auto, "9"};
             o.margins[MarginRight] = {true, BoxUnit::Percentage, "10"};
             o.margins[MarginTop] = {true, BoxUnit::Absolute, "3"};
             o.margins[MarginBottom] = {false, BoxUnit::Absolute, "4"};
             o.margins[Width] = {true, BoxUnit::Auto, "0"};
             o.margins[Height] = {true, BoxUnit::Percentage, "50"};
         },
         "margin-left: auto;margin-right: 10%;margin-top: 3px;width: auto;height: 50%;"},
        {"padding",
         [](Options &o) {
             // Padding sides follow the same {on, unit, value} rules and come after the margins.
             o.padding[Right] = {true, BoxUnit::Absolute, "2"};
             o.padding[Bottom] = {true, BoxUnit::Percentage, "1"};
         },
         "padding-right: 2px;padding-bottom: 1%;"},
        {"left border untouched", [](Options &o) { o.borders[Left].on = true; }, "border-left: 0px ;"},
        {"left border thin solid red",
         [](Options &o) { o.borders[Left] = {true, BorderWidth::Fixed, "0", "thin", "solid", QColor(Qt::red)}; },
         "border-left: thin solid #FF0000;"},
        {"style none leaves out the style",
         [](Options &o) { o.borders[Bottom] = {true, BorderWidth::Percentage, "3", {}, "none", QColor(0, 0, 255)}; },
         "border-bottom: 3% #0000FF;"},
        {"tabs in order with a separator",
         [](Options &o) {
             // Set in the reverse of their tab order, but written font, colours, alignment,
             // margins, padding, borders, each preceded by the separator and none after the last.
             o.borders[Top].on = true;
             o.padding[Left].on = true;
             o.margins[MarginLeft].on = true;
             o.clear = chosen("none");
             o.foreground = QColor(Qt::black);
             o.style = chosen("normal");
         },
         " font-style: normal; color: #000000; clear: none; margin-left: 0px; padding-left: 0px; border-top: 0px ;"},
    };
    for (const DeclarationCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh options for every case, so no choice carries over from an earlier row.
        Options options;
        c.choose(options);
        // Only the tab-order case checks a separator; every other row uses none.
        const QString separator = QByteArray(c.name).startsWith("tabs in order") ? " " : "";
        EXPECT_EQ(BuildDeclarations(options, separator), c.declarations);
    }
}

TEST(CssDeclarations, ListRuleTakesEntriesAndNonBlankTypedText)
{
    // Typed text that is empty or only blanks gives a null string.
    EXPECT_EQ(ListRuleValue(typed("")), QString());
    EXPECT_EQ(ListRuleValue(typed(" \t")), QString());
    // Typed text that is not blank comes back with its blanks kept.
    EXPECT_EQ(ListRuleValue(typed(" left ")), QString(" left "));
    EXPECT_EQ(ListRuleValue(chosen("center")), QString("center"));
}
