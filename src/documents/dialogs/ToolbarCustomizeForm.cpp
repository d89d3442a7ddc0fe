#include "documents/dialogs/ToolbarCustomizeForm.h"

#include "common/GeneralUtils.h"
#include "platform/PromptService.h"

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
    const QString typed = txtName->text();
    QString name = typed;
    GeneralUtils::RemoveInvalidFileNameChars(name);
    // The name is a file of the user folder and the caption of a menu entry: a blank name would
    // write ".tb" under a blank entry, and a name with a folder separator reads as a path, so it is
    // refused rather than quietly changed.
    const bool separator = typed.contains(QLatin1Char('/')) || typed.contains(QLatin1Char('\\'));
    if (separator || name.trimmed().isEmpty()) {
        ShowPrompt({.text = separator ? QStringLiteral("The name may not contain \\ or /.")
                                      : QStringLiteral("Type a name for the Toolbar and Menu configuration."),
                    .caption = QStringLiteral("Invalid Name"),
                    .icon = PromptIcon::Warning,
                    .parent = this});
        txtName->setFocus();
        return false;
    }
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
