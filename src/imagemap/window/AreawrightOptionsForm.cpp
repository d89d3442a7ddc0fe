/*
 * Edits the image-map editor's settings in a modal dialog. ExecuteAreawrightOptions builds the
 * dialog and fills the working Colors array, swatches, browser path and check boxes from the
 * shared settings with LoadFromSettings, then runs it. The colour and browser buttons change only
 * those working copies. acceptInput checks the browser path and then writes every field back to
 * AreaSettings at once, so nothing reaches the settings unless that check passes. LoadFromSettings
 * must run before the dialog is shown, because until then Colors holds default-constructed colours
 * and the swatches have no style.
 */
#include "imagemap/window/AreawrightOptionsForm.h"

#include "imagemap/window/AreawrightSettings.h"
#include "imagemap/window/MapFilePaths.h"
#include "platform/PromptService.h"
#include "platform/StartupGlobals.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAreawrightOptions::TfrmAreawrightOptions(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Options"));
    auto *layout = new QVBoxLayout(this);

    auto *colors = new QGroupBox(QStringLiteral(" Display Colors "));
    auto *colorGrid = new QGridLayout(colors);
    const QStringList labels = {QStringLiteral("&Default Area Color:"), QStringLiteral("&MouseOver Area Color:"),
                                QStringLiteral("&Selected Area Color:")};
    // Rows 0 to 2 follow the order of Colors (regular, mouse-over, selected), and each row gets a
    // label, a swatch and a Change button.
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(labels[i]);
        // The swatch is a flat, fixed-size button that only shows the colour through the style
        // sheet ShowSwatch sets; the label's mnemonic moves focus to it.
        Swatches[i] = new QPushButton;
        Swatches[i]->setFixedSize(48, 22);
        Swatches[i]->setFlat(true);
        Swatches[i]->setAutoFillBackground(true);
        label->setBuddy(Swatches[i]);
        auto *change = new QPushButton(QStringLiteral("Change..."));
        // The lambda captures i by value, so each Change button edits its own slot. The colour
        // dialog opens on the current colour, and a cancelled dialog returns an invalid colour,
        // which leaves the slot and the swatch as they were.
        connect(change, &QPushButton::clicked, this, [this, i] {
            const QColor chosen = QColorDialog::getColor(Colors[i], this);
            if (chosen.isValid()) {
                Colors[i] = chosen;
                ShowSwatch(i);
            }
        });
        colorGrid->addWidget(label, i, 0);
        colorGrid->addWidget(Swatches[i], i, 1);
        colorGrid->addWidget(change, i, 2);
    }
    layout->addWidget(colors);

    auto *browsers = new QGroupBox(QStringLiteral(" Browsers "));
    auto *browserRow = new QGridLayout(browsers);
    auto *favLabel = new QLabel(QStringLiteral("&Favorite Browser:"));
    editFavBrowser = new QLineEdit;
    favLabel->setBuddy(editFavBrowser);
    auto *changeBrowser = new QPushButton(QStringLiteral("Change..."));
    connect(changeBrowser, &QPushButton::clicked, this, [this] {
        // The file dialog starts in the program folder when the box is empty; otherwise it starts
        // in the folder of the typed path, so C:/Apps/web.exe gives C:/Apps.
        const QString start = editFavBrowser->text().isEmpty() ? Globals().ProgramFolder
                                                               : QFileInfo(editFavBrowser->text()).absolutePath();
        const QString chosen = QFileDialog::getOpenFileName(this, QString(), start,
                                                            MapFilePaths::DialogFilter(MapFilePaths::ProgramFilter));
        // An empty result means the user cancelled, so the typed text is kept.
        if (!chosen.isEmpty())
            editFavBrowser->setText(chosen);
    });
    browserRow->addWidget(favLabel, 0, 0);
    browserRow->addWidget(editFavBrowser, 0, 1);
    browserRow->addWidget(changeBrowser, 0, 2);
    layout->addWidget(browsers);

    auto *misc = new QGroupBox(QStringLiteral(" Misc "));
    auto *miscLayout = new QVBoxLayout(misc);
    chkShowWarning = new QCheckBox(QStringLiteral("Show &Warning about Overwriting files when saving a map to HTML"));
    // The %s placeholder in the caption is replaced with the tool's name.
    chkShowWizard = new QCheckBox(QStringLiteral("Show Wizard each time %s Starts")
                                      .replace(QStringLiteral("%s"), QStringLiteral("Velvor Area Wright")));
    miscLayout->addWidget(chkShowWarning);
    miscLayout->addWidget(chkShowWizard);
    layout->addWidget(misc);

    layout->addLayout(createButtonRow(HelpButton::None));
    okButton()->setText(QStringLiteral("OK"));
    cancelButton()->setText(QStringLiteral("Cancel"));
}

// Repaints one swatch as a bordered block of Colors[index], using the colour's #rrggbb name; index
// must be 0 to 2.
void TfrmAreawrightOptions::ShowSwatch(int index)
{
    Swatches[index]->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid black;").arg(Colors[index].name()));
}

void TfrmAreawrightOptions::LoadFromSettings()
{
    const TAreawrightSettings &settings = AreaSettings();
    // The stored values are in blue-green-red order, so each is converted before the swatches and
    // the colour dialog use it.
    Colors[0] = ColorFromStream(settings.ColorRegular);
    Colors[1] = ColorFromStream(settings.ColorMouseOver);
    Colors[2] = ColorFromStream(settings.ColorSelected);
    for (int i = 0; i < 3; ++i)
        ShowSwatch(i);
    editFavBrowser->setText(settings.FavoriteBrowser);
    chkShowWarning->setChecked(settings.ShowWarningAboutSave);
    chkShowWizard->setChecked(settings.ShowWizardOnStart);
}

bool TfrmAreawrightOptions::acceptInput()
{
    const QString browser = editFavBrowser->text();
    // An empty box is accepted and clears the favourite browser; any other text must name an
    // existing file, and a folder is refused.
    if (!browser.isEmpty() && !QFileInfo(browser).isFile()) {
        ShowPrompt(
            {QStringLiteral("The file specified for the Favorite Browser could not be found.\n\nPlease select an "
                            "existing file, or clear the Favorite Browser edit box."),
             windowTitle(), PromptIcon::Information, PromptButton::Ok, PromptButton::None, this});
        editFavBrowser->setFocus();
        // Returning before any assignment keeps every setting exactly as it was, including the
        // colours.
        return false;
    }
    TAreawrightSettings &settings = AreaSettings();
    // All fields are written together, and only after the path check passed; the colours are
    // converted back to the stream order first.
    settings.ColorRegular = ColorToStream(Colors[0]);
    settings.ColorMouseOver = ColorToStream(Colors[1]);
    settings.ColorSelected = ColorToStream(Colors[2]);
    settings.FavoriteBrowser = browser;
    settings.ShowWarningAboutSave = chkShowWarning->isChecked();
    settings.ShowWizardOnStart = chkShowWizard->isChecked();
    return true;
}

bool ExecuteAreawrightOptions(QWidget *parent)
{
    // The dialog lives on the stack for this one exec, and LoadFromSettings runs first so the
    // controls show the current values.
    TfrmAreawrightOptions dialog(parent);
    dialog.LoadFromSettings();
    return dialog.exec() == QDialog::Accepted;
}
