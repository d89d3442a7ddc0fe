// The quick table's skeleton markup and the picker's measures.
#include "markup/table/QuickTableMarkup.h"

#include <gtest/gtest.h>

using namespace QuickTableMarkup;

// Each case is compared byte for byte, so the two spaces before width, the five-space cell indent
// and the CRLF line ends are all part of the expected result. The first argument counts rows: (2,
// 3) gives two rows of three cells and (3, 1) gives three single-cell rows.
TEST(QuickTableMarkup, BuildsTheExactSkeleton)
{
    struct Case {
        int rows;
        int columns;
        QByteArray markup;
    };
    const Case cases[] = {
        {1, 1,
         "<table border=\"1\"  width=\"100%\">\r\n"
         "  <tr><!-- Row 1 -->\r\n"
         "     <td></td><!-- Col 1 -->\r\n"
         "  </tr>\r\n"
         "</table>\r\n"},
        {2, 3,
         "<table border=\"1\"  width=\"100%\">\r\n"
         "  <tr><!-- Row 1 -->\r\n"
         "     <td></td><!-- Col 1 -->\r\n"
         "     <td></td><!-- Col 2 -->\r\n"
         "     <td></td><!-- Col 3 -->\r\n"
         "  </tr>\r\n"
         "  <tr><!-- Row 2 -->\r\n"
         "     <td></td><!-- Col 1 -->\r\n"
         "     <td></td><!-- Col 2 -->\r\n"
         "     <td></td><!-- Col 3 -->\r\n"
         "  </tr>\r\n"
         "</table>\r\n"},
        {3, 1,
         "<table border=\"1\"  width=\"100%\">\r\n"
         "  <tr><!-- Row 1 -->\r\n"
         "     <td></td><!-- Col 1 -->\r\n"
         "  </tr>\r\n"
         "  <tr><!-- Row 2 -->\r\n"
         "     <td></td><!-- Col 1 -->\r\n"
         "  </tr>\r\n"
         "  <tr><!-- Row 3 -->\r\n"
         "     <td></td><!-- Col 1 -->\r\n"
         "  </tr>\r\n"
         "</table>\r\n"},
    };
    // The streamed "rows x columns" text names the case that failed.
    for (const Case &c : cases)
        EXPECT_EQ(BuildTable(c.rows, c.columns), c.markup) << c.rows << " x " << c.columns;
}

// With 12 rows of 10 cells there are 12 <tr> tags and 12 * 10 = 120 empty cells. The two contains
// checks fix the numbering at both ends: the last row is "Row 12", and its last cell is "Col 10",
// followed directly by the row and table closes.
TEST(QuickTableMarkup, LargeTablesNumberEveryRowAndColumn)
{
    const QByteArray markup = BuildTable(12, 10);
    EXPECT_EQ(markup.count("<tr>"), 12);
    EXPECT_EQ(markup.count("<td></td>"), 120);
    EXPECT_TRUE(markup.contains("  <tr><!-- Row 12 -->\r\n     <td></td><!-- Col 1 -->"));
    EXPECT_TRUE(markup.contains("     <td></td><!-- Col 10 -->\r\n  </tr>\r\n</table>\r\n"));
}

// StatusText takes columns first, so (5, 2) reads "5 x 2". GridExtent gives 132 for the starting
// cell count and 148 for nine cells, so the ninth cell adds 16.
TEST(QuickTableMarkup, StatusPutsColumnsFirstAndGridFitsItsCells)
{
    EXPECT_EQ(StatusText(1, 1), QStringLiteral("1 x 1 Quick Table"));
    EXPECT_EQ(StatusText(5, 2), QStringLiteral("5 x 2 Quick Table"));
    EXPECT_EQ(GridExtent(InitialCells), 132);
    EXPECT_EQ(GridExtent(9), 148);
}
