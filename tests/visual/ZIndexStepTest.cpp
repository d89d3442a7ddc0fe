// Moving a layer up or down steps the page's z-index; numbers at the ends of the range never overflow.
#include "visual/VisualEditor.h"
#include "visual/VisualEditorHelpers.h"

#include <gtest/gtest.h>

TEST(ZIndexStep, StepsWithinTheRangeAPageHolds)
{
    struct Case {
        const char *stored;
        bool up;
        const char *expected;
    };
    const Case cases[] = {
        {"5", true, "6"},
        {" 5 ", false, "4"},
        {"-1", true, "0"},
        {"2147483647", true, "2147483647"},
        {"2147483647", false, "2147483646"},
        {"-2147483648", false, "-2147483648"},
        {"-2147483648", true, "-2147483647"},
        {"99999999999", true, "2147483647"},
        {"-99999999999", false, "-2147483648"},
        {"auto", true, ""},
        {"", true, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VisualEditorHelpers::SteppedZIndex(QString::fromLatin1(c.stored), c.up),
                  QString::fromLatin1(c.expected))
            << c.stored << (c.up ? " up" : " down");
}
