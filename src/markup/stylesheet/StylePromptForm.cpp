/*
 * Asks whether the rule is for a new class or an HTML tag, checks the name, then runs the style
 * sheet wizard on top of itself. The radio buttons drive updateChoice, which enables only the
 * matching field and gives it focus. The tag list is read from the tagdata folder on the first
 * show. On OK, acceptInput stores the selector first and lets the wizard fill the declarations;
 * ExecuteStylePrompt passes the separator in and copies both results out.
 */
#include "markup/stylesheet/StylePromptForm.h"
#include "platform/WaitCursor.h"

#include "markup/stylesheet/CSSWizardForm.h"
#include "markup/stylesheet/CssDeclarations.h"
#include "platform/PromptService.h"
#include "platform/StartupGlobals.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmStylePrompt::TfrmStylePrompt(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Style Sheet"));
    optClass = new QRadioButton(QStringLiteral("New Style Sheet Class:"), this);
    optClass->setChecked(true);
    txtClass = new QLineEdit(this);
    optTag = new QRadioButton(QStringLiteral("Apply Style Sheet to HTML Tag:"), this);
    cboTags = new QComboBox(this);
    // Editable so that any tag can be typed; NoInsert keeps typed names out of the list.
    cboTags->setEditable(true);
    cboTags->setInsertPolicy(QComboBox::NoInsert);
    auto *fields = new QGridLayout;
    fields->addWidget(optClass, 0, 0);
    fields->addWidget(txtClass, 0, 1);
    fields->addWidget(optTag, 1, 0);
    fields->addWidget(cboTags, 1, 1);
    fields->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(createButtonRow(HelpButton::None));
    // Only optClass is connected. Both buttons share a parent, so checking optTag unchecks
    // optClass and fires this signal as well.
    connect(optClass, &QRadioButton::toggled, this, &TfrmStylePrompt::updateChoice);
    // Called once by hand because toggled fires only on a change, and the class option starts out
    // checked.
    updateChoice();
    resize(440, sizeHint().height());
}

void TfrmStylePrompt::updateChoice()
{
    txtClass->setEnabled(optClass->isChecked());
    cboTags->setEnabled(!optClass->isChecked());
    // Typing goes to the field of the option chosen.
    chosenField()->setFocus();
}

QWidget *TfrmStylePrompt::chosenField() const
{
    // The cast gives both branches one pointer type, which the conditional operator needs.
    return optClass->isChecked() ? static_cast<QWidget *>(txtClass) : cboTags;
}

void TfrmStylePrompt::showEvent(QShowEvent *event)
{
    DialogBase::showEvent(event);
    chosenField()->setFocus();
    // Filled once: coming back to the prompt from another window adds nothing.
    if (!m_tagsLoaded) {
        m_tagsLoaded = true;
        LoadTagList();
    }
}

void TfrmStylePrompt::LoadTagList()
{
    const WaitCursor cursor;
    const QDir folder(Globals().ProgramFolder + QStringLiteral("tagdata"));
    // Hidden and system files are listed too, and Unsorted keeps the order in which the file
    // system returns them.
    const QStringList files = folder.entryList({QStringLiteral("*.vht")}, QDir::Files | QDir::Hidden | QDir::System,
                                               QDir::Unsorted);
    for (const QString &file : files)
        cboTags->addItem(file.chopped(4));
    if (cboTags->count() > 0)
        cboTags->setCurrentIndex(0);
}

bool TfrmStylePrompt::acceptInput()
{
    // A rule without a name would style nothing and could not be told from a mistyped one.
    const QString name = optClass->isChecked() ? txtClass->text() : cboTags->currentText();
    // A name made only of blanks counts as empty.
    if (name.trimmed().isEmpty()) {
        ShowPrompt({optClass->isChecked() ? QStringLiteral("Please type a name for the new class.")
                                          : QStringLiteral("Please choose an HTML tag."),
                    windowTitle(), PromptIcon::Warning, PromptButton::Ok, PromptButton::None, this});
        chosenField()->setFocus();
        return false;
    }
    // The rule goes into the page's style block: a name that cannot stand in a selector would
    // write something else there, up to markup that ends the block.
    const QString selector =
        CssWizard::RuleSelector(optClass->isChecked() ? CssWizard::SelectorKind::Class : CssWizard::SelectorKind::Tag,
                                name);
    // Empty here means RuleSelector rejected the trimmed name; the message quotes the name
    // trimmed.
    if (selector.isEmpty()) {
        ShowPrompt({optClass->isChecked()
                        ? QStringLiteral("\"%1\" cannot be the name of a class. A class name is made of letters, "
                                         "digits, hyphens and underscores and does not begin with a digit.")
                              .arg(name.trimmed())
                        : QStringLiteral("\"%1\" is not the name of an HTML tag. A tag name is made of letters, "
                                         "digits and hyphens and begins with a letter.")
                              .arg(name.trimmed()),
                    windowTitle(), PromptIcon::Warning, PromptButton::Ok, PromptButton::None, this});
        chosenField()->setFocus();
        return false;
    }
    // Stored before the wizard runs. FDeclarations is written by ExecuteCSSWizard only when the
    // wizard closes with OK.
    FSelector = selector;
    // The wizard runs on top of the prompt; cancelling it cancels the prompt too.
    if (ExecuteCSSWizard(FSeparator, FDeclarations))
        return true;
    // reject() closes the prompt as cancelled, so ExecuteStylePrompt returns false.
    reject();
    return false;
}

bool ExecuteStylePrompt(const QString &Separator, QString &Selector, QByteArray &Declarations)
{
    // The first lambda hands the separator to the dialog; the second copies the selector and
    // declarations back into the caller's variables.
    return ExecuteDialog<TfrmStylePrompt>([&](TfrmStylePrompt &d) { d.setSeparator(Separator); },
                                          [&](TfrmStylePrompt &d) {
                                              Selector = d.selector();
                                              Declarations = d.declarations();
                                          });
}
