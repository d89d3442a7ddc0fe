#pragma once
// The site-map generator's own settings: the profile it had last and whether to reopen it, kept in
// "SiteMap.dat" in the user folder.
#include "common/Tpf0ClassTable.h"

#include <QString>

class TSiteMapSettings
{
public:
    // SettingFile starts as UserFolder + "SiteMap.dat".
    TSiteMapSettings();

    QString LastFile() const { return m_LastFile; }
    void SetLastFile(const QString &value) { m_LastFile = value; }
    bool LoadLast() const { return m_LoadLast; }
    void SetLoadLast(bool value) { m_LoadLast = value; }
    QString SettingFile() const { return m_SettingFile; }
    void SetSettingFile(const QString &value) { m_SettingFile = value; }

    // The stored form: class "TSiteMapSettings" with LastFile, LoadLast, SettingFile.
    static const Tpf0::ClassTable<TSiteMapSettings> &StreamTable();

private:
    QString m_LastFile;
    bool m_LoadLast = false;
    QString m_SettingFile;
};

// Reads SettingFile when it exists. SettingFile stays the path that was read: the copy of it stored in
// the file is not followed, so the settings are always written back where they came from. On failure the
// settings are unchanged.
Tpf0::Result LoadSiteMapSettings(TSiteMapSettings &settings);
// Writes the settings to SettingFile, creating or replacing it.
Tpf0::Result SaveSiteMapSettings(const TSiteMapSettings &settings);
