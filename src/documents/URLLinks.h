#pragma once
// The URLs the user has typed into the link and image dialogs, remembered in links.ini and
// offered again in their URL boxes:
//   [Links] LinkCount=<n>, URL1 .. URL<n>
#include <QString>
#include <QStringList>

class TURLLinks
{
public:
    TURLLinks() = default;
    // Saves the list to its file.
    ~TURLLinks();
    TURLLinks(const TURLLinks &) = delete;
    TURLLinks &operator=(const TURLLinks &) = delete;

    // The only entry of the list when the file holds none; empty by default.
    QString DefaultWebsite;

    QString IniFile() const { return m_iniFile; }
    // Stores the file name and loads the list from it.
    void SetIniFile(const QString &IniFile);

    // The remembered URLs in file order; lookups compare without regard to case.
    const QStringList &Links() const { return m_links; }

    // Remembers URL when it is not empty and not already there (letter case ignored).
    void AddLink(const QString &URL);
    void LoadLinks();
    // Writes the section afresh, numbered from 1, when the file does not already give these links
    // when loaded (its numbering, comments, other keys and line ends aside); nothing when no file
    // is set. A URL that cannot stand on one line is left out. False when the write failed.
    bool SaveLinks();

private:
    static constexpr const char *kSection = "Links";
    QString m_iniFile;
    QStringList m_links;
};
