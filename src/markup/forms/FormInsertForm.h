#pragma once
// "Insert Form": a form element with its method, encoding type and action address.
#include "platform/DialogBase.h"

#include "markup/forms/FormMarkup.h"

#include <QByteArray>

class QComboBox;
class QLineEdit;
class QRadioButton;

class TfrmFormInsert : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmFormInsert(QWidget *parent = nullptr);

    QRadioButton *optPost;
    QRadioButton *optGet;
    QComboBox *cboMethod;
    QLineEdit *txtUrl;

    FormMarkup::FormOptions options() const;
};

// The action box starts with ActionURL. On OK: the form's opening part (with its start comment) and
// closing part (with its end comment), lines ending in LF. True exactly on OK.
bool ExecuteFormInsert(const QString &actionUrl, QByteArray &openMarkup, QByteArray &closeMarkup);
