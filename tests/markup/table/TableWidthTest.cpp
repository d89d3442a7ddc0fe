// The table width as the properties dialog reads and shows it.
#include "markup/table/designer/TableWidth.h"

#include <gtest/gtest.h>

using namespace TableWidth;

TEST(TableWidth, ReadsTheBoxInUse)
{
    struct Case {
        const char *text;
        bool percent;
        std::optional<int> width;
    };
    // ParseWidth returns a negative number for a percentage, a positive one for pixels, and
    // nothing when it refuses. Spaces inside the text are ignored, so "3 00" gives 300. In percent
    // mode "(Default)" or empty text gives 0, and in pixel mode blank text gives 0. Letters,
    // units, negative pixels, a minus sign in percent mode and overflowing numbers are refused.
    const Case cases[] = {
        {"25 %", true, -25},  {" 100% ", true, -100},     {"(Default)", true, 0}, {"", true, 0},
        {"   ", false, 0},    {"300", false, 300},        {"3 00", false, 300},   {"0", false, 0},
        {"abc", false, {}},   {"12px", false, {}},        {"-666666", false, {}}, {"-5", false, {}},
        {"- 25 %", true, {}}, {"99999999999", false, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseWidth(QString::fromUtf8(c.text), c.percent), c.width) << c.text << " percent " << c.percent;
}

TEST(TableWidth, ShowsPercentInTheEditableBoxEvenOffTheList)
{
    struct Case {
        int width;
        bool percent;
        const char *text;
    };
    // Negative widths show in percent mode as "N %". The value -33 is not one of the 11 list
    // items, yet it still shows, because the box accepts typed text.
    const Case cases[] = {{-50, true, "50 %"}, {-33, true, "33 %"}, {0, false, "0"}, {640, false, "640"}};
    for (const Case &c : cases) {
        const WidthBox box = ShowWidth(c.width);
        EXPECT_EQ(box.percentMode, c.percent) << c.width;
        EXPECT_EQ(box.text, QString::fromUtf8(c.text)) << c.width;
        // What shows reads back as the same width.
        EXPECT_EQ(ParseWidth(box.text, box.percentMode), c.width) << c.width;
    }
    EXPECT_FALSE(PercentItems().contains(ShowWidth(-33).text));
    EXPECT_EQ(PercentItems().size(), 11);
    EXPECT_EQ(PercentItems().first(), QStringLiteral("(Default)"));
    EXPECT_EQ(PercentItems().last(), QStringLiteral("100 %"));
}
