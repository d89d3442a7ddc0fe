/*
 * The dialog for a table's size, colours, spacing, padding, border and width. The constructor
 * builds the widgets. The colours live in m_color and m_borderColor, which the colour buttons'
 * signals update. The width lives in m_width, which acceptInput sets only after parsing. showTable
 * loads an existing table and locks its size, and setPlace turns on the room check for a new
 * table. ExecuteTableProperties picks the new or edit mode and reads properties() only after an
 * accept.
 */
#include "markup/table/designer/NewTableForm.h"

#include "markup/table/designer/TableWidth.h"
#include "platform/ColorPickerButton.h"
#include "platform/PromptService.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QSpinBox *spinBox(QWidget *parent, int minimum, int value)
{
    auto *spin = new QSpinBox(parent);
    // Every spin box tops out at 1000. Rows and columns pass a minimum of 1; spacing, padding and
    // border width pass 0.
    spin->setRange(minimum, 1000);
    spin->setValue(value);
    return spin;
}

// A colour button whose default entry means "no colour"; Chosen follows the user's picks.
ColorPickerButton *colorButton(QWidget *parent, std::optional<QColor> &chosen)
{
    auto *button = new ColorPickerButton(parent);
    const QColor face = parent->palette().color(QPalette::Button);
    button->setDefaultText(QStringLiteral("Default"));
    button->setMoreColorsText(QStringLiteral("More Colors..."));
    // Both the default colour and the starting colour are the palette's button face. An untouched
    // button therefore shows the face colour while Chosen stays empty.
    button->setDefaultColor(face);
    button->setColor(face);
    // The lambda holds a reference to Chosen, a member of the dialog. Using parent as the
    // connection context ends the connection when the dialog is destroyed.
    QObject::connect(button, &ColorPickerButton::colorChosen, parent,
                     [&chosen](const QColor &color) { chosen = color; });
    QObject::connect(button, &ColorPickerButton::defaultChosen, parent, [&chosen] { chosen.reset(); });
    return button;
}

} // namespace

TfrmNewTable::TfrmNewTable(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Insert New Table"));
    setHelpTopic(QStringLiteral("tables.html"));

    spinRows = spinBox(this, 1, 2);
    spinCols = spinBox(this, 1, 2);
    // m_color starts empty, so a new table has no background colour unless the user picks one.
    cpbColor = colorButton(this, m_color);
    spinCellSpacing = spinBox(this, 0, 2);
    spinCellPadding = spinBox(this, 0, 2);
    cpbBorder = colorButton(this, m_borderColor);
    spinBorderWidth = spinBox(this, 0, 1);

    optPixels = new QRadioButton(QStringLiteral("Pixels"), this);
    optPercent = new QRadioButton(QStringLiteral("Percent"), this);
    auto *widthMode = new QButtonGroup(this);
    widthMode->addButton(optPixels);
    widthMode->addButton(optPercent);
    txtWidth = new QLineEdit(QStringLiteral("100"), this);
    cboWidth = new QComboBox(this);
    cboWidth->setEditable(true);
    // Typed text is not added to the list; acceptInput reads it back through currentText.
    cboWidth->setInsertPolicy(QComboBox::NoInsert);
    cboWidth->addItems(TableWidth::PercentItems());
    cboWidth->setCurrentText(QStringLiteral("100 %"));
    optPercent->setChecked(true);
    // Only optPixels is connected, because the button group toggles both radios together. This one
    // signal therefore covers a switch either way.
    connect(optPixels, &QRadioButton::toggled, this, &TfrmNewTable::showWidthBox);
    // The call sets the starting visibility for percent mode: the combo box is shown and the line
    // edit is hidden.
    showWidthBox();

    auto *widthRow = new QHBoxLayout;
    widthRow->addWidget(optPixels);
    widthRow->addWidget(optPercent);
    widthRow->addWidget(txtWidth, 1);
    widthRow->addWidget(cboWidth, 1);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Number of Rows:"), spinRows);
    form->addRow(QStringLiteral("Number of Columns:"), spinCols);
    form->addRow(QStringLiteral("Background Color:"), cpbColor);
    form->addRow(QStringLiteral("Cell Spacing:"), spinCellSpacing);
    form->addRow(QStringLiteral("Cell Padding:"), spinCellPadding);
    form->addRow(QStringLiteral("Border Color:"), cpbBorder);
    form->addRow(QStringLiteral("Border Width:"), spinBorderWidth);
    form->addRow(QStringLiteral("Table Width:"), widthRow);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(createButtonRow(HelpButton::None));
    okButton()->setText(QStringLiteral("OK"));
    cancelButton()->setText(QStringLiteral("Cancel"));
}

