/*
 * Shows a small dialog that asks for a target name and turns it into a named anchor pair. The
 * constructor builds an explanatory label, a sample anchor, and the name field above the shared
 * button row. ExecuteInsertTargetForm runs the dialog through ExecuteDialog with an empty setup
 * step. Its second step reads the field, hands the text to LinkMarkup::BuildTargetTags, and copies
 * both tags into the caller's arrays.
 */
#include "markup/link/InsertTargetForm.h"

#include "markup/link/LinkMarkup.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TfrmInsertTarget::TfrmInsertTarget(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Insert Target"));
    // This dialog's help button carries no action and F1 opens nothing here.
    setF1Help(false);

    auto *about = new QLabel(
        QStringLiteral("A target is a named position in a page that links can jump to. Name this one, "
                       "for example Chapter2, and a link can lead straight to it:"),
        this);
    about->setWordWrap(true);
    auto *example = new QLabel(this);
    // Plain text makes the sample anchor show as literal markup; with automatic detection QLabel
    // would render it as a link.
    example->setTextFormat(Qt::PlainText);
    example->setText(QStringLiteral("<a href=\"contents.html#Chapter2\">Chapter2</a>"));
    auto *label = new QLabel(QStringLiteral("Target Name:"), this);
    txtTarget = new QLineEdit(this);
    label->setBuddy(txtTarget);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(about);
    layout->addWidget(example);
    layout->addWidget(label);
    layout->addWidget(txtTarget);
    layout->addLayout(createButtonRow(HelpButton::ShownWithoutAction));
    // The width is fixed, and the height comes from the layout's size hint, so the dialog is no
    // taller than its content needs.
    resize(380, layout->sizeHint().height());
}

bool ExecuteInsertTargetForm(QByteArray &openTag, QByteArray &closeTag)
{
    // The setup step does nothing, so the field starts empty each time.
    return ExecuteDialog<TfrmInsertTarget>([](TfrmInsertTarget &) {},
                                           [&](TfrmInsertTarget &d) {
                                               // The name goes in untrimmed, so "  Chapter2 " keeps
                                               // its spaces inside the name attribute.
                                               const LinkMarkup::AnchorTags tags = LinkMarkup::BuildTargetTags(
                                                   d.txtTarget->text());
                                               openTag = tags.openTag;
                                               closeTag = tags.closeTag;
                                           });
}
