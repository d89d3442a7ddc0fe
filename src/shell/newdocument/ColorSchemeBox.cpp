/*
 * Lets the user pick, save, overwrite and delete named colour schemes kept as files in one folder,
 * and reports the picked colours through colorsChosen. The combo box lists the saved schemes, and
 * entry 0 stands for the defaults passed in. Choosing an entry runs schemeChosen, which either
 * sends those defaults or reads the scheme file named after the entry. Saving always asks the
 * owner, through the current callback, for the colours to store, so the box holds no copy of the
 * dialog's colours.
 */
#include "shell/newdocument/ColorSchemeBox.h"

#include "platform/PromptService.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QPushButton>

ColorSchemeBox::ColorSchemeBox(const SchemeColors &defaults, std::function<SchemeColors()> current, QWidget *parent)
    : QGroupBox(QStringLiteral("Use the Following Color Scheme:"), parent), m_defaults(defaults),
      m_current(std::move(current)), m_folder(ColorSchemeFolder())
{
    cboScheme = new QComboBox(this);
    cboScheme->addItems(LoadSchemeList(m_folder));
    cboScheme->setMinimumContentsLength(14);
    btnSave = new QPushButton(QStringLiteral("Save"), this);
    btnSaveAs = new QPushButton(QStringLiteral("Save As..."), this);
    btnDelete = new QPushButton(QStringLiteral("Delete"), this);
    // With auto-default off, Enter in the dialog does not press these buttons.
    for (QPushButton *button : {btnSave, btnSaveAs, btnDelete})
        button->setAutoDefault(false);
    // Save and Delete stay off while the default entry is chosen, which is the state right after
    // filling the list.
    btnSave->setEnabled(false);
    btnDelete->setEnabled(false);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(cboScheme, 1);
    layout->addWidget(btnSave);
    layout->addWidget(btnSaveAs);
    layout->addWidget(btnDelete);

    // The list is filled before this connection is made, so building the box sends no colours.
    connect(cboScheme, &QComboBox::currentIndexChanged, this, &ColorSchemeBox::schemeChosen);
    connect(btnSave, &QPushButton::clicked, this, &ColorSchemeBox::save);
    connect(btnSaveAs, &QPushButton::clicked, this, &ColorSchemeBox::askAndSaveAs);
    connect(btnDelete, &QPushButton::clicked, this, &ColorSchemeBox::deleteScheme);
}

bool ColorSchemeBox::isDefaultChosen() const
{
    // Index -1, an empty list, counts as the default entry too.
    return cboScheme->currentIndex() <= 0;
}

void ColorSchemeBox::schemeChosen()
{
    btnSave->setEnabled(!isDefaultChosen());
    btnDelete->setEnabled(!isDefaultChosen());
    if (isDefaultChosen()) {
        emit colorsChosen(m_defaults);
        return;
    }
    // The read starts from the dialog's current colours, so anything ReadColorScheme leaves unset
    // keeps its present value.
    SchemeColors colors = m_current();
    QString error;
    switch (ReadColorScheme(ColorSchemeFileName(m_folder, cboScheme->currentText()), colors, &error)) {
    case SchemeReadResult::Read: emit colorsChosen(colors); break;
    // A missing file sends nothing and shows no message, so the dialog keeps its colours.
    case SchemeReadResult::Missing: break;
    case SchemeReadResult::Damaged:
        // A damaged file shows the reader's error text and sends no colours.
        AskQuestion(error, QStringLiteral("Color Scheme"), PromptButton::Ok, PromptIcon::Warning);
        break;
    }
}

bool ColorSchemeBox::write(const QString &name)
{
    QString error;
    // On failure the error is shown and false is returned, which makes saveAs leave the list
    // unchanged.
    if (WriteColorScheme(ColorSchemeFileName(m_folder, name), m_current(), &error))
        return true;
    AskQuestion(error, QStringLiteral("Color Scheme"), PromptButton::Ok, PromptIcon::Error);
    return false;
}

void ColorSchemeBox::save()
{
    if (!isDefaultChosen())
        write(cboScheme->currentText());
}

void ColorSchemeBox::askAndSaveAs()
{
    bool ok = false;
    const QString name = QInputDialog::getText(this, QStringLiteral("Save Scheme As"),
                                               QStringLiteral("Enter the Name of the Scheme to be Saved"),
                                               QLineEdit::Normal, {}, &ok);
    if (ok)
        saveAs(name);
}

void ColorSchemeBox::saveAs(const QString &name)
{
    // An empty name or a failed write adds nothing to the list.
    if (name.isEmpty() || !write(name))
        return;
    cboScheme->addItem(name);
    // Blocking keeps schemeChosen from reading the file back, so Save and Delete are turned on
    // here by hand instead.
    const QSignalBlocker quiet(cboScheme); // the colours are the ones just saved
    cboScheme->setCurrentIndex(cboScheme->count() - 1);
    btnSave->setEnabled(true);
    btnDelete->setEnabled(true);
}

void ColorSchemeBox::deleteScheme()
{
    if (isDefaultChosen())
        return;
    const QString name = cboScheme->currentText();
    if (AskQuestion(QStringLiteral("Delete the \"%1\" Color Scheme?").arg(name), QStringLiteral("Confirm"),
                    PromptButton::Yes | PromptButton::No)
        != PromptButton::Yes)
        return;
    // Removing the entry and resetting to entry 0 run with signals blocked, so schemeChosen does
    // not run and the buttons are turned off by hand below.
    const int index = cboScheme->currentIndex();
    {
        const QSignalBlocker quiet(cboScheme); // the colours stay as they are
        cboScheme->removeItem(index);
        cboScheme->setCurrentIndex(0);
    }
    // The file name comes from the name read before removal, because currentText changes once the
    // entry is gone.
    QFile::remove(ColorSchemeFileName(m_folder, name));
    btnSave->setEnabled(false);
    btnDelete->setEnabled(false);
}
