/*
 * Builds the bare name prompt: a wrapping prompt label, the name field and a wrapping note above a
 * button row without help, sized to its content height.
 */
#include "markup/stylesheet/CSSNewItemForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TfrmCSSNewItem::TfrmCSSNewItem(QWidget *parent) : DialogBase(parent)
{
    lblPrompt = new QLabel(this);
    lblPrompt->setWordWrap(true);
    txtNew = new QLineEdit(this);
    lblNote = new QLabel(this);
    lblNote->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt);
    layout->addWidget(txtNew);
    layout->addWidget(lblNote);
    layout->addLayout(createButtonRow(HelpButton::None));
    resize(380, sizeHint().height());
}
