/*
 * The picker dialog behind the quick table. Moving the mouse over the grid calls highlight, which
 * records the current cell in m_column and m_row, selects the block from the top-left cell to that
 * cell, and grows and refits the grid. A mouse press, or a key through eventFilter, calls pick,
 * which builds the markup from a cell and accepts the dialog. eventFilter moves from the stored
 * m_column and m_row, so highlight must have run first; the constructor ensures this.
 * ExecuteQuickTable runs the dialog modally and copies the markup out only when it is accepted.
 */
#include "markup/table/QuickTableForm.h"

#include "markup/table/QuickTableMarkup.h"
#include "platform/DialogBase.h"

#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QTableWidgetSelectionRange>

using namespace QuickTableMarkup;

TfrmQuickTable::TfrmQuickTable(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Quick Table"));

    lblStatus = new QLabel(StatusText(1, 1), this);
    lblStatus->setAlignment(Qt::AlignCenter);

    StringGrid1 = new QTableWidget(InitialCells, InitialCells, this);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    // A section holds the cell and the grid line after it.
    StringGrid1->horizontalHeader()->setMinimumSectionSize(1);
    StringGrid1->verticalHeader()->setMinimumSectionSize(1);
    // Each section is CellSize + 1 = 16 pixels, the same per-cell step that GridExtent uses. This
    // keeps fitToGrid's geometry exactly around the cells.
    StringGrid1->horizontalHeader()->setDefaultSectionSize(CellSize + 1);
    StringGrid1->verticalHeader()->setDefaultSectionSize(CellSize + 1);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StringGrid1->setLineWidth(2);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The highlight follows the mouse, not the user's selecting.
    StringGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    StringGrid1->setMouseTracking(true);
    StringGrid1->viewport()->setMouseTracking(true);
    StringGrid1->installEventFilter(this);
    // The signals pass (row, column), but highlight and pick take the column first, so the lambdas
    // swap the arguments.
    connect(StringGrid1, &QTableWidget::cellEntered, this, [this](int row, int column) { highlight(column, row); });
    connect(StringGrid1, &QTableWidget::cellPressed, this, [this](int row, int column) { pick(column, row); });

    // This sets the starting 1 x 1 block, the caption and the first fixed size. It also gives
    // eventFilter a valid current cell before any mouse movement.
    highlight(0, 0);
}

void TfrmQuickTable::highlight(int column, int row)
{
    m_column = column;
    m_row = row;
    StringGrid1->clearSelection();
    // The range is inclusive from cell (0, 0). Hovering row 1, column 2 selects 2 rows by 3
    // columns, and the caption reads "3 x 2".
    StringGrid1->setRangeSelected(QTableWidgetSelectionRange(0, 0, row, column), true);
    lblStatus->setText(StatusText(column + 1, row + 1));
    // With 8 columns, reaching column 7 adds column 8, so there is always one more cell to move
    // into. The grid only grows and never shrinks back.
    if (column == StringGrid1->columnCount() - 1)
        StringGrid1->setColumnCount(column + 2);
    if (row == StringGrid1->rowCount() - 1)
        StringGrid1->setRowCount(row + 2);
    // Refitting is needed after a possible growth, because setFixedSize makes the window follow
    // the grid's new extent.
    fitToGrid();
}

void TfrmQuickTable::pick(int column, int row)
{
    // BuildTable takes rows first, and both indexes are 0-based here. Pressing row 1, column 2
    // therefore gives 2 rows of 3 cells.
    m_markup = BuildTable(row + 1, column + 1);
    accept();
}

void TfrmQuickTable::fitToGrid()
{
    const int labelHeight = lblStatus->fontMetrics().height() + 6;
    // For example, 8 columns give 8 * 16 + 4 = 132 pixels.
    const int width = GridExtent(StringGrid1->columnCount());
    const int height = GridExtent(StringGrid1->rowCount());
    lblStatus->setGeometry(0, 0, width, labelHeight);
    StringGrid1->setGeometry(0, labelHeight, width, height);
    setFixedSize(width, labelHeight + height);
}

void TfrmQuickTable::showEvent(QShowEvent *event)
{
    // The dialog's top-left corner is placed at the mouse pointer before it appears.
    move(QCursor::pos());
    QDialog::showEvent(event);
}

// The keyboard picks too: a cursor key moves to the neighbouring cell and picks it, Enter or Space
// picks the highlighted one.
bool TfrmQuickTable::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the grid are handled here. Every other event goes to the base class.
    if (watched != StringGrid1 || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    switch (static_cast<QKeyEvent *>(event)->key()) {
    // Right and Down have no upper bound and pick at once, even one cell past the grid. Left and
    // Up are clamped at 0, so Left in column 0 picks column 0.
    case Qt::Key_Right: pick(m_column + 1, m_row); return true;
    case Qt::Key_Left: pick(qMax(0, m_column - 1), m_row); return true;
    case Qt::Key_Down: pick(m_column, m_row + 1); return true;
    case Qt::Key_Up: pick(m_column, qMax(0, m_row - 1)); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: pick(m_column, m_row); return true;
    default: return QDialog::eventFilter(watched, event);
    }
}

bool ExecuteQuickTable(QByteArray &markup)
{
    TfrmQuickTable form(ApplicationOwner());
    if (form.exec() != QDialog::Accepted)
        return false;
    // The markup is read only after an accept, so a cancelled dialog leaves the caller's markup
    // untouched.
    markup = form.markup();
    return true;
}
