#pragma once
// The table properties dialog: size (for a new table only), colours, spacing, padding, border and
// width. Its buttons always read "OK" and "Cancel".
#include "markup/table/designer/TableDesign.h"
#include "platform/DialogBase.h"

#include <QTextCursor>

class ColorPickerButton;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

class TfrmNewTable : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmNewTable(QWidget *parent = nullptr);

    QSpinBox *spinRows, *spinCols;
    ColorPickerButton *cpbColor, *cpbBorder;
    QSpinBox *spinCellSpacing, *spinCellPadding, *spinBorderWidth;
    QRadioButton *optPixels, *optPercent;
    QLineEdit *txtWidth;
    QComboBox *cboWidth;

    // Shows a table's properties for editing: its size only for looking at. A colour the table has
    // counts as chosen, whatever colour the button showed before.
    void showTable(const TableProperties &properties);
    // The dialog's values; the width as last validated.
    TableProperties properties() const;
    // Where the new table goes: OK refuses, naming the designer's limits, a size it has no room
    // for there.
    void setPlace(const QTextCursor &place) { m_place = place; }

protected:
    bool acceptInput() override;

private:
    void showWidthBox();

    std::optional<QTextCursor> m_place;
    std::optional<QColor> m_color;
    std::optional<QColor> m_borderColor;
    int m_width = 0;
};

// The dialog for a new table ("Insert New Table") or for the table's properties ("Table
// Properties"); Properties holds the start values and, on OK, the result. A new table goes at Place
// (see setPlace).
bool ExecuteTableProperties(QWidget *owner, bool newTable, TableProperties &properties, const QTextCursor &place = {});
