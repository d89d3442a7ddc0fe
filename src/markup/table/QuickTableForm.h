#pragma once
// "Quick Table": a small grid that follows the mouse; a click on a cell gives an empty table of that
// many rows and columns. No buttons: a pick closes it, the close box cancels.
#include <QByteArray>
#include <QDialog>

class QLabel;
class QTableWidget;

class TfrmQuickTable : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmQuickTable(QWidget *parent = nullptr);

    QLabel *lblStatus;
    QTableWidget *StringGrid1;

    QByteArray markup() const { return m_markup; }

    // The mouse over the cell at Column, Row (from 0): highlights the block from the first cell to it,
    // names its size, and grows the grid by a column or row when the cell is on its edge.
    void highlight(int column, int row);
    // Picks the block up to the cell at Column, Row: builds its table and closes with OK.
    void pick(int column, int row);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitToGrid();

    int m_column = 0;
    int m_row = 0;
    QByteArray m_markup;
};

// Runs the picker at the mouse. True when a cell was picked, with Markup the empty table.
bool ExecuteQuickTable(QByteArray &markup);
