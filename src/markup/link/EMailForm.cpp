/*
 * Builds the e-mail link dialog and turns its fields into anchor tags. The constructor lays out
 * the link text editor, the address and subject fields and the shared status-message controls.
 * showEvent sets the focus on the first show only. On OK, acceptInput stores the link text and the
 * tags, which ExecuteEMailForm then reads back into its arguments.
 */
#include "markup/link/EMailForm.h"

#include "markup/SmallHtmlEditor.h"
#include "markup/link/LinkMarkup.h"
#include "markup/link/StatusMessageEdit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TfrmEmail::TfrmEmail(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Insert E-mail Link"));
    setHelpTopic(QStringLiteral("email.html"));

    synEdit = new SmallHtmlEditor(this);
    synEdit->setMinimumHeight(70);
    txtEmail = new QLineEdit(this);
    txtSubject = new QLineEdit(this);
    // The check, label and edit for the status message come from a shared helper, and addTo later
    // puts them into the layout together.
    const StatusMessageControls message = CreateStatusMessageControls(this);
    chkMessage = message.check;
    lblMessage = message.label;
    txtMessage = message.edit;

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Link &Text:"), synEdit);
    auto *emailLabel = new QLabel(QStringLiteral("&E-mail address to link to (for example, jane@example.com):"), this);
    emailLabel->setBuddy(txtEmail);
    fields->addRow(emailLabel);
    fields->addRow(txtEmail);
    fields->addRow(QStringLiteral("&Subject (optional):"), txtSubject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    message.addTo(layout);
    layout->addLayout(createButtonRow());
    // The height comes from the layout's size hint, so the dialog opens at its natural height and
    // 440 pixels wide.
    resize(440, layout->sizeHint().height());
}

void TfrmEmail::showEvent(QShowEvent *event)
{
    DialogBase::showEvent(event);
    // The focus is set only once, so showing the dialog again keeps the field the user was in.
    if (m_focused)
        return;
    m_focused = true;
    // An empty link text gets the focus first; otherwise the text came from the selection and the
    // address is asked for next.
    if (synEdit->isEmpty())
        synEdit->setFocus();
    else
        txtEmail->setFocus();
}

bool TfrmEmail::acceptInput()
{
    // acceptInput always returns true, so no field is checked here and an empty address is
    // accepted.
    m_linkText = synEdit->bytes();
    LinkMarkup::EmailOptions options;
    options.address = txtEmail->text();
    options.subject = txtSubject->text();
    options.showStatusMessage = chkMessage->isChecked();
    options.statusMessage = txtMessage->text();
    const LinkMarkup::AnchorTags tags = LinkMarkup::BuildEmailTags(options);
    m_openTag = tags.openTag;
    m_closeTag = tags.closeTag;
    return true;
}

bool ExecuteEMailForm(QByteArray &openTag, QByteArray &innerText, QByteArray &closeTag)
{
    // The selection is trimmed before it is shown. The second callback copies the tags out, and
    // InnerText receives the edited text after FinishLinkText.
    return ExecuteDialog<TfrmEmail>([&](TfrmEmail &d) { d.synEdit->setBytes(LinkMarkup::TrimLinkText(innerText)); },
                                    [&](TfrmEmail &d) {
                                        openTag = d.openTag();
                                        innerText = LinkMarkup::FinishLinkText(d.linkText());
                                        closeTag = d.closeTag();
                                    });
}
