#pragma once
// The form-list dialog: a drop-down list, a group of radio buttons or a list box, from a grid of
// item and value pairs.
#include "platform/DialogBase.h"

#include "markup/forms/FormMarkup.h"

#include <QByteArray>
#include <QList>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TfrmFormList : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmFormList(QWidget *parent = nullptr);

    // Caption, multi-select box and alignment group for the kind of list.
    void setKind(FormMarkup::ListKind kind);

    QLineEdit *txtName;
    QTableWidget *grdItems;
    QPushButton *btnAdd;
    QPushButton *btnRemove;
    QCheckBox *chkMultiSelect;
    QGroupBox *grpAlignOptions;
    // The alignment buttons in the order of FormMarkup::AlignChoices.
    QList<QRadioButton *> alignButtons;

    FormMarkup::FormListOptions options() const;
    FormMarkup::Tags tags() const { return m_tags; }

    // Appends one empty row.
    void addRow();

protected:
    bool acceptInput() override;

private:
    FormMarkup::ListKind m_kind = FormMarkup::ListKind::DropDown;
    FormMarkup::Tags m_tags;
};

// On OK: the list's opening and closing markup (a radio group has no closing part). True exactly on
// OK.
bool ExecuteFormListForm(FormMarkup::ListKind kind, QByteArray &openMarkup, QByteArray &closeMarkup);
