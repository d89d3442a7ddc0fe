#include "documents/dialogs/ToolbarCustomizeForm.h"

#include "common/GeneralUtils.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TfrmToolbarCustomize::TfrmToolbarCustomize(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Save Toolbar and Menu Configuration As..."));
    setHelpTopic(QStringLiteral("savetb.html"));
    lblPrompt = new QLabel(QStringLiteral("Type a name for the Toolbar and Menu configuration. This name will also be "
                                          "used as the menu item caption."),
                           this);
    lblPrompt->setWordWrap(true);
    txtName = new QLineEdit(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt);
    layout->addWidget(txtName);
    layout->addLayout(createButtonRow());
    resize(380, layout->sizeHint().height());
}

bool TfrmToolbarCustomize::acceptInput()
{
    QString name = txtName->text();
    GeneralUtils::RemoveInvalidFileNameChars(name);
    m_result = name;
    return true;
}

bool ExecuteSaveToolbarAs(QString &name)
{
    TfrmToolbarCustomize dialog(ApplicationOwner());
    dialog.txtName->setText(name);
    const bool ok = dialog.exec() == QDialog::Accepted;
    name = dialog.result();
    return ok;
}
