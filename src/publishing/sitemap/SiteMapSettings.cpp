/*
 * Stores the generator's settings in one file through a TSiteMapSettings class table that maps
 * three properties to their accessors. Loading treats a missing file as success and keeps the
 * current values.
 */
#include "publishing/sitemap/SiteMapSettings.h"

#include "platform/AppPaths.h"

#include <QFileInfo>

TSiteMapSettings::TSiteMapSettings() : m_SettingFile(Globals().UserFolder + QStringLiteral("SiteMap.dat"))
{
}

const Tpf0::ClassTable<TSiteMapSettings> &TSiteMapSettings::StreamTable()
{
    using S = TSiteMapSettings;
    static const auto table = Tpf0::ClassTable<S>("TSiteMapSettings")
                                  .text("LastFile", &S::LastFile, &S::SetLastFile)
                                  .boolean("LoadLast", &S::LoadLast, &S::SetLoadLast)
                                  .text("SettingFile", &S::SettingFile, &S::SetSettingFile);
    return table;
}

Tpf0::Result LoadSiteMapSettings(TSiteMapSettings &settings)
{
    const QString path = settings.SettingFile();
    if (!QFileInfo(path).isFile())
        return Tpf0::Result::Success();
    const Tpf0::Result result = TSiteMapSettings::StreamTable().readFile(path, settings);
    // Set back after reading, so a SettingFile stored inside the file never redirects later saves.
    settings.SetSettingFile(path);
    return result;
}

Tpf0::Result SaveSiteMapSettings(const TSiteMapSettings &settings)
{
    return TSiteMapSettings::StreamTable().writeFile(settings.SettingFile(), settings);
}
