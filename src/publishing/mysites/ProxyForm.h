#pragma once
// The "Proxy Server" dialog: the proxy settings of the publishing dialogs, kept in their own key.
#include "publishing/mysites/MySitesStore.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QSpinBox;

class TwindowProxy : public QDialog
{
    Q_OBJECT
public:
    explicit TwindowProxy(QWidget *parent = nullptr);

    QLineEdit *txtHost = nullptr;
    QLineEdit *txtLogin = nullptr;
    QLineEdit *txtPassword = nullptr;
    QSpinBox *spinPort = nullptr;
    QComboBox *cboType = nullptr;

public slots:
    // Ok: the boxes' values are saved, then the dialog closes.
    void accept() override;
};

// Shows the dialog; true when it saved.
bool ShowProxySettings(QWidget *parent);
