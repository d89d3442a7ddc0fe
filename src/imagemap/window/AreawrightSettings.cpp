/*
 * Holds the editor's single settings object and moves it to and from awtool.dat through a stream
 * table that maps each field to a named, typed property.
 */
#include "imagemap/window/AreawrightSettings.h"

#include "platform/StartupGlobals.h"

#include <QFileInfo>

const Tpf0::ClassTable<TAreawrightSettings> &TAreawrightSettings::StreamTable()
{
    using S = TAreawrightSettings;
    // A function-local static, so the table is built once, on the first call, and then shared by
    // reading and writing.
    static const auto table = Tpf0::ClassTable<S>("TAreawrightSettings")
                                  .text("FavoriteBrowser", &S::FavoriteBrowser)
                                  .color("ColorMouseOver", &S::ColorMouseOver)
                                  .color("ColorRegular", &S::ColorRegular)
                                  .color("ColorSelected", &S::ColorSelected)
                                  .boolean("ShowWarningAboutSave", &S::ShowWarningAboutSave)
                                  .boolean("ShowWizardOnStart", &S::ShowWizardOnStart)
                                  .integer("HTMLViewSize", &S::HTMLViewSize)
                                  .integer("PropViewSize", &S::PropViewSize);
    return table;
}

QColor ColorFromStream(qint32 color)
{
    // Red comes from the low byte and blue from the third byte; for example, 0x00336699 gives red
    // 0x99, green 0x66 and blue 0x33, and ColorToStream packs these back into the same value.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

qint32 ColorToStream(const QColor &color)
{
    return qint32(color.red() | (color.green() << 8) | (color.blue() << 16));
}

TAreawrightSettings &AreaSettings()
{
    static TAreawrightSettings settings;
    return settings;
}

QString AreawrightSettingsFile()
{
    return Globals().UserFolder + QStringLiteral("awtool.dat");
}

void LoadAreawrightSettings()
{
    const QString path = AreawrightSettingsFile();
    // A missing file leaves the defaults in place, and the result of the read is discarded.
    if (QFileInfo(path).isFile())
        (void)TAreawrightSettings::StreamTable().readFile(path, AreaSettings());
}

Tpf0::Result SaveAreawrightSettings()
{
    return TAreawrightSettings::StreamTable().writeFile(AreawrightSettingsFile(), AreaSettings());
}
