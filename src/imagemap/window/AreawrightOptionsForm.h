#pragma once
// The image-map editor's options: the three area colours, the favourite browser and the two notices.
#include "platform/DialogBase.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class TfrmAreawrightOptions : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmAreawrightOptions(QWidget *parent = nullptr);
    // Fills the dialog from the settings; on OK the dialog stores them back.
    void LoadFromSettings();

    QColor Colors[3]; // regular, mouse-over, selected
    QPushButton *Swatches[3] = {};
    QLineEdit *editFavBrowser = nullptr;
    QCheckBox *chkShowWarning = nullptr;
    QCheckBox *chkShowWizard = nullptr;

protected:
    bool acceptInput() override;

private:
    void ShowSwatch(int index);
};

// Shows the options modally; true on OK, with the settings changed.
bool ExecuteAreawrightOptions(QWidget *parent);
