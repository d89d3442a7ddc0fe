#pragma once
// "Insert Link": an anchor around the selection, with URL (remembered between runs), target frame,
// tooltip title and an optional status-bar message.
#include "platform/DialogBase.h"

#include <QByteArray>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SmallHtmlEditor;
class StatusMessageEdit;

class TfrmLink : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmLink(QWidget *parent = nullptr);

    SmallHtmlEditor *synEdit;
    QComboBox *cboURL;
    QPushButton *btnBrowse;
    QComboBox *cboTarget;
    QLineEdit *txtTitle;
    QCheckBox *chkMessage;
    QLabel *lblMessage;
    StatusMessageEdit *txtMessage;

    // The active document's preview copy; its folder is where browsing starts when it exists.
    QString previewCopy;

    QByteArray openTag() const { return m_openTag; }
    QByteArray closeTag() const { return m_closeTag; }

    // Lets the user pick a local file and puts its address, relative to the start folder, in the
    // URL box.
    void browse();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool acceptInput() override;

private:
    bool m_filled = false;
    QByteArray m_openTag;
    QByteArray m_closeTag;
};

// Runs the link dialog on InnerText (the selection). On OK: OpenTag and CloseTag are the anchor's
// tags and InnerText is the edited link text without trailing line breaks. True exactly on OK.
bool ExecuteLinkForm(QByteArray &openTag, QByteArray &innerText, QByteArray &closeTag);
