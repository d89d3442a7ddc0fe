#pragma once
// The contact box: where to find help, sales and hosting information, with the maker's address.
#include "platform/DialogBase.h"

class QLabel;
class QPushButton;
class TqvHeadLabel;

// The maker's contact page, shown and opened by the contact box.
extern const QString MakerContactPageURL;

class TfrmContact : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmContact(QWidget *parent = nullptr);

    TqvHeadLabel *lblHeading;
    QLabel *lblWebsite;
    QPushButton *btnOK;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Shows the contact box and waits until it is closed.
void ShowContactBox();
