#pragma once
// "Customize": which of the window's toolbars are shown.
#include "platform/DialogBase.h"

#include <QList>

class QListWidget;
class QToolBar;

class TfrmBarCustomize : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmBarCustomize(QWidget *parent = nullptr);

    // One check item per toolbar, checked when it is shown.
    void fill(const QList<QToolBar *> &bars);
    // Whether each toolbar, in the order given to fill, is to be shown.
    QList<bool> shown() const;

    QListWidget *lstToolbars;
};

// Shows the dialog for the toolbars; on OK each is shown or hidden as checked. True on OK.
bool ExecuteBarCustomize(const QList<QToolBar *> &bars);
