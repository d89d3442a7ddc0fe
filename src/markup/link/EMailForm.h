#pragma once
// "Insert E-mail Link": a mailto: anchor around the selection, with an optional subject and
// status-bar message.
#include "platform/DialogBase.h"

#include <QByteArray>

class QCheckBox;
class QLabel;
class QLineEdit;
class SmallHtmlEditor;
class StatusMessageEdit;

class TfrmEmail : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmEmail(QWidget *parent = nullptr);

    SmallHtmlEditor *synEdit;
    QLineEdit *txtEmail;
    QLineEdit *txtSubject;
    QCheckBox *chkMessage;
    QLabel *lblMessage;
    StatusMessageEdit *txtMessage;

    QByteArray openTag() const { return m_openTag; }
    QByteArray closeTag() const { return m_closeTag; }
    QByteArray linkText() const { return m_linkText; }

protected:
    void showEvent(QShowEvent *event) override;
    bool acceptInput() override;

private:
    bool m_focused = false;
    QByteArray m_openTag;
    QByteArray m_closeTag;
    QByteArray m_linkText;
};

// Runs the e-mail link dialog on InnerText (the selection). On OK: the anchor's tags, and InnerText
// the edited link text without trailing line breaks. True exactly on OK.
bool ExecuteEMailForm(QByteArray &openTag, QByteArray &innerText, QByteArray &closeTag);
