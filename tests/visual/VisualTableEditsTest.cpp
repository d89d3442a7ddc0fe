// The table edits of the visual editor around the cell holding the caret, shown as the table's
// rows: cells by their text ("_" when empty) with their column span in brackets.
#include "VisualEditorFixture.h"

#include "visual/VisualTableEdits.h"

namespace {

const QByteArray tablePage = "<html><body><p>before</p><table border=\"1\"><tr><td>ant</td><td>bee</td></tr>"
                             "<tr><td>cat</td><td>dog</td></tr></table></body></html>";

const char tableShape[] =
    "Array.from(document.querySelectorAll('tr')).map(r => Array.from(r.cells).map(c => (c.textContent || '_')"
    " + (c.colSpan > 1 ? '(' + c.colSpan + ')' : '')).join(',')).join(';')";

} // namespace

class VisualTableEditsTest : public VisualEditorFixture
{
};

TEST_F(VisualTableEditsTest, EachEditChangesTheTableAroundTheCaretsCell)
{
    struct Case {
        const char *caretIn;
        TableEdit edit;
        const char *expected;
    };
    const Case cases[] = {
        {"bee", TableEdit::InsertRow, "_,_;ant,bee;cat,dog"}, {"bee", TableEdit::InsertColumn, "ant,_,bee;cat,_,dog"},
        {"bee", TableEdit::DeleteColumn, "ant;cat"},          {"bee", TableEdit::DeleteRow, "cat,dog"},
        {"ant", TableEdit::MergeCells, "antbee(2);cat,dog"},  {"ant", TableEdit::SplitCell, "ant,_,bee;cat(2),dog"},
    };
    for (const Case &c : cases) {
        load(tablePage);
        selectWord(QLatin1String(c.caretIn));
        EXPECT_TRUE(EditTable(*editor, c.edit)) << c.expected;
        EXPECT_EQ(evaluate(QLatin1String(tableShape)).toString().toStdString(), c.expected);
    }
    // The edited table is what the page gives back.
    EXPECT_TRUE(editor->DocumentHtml().contains("<td colspan=\"2\">cat</td>")) << editor->DocumentHtml().toStdString();
}

TEST_F(VisualTableEditsTest, WithTheCaretOutsideAnyTableNothingChanges)
{
    load(tablePage);
    selectWord(QStringLiteral("before"));
    EXPECT_FALSE(EditTable(*editor, TableEdit::DeleteRow));
    EXPECT_EQ(evaluate(QLatin1String(tableShape)).toString().toStdString(), "ant,bee;cat,dog");
    // Deleting the last column takes the table with it.
    selectWord(QStringLiteral("bee"));
    ASSERT_TRUE(EditTable(*editor, TableEdit::DeleteColumn));
    selectWord(QStringLiteral("ant"));
    ASSERT_TRUE(EditTable(*editor, TableEdit::DeleteColumn));
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('table').length")).toInt(), 0);
}
