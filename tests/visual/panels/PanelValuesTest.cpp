// The plain values of the property panels: colour texts, number keys, lengths, inline styles,
// which panel an element gets, and where the rows put the controls.
#include "visual/panels/PanelValues.h"
#include "visual/panels/PanelTables.h"

#include <gtest/gtest.h>

using namespace PanelValues;

namespace {

TEST(PanelValuesTest, ColoursAreReadInEveryFormHtmlWritesAndAnUnreadableOnePresetsBlack)
{
    struct Case {
        const char *text;
        const char *read;   // "" = no colour
        const char *preset; // what a colour dialog starts from
    };
    const Case cases[] = {
        {"#00ff00", "#00FF00", "#00FF00"},  {"#FF0000", "#FF0000", "#FF0000"},
        {"#0F0", "#00FF00", "#00FF00"},     {"#abc", "#AABBCC", "#AABBCC"},
        {"red", "#FF0000", "#FF0000"},      {"Navy", "#000080", "#000080"},
        {" silver ", "#C0C0C0", "#C0C0C0"}, {"", "", "#000000"},
        {"bogus", "", "#000000"},           {"#12345", "", "#000000"},
        {"#GGGGGG", "", "#000000"},         {"#FF000080", "", "#000000"},
        {"00FF00", "", "#000000"},          {"transparent", "", "#000000"},
        {"rgb(1,2,3)", "", "#000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ColorToHtmlColor(HtmlColorToColor(QString::fromLatin1(c.text))), QLatin1String(c.read));
        EXPECT_EQ(ColorToHtmlColor(PresetColor(QString::fromLatin1(c.text))), QLatin1String(c.preset));
    }
    EXPECT_EQ(ColorToHtmlColor(QColor(1, 171, 255)), QStringLiteral("#01ABFF"));
    EXPECT_EQ(ColorToHtmlColor(QColor()), QString());
}

TEST(PanelValuesTest, NumberFieldsKeepDigitsAndThePointWhateverTheLocale)
{
    struct Case {
        const char *typed;
        bool decimals;
        const char *kept;
    };
    const Case cases[] = {
        {"1.5", false, "15"}, {"1.5", true, "1.5"}, {"1,5", true, "15"}, {"12px", true, "12"},
        {"-3", true, "3"},    {"4\r", true, "4"},   {"", true, ""},      {"\xd9\xa3", true, ""}, // Arabic-Indic 3
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(NumberKeys(QString::fromUtf8(c.typed), c.decimals), QString::fromUtf8(c.kept));
    }
    QLocale::setDefault(QLocale(QLocale::German));
    NumberKeyFilter filter(true, nullptr);
    QString typed = QStringLiteral("2,5.0");
    int position = int(typed.size());
    EXPECT_EQ(filter.validate(typed, position), QValidator::Acceptable);
    EXPECT_EQ(typed, QStringLiteral("25.0"));
    EXPECT_EQ(position, 4);
    QLocale::setDefault(QLocale::c());
}

TEST(PanelValuesTest, LengthsSplitIntoNumberAndUnit)
{
    struct Case {
        const char *text;
        const char *number;
        bool percent;
        bool pixels;
    };
    const Case cases[] = {
        {"50%", "50", true, false}, {"200px", "200", false, true}, {"200", "200", false, false},
        {"", "", false, false},     {"5%%", "5", true, false},     {"1px%", "1", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const Length length = SplitLength(QLatin1String(c.text));
        EXPECT_EQ(length.number, QLatin1String(c.number));
        EXPECT_EQ(length.percent, c.percent);
        EXPECT_EQ(length.pixels, c.pixels);
    }
    EXPECT_EQ(InlineStyleValue(QStringLiteral("color: red; WIDTH : 50px"), QStringLiteral("width")),
              QStringLiteral("50px"));
    EXPECT_EQ(InlineStyleValue(QStringLiteral("max-width: 5px"), QStringLiteral("width")), QString());
    EXPECT_EQ(InlineStyleValue(QString(), QStringLiteral("height")), QString());
}

TEST(PanelValuesTest, EachElementKindHasItsPanel)
{
    struct Case {
        const char *tag;
        const char *type;
        const char *panel;
    };
    const Case cases[] = {
        {"A", "", "TDHTMLPropLink"},
        {"COMMENT", "", "TDHTMLPropComment"},
        {"IMG", "", "TDHTMLPropImage"},
        {"hr", "", "TDHTMLPropRule"},
        {"FORM", "", "TDHTMLPropForm"},
        {"TEXTAREA", "", "TDHTMLPropTextArea"},
        {"TABLE", "", "TDHTMLPropTable"},
        {"TD", "", "TDHTMLPropCell"},
        {"TH", "", "TDHTMLPropCell"},
        {"TR", "", ""},
        {"INPUT", "Hidden", "TDHTMLPropHidden"},
        {"INPUT", "submit", "TDHTMLPropButton"},
        {"INPUT", "RESET", "TDHTMLPropButton"},
        {"INPUT", "button", "TDHTMLPropButton"},
        {"INPUT", "checkbox", "TDHTMLPropCheckbox"},
        {"INPUT", "radio", "TDHTMLPropCheckbox"},
        {"INPUT", "file", "TDHTMLPropFile"},
        {"INPUT", "text", "TDHTMLPropEdit"},
        {"INPUT", "password", "TDHTMLPropEdit"},
        {"INPUT", "image", ""},
        {"INPUT", "", ""},
        {"P", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.type);
        const QString panel = PanelClassFor(QLatin1String(c.tag), QLatin1String(c.type));
        EXPECT_EQ(panel, QLatin1String(c.panel));
        if (!panel.isEmpty())
            EXPECT_EQ(PanelDescriptorFor(panel).className, panel);
    }
}

TEST(PanelValuesTest, RowsPlaceEachControlEightPixelsAfterTheOneBefore)
{
    // The table panel's third row: a skipped slot, then the colour buttons with 4 pixels more
    // before the border colour.
    const QList<QList<FieldPlace>> places = PlaceFields(PanelDescriptorFor(QStringLiteral("TDHTMLPropTable")));
    ASSERT_EQ(places.size(), 3);
    const QList<FieldPlace> &row = places.at(2);
    ASSERT_EQ(row.size(), 6);
    EXPECT_EQ(row.at(1).left, 102); // 4 + 90 + 8
    EXPECT_EQ(row.at(2).left, 195); // "No BG Color"
    EXPECT_EQ(row.at(4).left, 292); // 195 + 85 + 8 + 4
    EXPECT_EQ(row.at(5).left, 400);
    EXPECT_EQ(row.at(5).top, 55);
    EXPECT_EQ(places.at(1).at(0).top, 29);
    // The image panel's first row ends with the layer buttons.
    const QList<QList<FieldPlace>> image = PlaceFields(PanelDescriptorFor(QStringLiteral("TDHTMLPropImage")));
    EXPECT_EQ(image.at(0).last().left, 603);
}

} // namespace
