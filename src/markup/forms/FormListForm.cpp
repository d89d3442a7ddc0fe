/*
 * Builds the form-list dialog and turns its grid into list markup. setKind picks the caption and
 * decides whether the multi-select box and the alignment group show. options() gathers the name,
 * the checked alignment, the multi-select flag, every grid row and the current row, and
 * acceptInput turns them into tags with FormMarkup::BuildFormList. ExecuteFormListForm sets the
 * kind before the dialog runs and on OK copies the stored tags out.
 */
#include "markup/forms/FormListForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString captionOf(FormMarkup::ListKind kind)
{
    switch (kind) {
    case FormMarkup::ListKind::RadioGroup: return QStringLiteral("Insert Radio Button Group");
    case FormMarkup::ListKind::ListBox: return QStringLiteral("Insert Listbox");
    // Any other kind, DropDown included, gets the drop-down caption.
    default: return QStringLiteral("Insert Drop Down List (ComboBox)");
    }
}

// A cell never typed into has no item, so it reads as empty text instead of being dereferenced.
QString cellText(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

TfrmFormList::TfrmFormList(QWidget *parent) : DialogBase(parent)
{
    setHelpTopic(QStringLiteral("formlist.html"));

    auto *nameLabel = new QLabel(QStringLiteral("Name:"), this);
    txtName = new QLineEdit(this);
    nameLabel->setBuddy(txtName);
    // The grid starts with one row of Item and Value columns; Add appends more.
    grdItems = new QTableWidget(1, 2, this);
    grdItems->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Value")});
    grdItems->verticalHeader()->hide();
    grdItems->setColumnWidth(0, 90);
    grdItems->setColumnWidth(1, 95);
    grdItems->horizontalHeader()->setStretchLastSection(true);
    // Any edit trigger opens a cell, so typing goes straight into the grid.
    grdItems->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grdItems->setTabKeyNavigation(true);
    grdItems->setSelectionMode(QAbstractItemView::SingleSelection);
    grdItems->setCurrentCell(0, 0);
    btnAdd = new QPushButton(QStringLiteral("Add"), this);
    btnAdd->setAutoDefault(false);
    btnRemove = new QPushButton(QStringLiteral("Remove"), this);
    // Remove is created but kept hidden.
    btnRemove->hide();
    chkMultiSelect = new QCheckBox(QStringLiteral("Allow MultiSelect"), this);

    grpAlignOptions = new QGroupBox(QStringLiteral("Alignment"), this);
    auto *alignLayout = new QGridLayout(grpAlignOptions);
    const QList<FormMarkup::AlignChoice> &choices = FormMarkup::AlignChoices();
    for (int i = 0; i < choices.size(); ++i) {
        auto *button = new QRadioButton(choices[i].caption, grpAlignOptions);
        // Three buttons per row: index i lands at row i / 3, column i % 3, so the nine choices
        // fill a 3 x 3 grid with Default, index 4, in the middle.
        alignLayout->addWidget(button, i / 3, i % 3);
        alignButtons << button;
    }
    // Default starts checked, so alignIndex comes out as 4 and no align attribute is written
    // unless another button is picked.
    alignButtons[FormMarkup::DefaultAlignIndex()]->setChecked(true);

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(txtName, 1);
    auto *gridButtons = new QVBoxLayout;
    gridButtons->addWidget(btnAdd);
    gridButtons->addWidget(btnRemove);
    gridButtons->addStretch();
    auto *gridRow = new QHBoxLayout;
    gridRow->addWidget(grdItems, 1);
    gridRow->addLayout(gridButtons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addLayout(gridRow, 1);
    layout->addWidget(chkMultiSelect);
    layout->addWidget(grpAlignOptions);
    layout->addLayout(createButtonRow());
    resize(380, 420);

    connect(btnAdd, &QPushButton::clicked, this, &TfrmFormList::addRow);
    // The dialog starts as a drop-down; ExecuteFormListForm calls setKind again with the kind
    // asked for.
    setKind(FormMarkup::ListKind::DropDown);
}

void TfrmFormList::setKind(FormMarkup::ListKind kind)
{
    m_kind = kind;
    setWindowTitle(captionOf(kind));
    // Multi-select applies only to a list box, and a radio group takes no alignment.
    chkMultiSelect->setVisible(kind == FormMarkup::ListKind::ListBox);
    grpAlignOptions->setVisible(kind != FormMarkup::ListKind::RadioGroup);
}

void TfrmFormList::addRow()
{
    grdItems->insertRow(grdItems->rowCount());
}

FormMarkup::FormListOptions TfrmFormList::options() const
{
    FormMarkup::FormListOptions options;
    options.kind = m_kind;
    options.name = txtName->text();
    // The buttons share one group and exclude each other, so at most one index is taken; if none
    // is checked, alignIndex keeps its default.
    for (int i = 0; i < alignButtons.size(); ++i)
        if (alignButtons[i]->isChecked())
            options.alignIndex = i;
    options.multiSelect = chkMultiSelect->isChecked();
    for (int r = 0; r < grdItems->rowCount(); ++r)
        options.rows.append({cellText(grdItems, r, 0), cellText(grdItems, r, 1)});
    // With no current cell currentRow() is -1; clamping to 0 marks the first row instead.
    options.currentRow = std::max(0, grdItems->currentRow());
    return options;
}

bool TfrmFormList::acceptInput()
{
    // The tags are kept in m_tags for the OK callback of ExecuteFormListForm to read; returning
    // true always accepts.
    m_tags = FormMarkup::BuildFormList(options());
    return true;
}

bool ExecuteFormListForm(FormMarkup::ListKind kind, QByteArray &openMarkup, QByteArray &closeMarkup)
{
    return ExecuteDialog<TfrmFormList>([&](TfrmFormList &d) { d.setKind(kind); },
                                       [&](TfrmFormList &d) {
                                           openMarkup = d.tags().openTag;
                                           closeMarkup = d.tags().closeTag;
                                       });
}
