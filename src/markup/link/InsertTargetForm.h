#pragma once
// "Insert Target": a named position in the page that links can jump to.
#include "platform/DialogBase.h"

#include <QByteArray>

class QLineEdit;

class TfrmInsertTarget : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmInsertTarget(QWidget *parent = nullptr);

    QLineEdit *txtTarget;
};

// On OK: OpenTag = <a name="the name as typed">, CloseTag = </a>. True exactly on OK.
bool ExecuteInsertTargetForm(QByteArray &openTag, QByteArray &closeTag);
