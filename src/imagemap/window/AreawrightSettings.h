#pragma once
// The image-map editor's own settings, apart from the HTML editor's: colours of the areas, the
// favourite browser, the two notices and the pane sizes, kept as a component stream in "awtool.dat"
// in the user folder. One instance lives for the program's run.
#include "common/Tpf0ClassTable.h"

#include <QColor>
#include <QString>

class TAreawrightSettings
{
public:
    QString FavoriteBrowser;
    qint32 ColorMouseOver = 0x0000EC; // colours in the stream's blue-green-red order
    qint32 ColorRegular = 0xA0A0A0;
    qint32 ColorSelected = 0xFF8000;
    bool ShowWarningAboutSave = true;
    bool ShowWizardOnStart = true;
    qint32 HTMLViewSize = -1; // used only when larger than 5
    qint32 PropViewSize = -1;

    // The stored form: class "TAreawrightSettings", every property in this order.
    static const Tpf0::ClassTable<TAreawrightSettings> &StreamTable();
};

// Conversions between the stream's colour values ($00BBGGRR) and screen colours.
QColor ColorFromStream(qint32 color);
qint32 ColorToStream(const QColor &color);

// The one instance, created on first use with the defaults.
TAreawrightSettings &AreaSettings();
// UserFolder + "awtool.dat".
QString AreawrightSettingsFile();
// Reads "awtool.dat" when it exists; a damaged file is ignored (the settings keep what they held).
void LoadAreawrightSettings();
// Creates or replaces "awtool.dat"; the failure's text otherwise.
Tpf0::Result SaveAreawrightSettings();
