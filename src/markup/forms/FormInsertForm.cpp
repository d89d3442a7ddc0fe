/*
 * Builds the Insert Form dialog and turns its choices into form markup. The constructor lays out
 * the method radio buttons, the encoding list and the action box, and options() reads them back
 * into FormMarkup::FormOptions. ExecuteFormInsert's first callback puts the given URL in the
 * action box; the second passes the options to FormMarkup::BuildFormTags and copies out the two
 * halves.
 */
#include "markup/forms/FormInsertForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmFormInsert::TfrmFormInsert(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Insert Form"));
    setHelpTopic(QStringLiteral("formins.html"));

    auto *methodGroup = new QGroupBox(QStringLiteral("Form METHOD"), this);
    optPost = new QRadioButton(QStringLiteral("POST"), methodGroup);
    optGet = new QRadioButton(QStringLiteral("GET"), methodGroup);
    // POST starts checked, matching the default of FormOptions.
    optPost->setChecked(true);
    auto *methodLayout = new QHBoxLayout(methodGroup);
    methodLayout->addWidget(optPost);
    methodLayout->addWidget(optGet);
    methodLayout->addStretch();

    auto *encodingLabel = new QLabel(QStringLiteral("MIME POST Method (ENCTYPE):"), this);
    cboMethod = new QComboBox(this);
    cboMethod->addItems(FormMarkup::EncodingChoices());
    // No encoding starts selected; index -1, like index 0, makes BuildFormTags write no enctype
    // attribute.
    cboMethod->setCurrentIndex(-1);
    encodingLabel->setBuddy(cboMethod);
    auto *urlLabel = new QLabel(QStringLiteral("Form contents go to the following URL (ACTION):"), this);
    txtUrl = new QLineEdit(this);
    urlLabel->setBuddy(txtUrl);
    auto *example = new QLabel(QStringLiteral("Example: https://www.example.com/cgi-bin/formmail.cgi"), this);
    // The example line is greyed out and only shows the expected shape of the address.
    example->setEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(methodGroup);
    layout->addWidget(encodingLabel);
    layout->addWidget(cboMethod);
    layout->addWidget(urlLabel);
    layout->addWidget(txtUrl);
    layout->addWidget(example);
    layout->addLayout(createButtonRow());
    // Width fixed at 400; the height is whatever the layout asks for.
    resize(400, layout->sizeHint().height());
}

FormMarkup::FormOptions TfrmFormInsert::options() const
{
    FormMarkup::FormOptions options;
    // GET only when its button is checked; any other state gives POST.
    options.method = optGet->isChecked() ? FormMarkup::FormMethod::Get : FormMarkup::FormMethod::Post;
    options.encodingIndex = cboMethod->currentIndex();
    options.action = txtUrl->text();
    return options;
}

bool ExecuteFormInsert(const QString &actionUrl, QByteArray &openMarkup, QByteArray &closeMarkup)
{
    return ExecuteDialog<TfrmFormInsert>([&](TfrmFormInsert &d) { d.txtUrl->setText(actionUrl); },
                                         [&](TfrmFormInsert &d) {
                                             const FormMarkup::Tags tags = FormMarkup::BuildFormTags(d.options());
                                             openMarkup = tags.openTag;
                                             closeMarkup = tags.closeTag;
                                         });
}
