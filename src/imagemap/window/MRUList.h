#pragma once
// The image-map editor's recent files ("mapper.mru" in the user folder): paths, the most recent
// first, at most 20, one a line. Paths are compared exactly (file names differ by case here). An
// entry ending in "/" stands for a folder.
#include <QString>
#include <QStringList>

class TMRUList
{
public:
    static constexpr int MaxCount = 20;

    TMRUList() = default;
    // Saves to the remembered file, errors ignored.
    ~TMRUList();
    TMRUList(const TMRUList &) = delete;
    TMRUList &operator=(const TMRUList &) = delete;

    bool RemoveMissingFiles = true;

    // Remember FileName; when the file exists, load it as Load does.
    void LoadFromFile(const QString &FileName);
    // Remember FileName; when the file exists read its lines, then drop missing entries when
    // RemoveMissingFiles. False on a read error.
    bool Load(const QString &FileName);
    // Drops missing entries when RemoveMissingFiles, then writes the lines (CR LF). False on error.
    bool Save(const QString &FileName);

    // Moves an equal entry to the top (or inserts FileName there) and keeps at most MaxCount.
    void AddFile(const QString &FileName);
    // Deletes, from the last entry to the first, folders that do not exist and files that do not.
    void RemoveMissing();

    int Count() const { return int(m_items.size()); }
    QString Items(int Index) const { return m_items.value(Index); }
    const QStringList &Entries() const { return m_items; }

private:
    QStringList m_items;
    QString m_fileName;
};