void TfrmNewTable::showWidthBox()
{
    txtWidth->setVisible(optPixels->isChecked());
    cboWidth->setVisible(!optPixels->isChecked());
}

void TfrmNewTable::showTable(const TableProperties &properties)
{
    spinRows->setValue(properties.rows);
    spinCols->setValue(properties.columns);
    spinRows->setEnabled(false);
    spinCols->setEnabled(false);
    // The optionals are assigned as a whole, so a table without a colour clears an earlier pick.
    // The button face changes only when a colour is present.
    m_color = properties.color;
    m_borderColor = properties.borderColor;
    if (properties.color)
        cpbColor->setColor(*properties.color);
    if (properties.borderColor)
        cpbBorder->setColor(*properties.borderColor);
    spinCellSpacing->setValue(properties.cellSpacing);
    spinCellPadding->setValue(properties.cellPadding);
    spinBorderWidth->setValue(properties.borderWidth);
    const TableWidth::WidthBox box = TableWidth::ShowWidth(properties.width);
    if (box.percentMode) {
        optPercent->setChecked(true);
        cboWidth->setCurrentText(box.text);
    } else {
        optPixels->setChecked(true);
        txtWidth->setText(box.text);
    }
    // Storing the width lets properties() return it before any OK. acceptInput replaces it with
    // the parsed value.
    m_width = properties.width;
}

TableProperties TfrmNewTable::properties() const
{
    // The brace order must follow TableProperties' member order: rows, columns, colour, border
    // colour, spacing, padding, border width, width.
    return {spinRows->value(),        spinCols->value(),        m_color, m_borderColor, spinCellSpacing->value(),
            spinCellPadding->value(), spinBorderWidth->value(), m_width};
}

bool TfrmNewTable::acceptInput()
{
    const bool percent = optPercent->isChecked();
    // The width is parsed from whichever box matches the checked mode, in percent or in pixels.
    const std::optional<int> width = TableWidth::ParseWidth(percent ? cboWidth->currentText() : txtWidth->text(),
                                                            percent);
    // An unparsable width shows a warning and keeps the dialog open, with m_width unchanged.
    if (!width) {
        ShowPrompt({QString::fromLatin1(TableWidth::InvalidWidthMessage), QStringLiteral("Error"), PromptIcon::Warning,
                    PromptButton::Ok, PromptButton::None, this});
        return false;
    }
    // m_width is stored before the room check because properties(), which feeds NewTableExtent,
    // reads it.
    m_width = *width;
    // The check runs only when setPlace was called, that is, for a new table given a non-null
    // cursor.
    if (m_place && !TableDesign::HasRoomFor(*m_place, TableDesign::NewTableExtent(properties()))) {
        ShowPrompt({TableDesign::TooLargeMessage(), QStringLiteral("Error"), PromptIcon::Warning, PromptButton::Ok,
                    PromptButton::None, this});
        // Focus goes to the rows box, since the table's size is what has to shrink.
        spinRows->setFocus();
        return false;
    }
    return true;
}

bool ExecuteTableProperties(QWidget *owner, bool newTable, TableProperties &properties, const QTextCursor &place)
{
    TfrmNewTable dialog(owner);
    if (newTable) {
        // A null cursor leaves m_place empty, so OK skips the room check.
        if (!place.isNull())
            dialog.setPlace(place);
    } else {
        dialog.setWindowTitle(QStringLiteral("Table Properties"));
        // The edit mode shows the given values with rows and columns disabled.
        dialog.showTable(properties);
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Properties is overwritten only on accept, so Cancel leaves the caller's values as they were.
    properties = dialog.properties();
    return true;
}
