// The quick table picker: the highlight follows the mouse and grows the grid; a click or a key picks;
// the close box gives nothing. The command puts the picked table into the document.
#include "markup/table/QuickTableForm.h"
#include "markup/table/QuickTableMarkup.h"
#include "markup/table/TableCommands.h"

#include "commands/CommandNumbers.h"
#include "markup/InsertCommandsFixture.h"
#include "support/DialogRunner.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using QuickTableMarkup::BuildTable;

namespace {

QPoint cellCentre(QTableWidget *grid, int column, int row)
{
    return grid->visualRect(grid->model()->index(row, column)).center();
}

void moveMouseTo(QTableWidget *grid, int column, int row)
{
    const QPoint at = cellCentre(grid, column, row);
    QMouseEvent move(QEvent::MouseMove, at, grid->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
}

// The highlighted block as "columns x rows", or empty when it is not one block from the first cell.
QString highlightedBlock(QTableWidget *grid)
{
    const QList<QTableWidgetSelectionRange> ranges = grid->selectedRanges();
    if (ranges.size() != 1 || ranges[0].topRow() != 0 || ranges[0].leftColumn() != 0)
        return {};
    return QStringLiteral("%1 x %2").arg(ranges[0].columnCount()).arg(ranges[0].rowCount());
}

} // namespace

TEST(QuickTableForm, HighlightFollowsTheMouseAndGrowsTheGridAtItsEdge)
{
    TfrmQuickTable form;
    form.show();
    QTableWidget *grid = form.StringGrid1;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Quick Table"));
    EXPECT_EQ(form.lblStatus->text(), QStringLiteral("1 x 1 Quick Table"));
    EXPECT_EQ(grid->columnCount(), 8);
    EXPECT_EQ(grid->rowCount(), 8);
    EXPECT_EQ(grid->size(), QSize(132, 132));

    moveMouseTo(grid, 4, 2);
    EXPECT_EQ(form.lblStatus->text(), QStringLiteral("5 x 3 Quick Table"));
    EXPECT_EQ(highlightedBlock(grid), QStringLiteral("5 x 3"));
    EXPECT_EQ(grid->columnCount(), 8);

    // The last column and row: the grid and the window grow by one cell each way.
    moveMouseTo(grid, 7, 7);
    EXPECT_EQ(form.lblStatus->text(), QStringLiteral("8 x 8 Quick Table"));
    EXPECT_EQ(grid->columnCount(), 9);
    EXPECT_EQ(grid->rowCount(), 9);
    EXPECT_EQ(grid->size(), QSize(148, 148));
    EXPECT_EQ(form.width(), 148);
    EXPECT_EQ(form.height(), grid->y() + 148);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_TRUE(form.lblStatus->isVisible());
    EXPECT_GE(form.lblStatus->width(), form.lblStatus->sizeHint().width());

    // Back inside: the highlight shrinks, the grid keeps its size.
    moveMouseTo(grid, 1, 0);
    EXPECT_EQ(highlightedBlock(grid), QStringLiteral("2 x 1"));
    EXPECT_EQ(grid->columnCount(), 9);
}

TEST(QuickTableForm, ClickPicksTheTableUpToTheCell)
{
    TfrmQuickTable form;
    form.show();
    QTest::mousePress(form.StringGrid1->viewport(), Qt::LeftButton, {}, cellCentre(form.StringGrid1, 2, 1));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.markup(), BuildTable(2, 3));
}

TEST(QuickTableForm, KeysPickToo)
{
    struct Case {
        Qt::Key key;
        int rows;
        int columns;
    };
    // The highlight stands on 3 columns x 2 rows before each key.
    const Case cases[] = {
        {Qt::Key_Return, 2, 3}, {Qt::Key_Space, 2, 3}, {Qt::Key_Right, 2, 4},
        {Qt::Key_Left, 2, 2},   {Qt::Key_Down, 3, 3},  {Qt::Key_Up, 1, 3},
    };
    for (const Case &c : cases) {
        TfrmQuickTable form;
        form.show();
        moveMouseTo(form.StringGrid1, 2, 1);
        QTest::keyClick(form.StringGrid1, c.key);
        EXPECT_EQ(form.result(), QDialog::Accepted) << c.key;
        EXPECT_EQ(form.markup(), BuildTable(c.rows, c.columns)) << c.key;
    }
}

TEST(QuickTableForm, ClosingWithoutAPickGivesNothing)
{
    QWidget owner;
    owner.show();
    QApplication::setActiveWindow(&owner);
    WhenModal<TfrmQuickTable>([](TfrmQuickTable &d) {
        moveMouseTo(d.StringGrid1, 3, 3);
        d.close();
    });
    QByteArray markup = "untouched";
    EXPECT_FALSE(ExecuteQuickTable(markup));
    EXPECT_EQ(markup, "untouched");
}

class QuickTableCommand : public InsertCommands
{
protected:
    void SetUp() override
    {
        InsertCommands::SetUp();
        RegisterTableCommands(registry, services);
    }
};

TEST_F(QuickTableCommand, PickedTableGoesIntoTheDocument)
{
    openWordPage();
    WhenModal<TfrmQuickTable>([](TfrmQuickTable &d) {
        QTest::mousePress(d.StringGrid1->viewport(), Qt::LeftButton, {}, cellCentre(d.StringGrid1, 1, 2));
    });
    run(Cmd::QuickTable);
    EXPECT_EQ(body(), BuildTable(3, 2) + "word");
}

TEST_F(QuickTableCommand, ClosedPickerLeavesTheDocumentAsItWas)
{
    openWordPage();
    const QByteArray before = activeBytes();
    WhenModal<TfrmQuickTable>([](TfrmQuickTable &d) { d.close(); });
    run(Cmd::QuickTable);
    EXPECT_EQ(activeBytes(), before);
}
