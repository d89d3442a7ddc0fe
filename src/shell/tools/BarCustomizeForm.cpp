/*
 * Lets the user show or hide toolbars. A dialog lists each toolbar's title with a check box that
 * starts set for every bar not hidden, and the checks are then applied to the bars by position.
 * fill must run before shown, and the rows must stay in the order of the bars given, because shown
 * reports the checks by row.
 */
#include "shell/tools/BarCustomizeForm.h"

#include <QLabel>
#include <QListWidget>
#include <QToolBar>
#include <QVBoxLayout>

TfrmBarCustomize::TfrmBarCustomize(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Customize"));
    setHelpTopic(QStringLiteral("customize.html"));
    auto *label = new QLabel(QStringLiteral("&Toolbars:"), this);
    lstToolbars = new QListWidget(this);
    lstToolbars->setObjectName(QStringLiteral("lstToolbars"));
    label->setBuddy(lstToolbars);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(lstToolbars);
    layout->addLayout(createButtonRow());
    resize(320, 260);
}

void TfrmBarCustomize::fill(const QList<QToolBar *> &bars)
{
    lstToolbars->clear();
    for (const QToolBar *bar : bars) {
        auto *entry = new QListWidgetItem(bar->windowTitle(), lstToolbars);
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        entry->setCheckState(bar->isHidden() ? Qt::Unchecked : Qt::Checked);
    }
}

QList<bool> TfrmBarCustomize::shown() const
{
    QList<bool> states;
    for (int row = 0; row < lstToolbars->count(); ++row)
        states << (lstToolbars->item(row)->checkState() == Qt::Checked);
    return states;
}

bool ExecuteBarCustomize(const QList<QToolBar *> &bars)
{
    return ExecuteDialog<TfrmBarCustomize>([&](TfrmBarCustomize &dialog) { dialog.fill(bars); },
                                           [&](TfrmBarCustomize &dialog) {
                                               const QList<bool> shown = dialog.shown();
                                               // The loop stops at the shorter list, so extra bars
                                               // or rows are left unchanged.
                                               for (int index = 0; index < bars.size() && index < shown.size(); ++index)
                                                   bars[index]->setVisible(shown[index]);
                                           });
}
