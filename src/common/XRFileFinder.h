#pragma once
// Walks a folder (and optionally its subfolders) and reports every entry whose name matches a
// mask and whose attributes share one with the chosen set. The owner gets each hit through
// OnFound and decides what to do; Abort stops the walk at once.
//
// Linux attributes: a regular file is ffArchive, plus ffReadonly when the user may not write it;
// a folder is ffDirectory; no entry has none, so ffNormal alone selects nothing. Names
// beginning with "." are never reported or entered. Other kinds
// of entry (pipes, sockets, devices) are never reported: reading them could block for ever.
// Symbolic links: a link to a file or folder is reported only when its target lies inside the
// start folder, and a linked folder is never entered, so the walk cannot loop or leave the tree.
#include <QDateTime>
#include <QFlags>
#include <QString>

#include <functional>
#include <string>

enum TFileAttribute : unsigned {
    ffNormal = 0x01, // entries without any other attribute
    ffArchive = 0x02,
    ffReadonly = 0x04,
    ffHidden = 0x08,
    ffSystem = 0x10,
    ffDirectory = 0x20,
};
Q_DECLARE_FLAGS(TFileAttributes, TFileAttribute)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFileAttributes)

// One reported entry. Most owners need only the name, so the walk reads nothing more from the
// disk; attributes beyond ffArchive/ffDirectory, size and time are read on first use, through
// the folder the walk holds open while it reports the entry, else through the entry's path (a
// linked file gives its target's values). A copy stays usable after the walk.
class TXRFileInfo
{
public:
    QString Name; // without folder

    TFileAttributes Attributes() const; // ffDirectory, or ffArchive plus ffReadonly when not writable
    qint64 Size() const;                // bytes; 0 for folders and when it cannot be read
    QDateTime Time() const;             // last modification in UTC; invalid when it cannot be read
    bool IsFolder() const { return m_isFolder; }
    // Opens the entry for reading (the caller closes the descriptor); -1 when it cannot.
    int OpenForReading() const;

    TXRFileInfo() = default;
    // A copy made during the walk keeps the entry's full path, so it stays usable afterwards.
    TXRFileInfo(const TXRFileInfo &other);
    TXRFileInfo &operator=(const TXRFileInfo &other);

private:
    friend class TXRFileFinder;
    void loadStatus() const;
    // Where the entry's values are read: through the open folder of the walk while the walk
    // reports it, else through the full path.
    bool inWalk() const { return m_walkName != nullptr; }

    QByteArray m_path;                // the entry's full path as the system spells it; empty while in the walk
    QByteArray m_walkFolderPath;      // while in the walk: the folder's path, shared with the walk
    const char *m_walkName = nullptr; // while in the walk: the entry's name in the folder's listing
    int m_walkFolderFd = -1;
    bool m_isFolder = false;
    mutable bool m_statusLoaded = false;
    mutable bool m_readonlyLoaded = false;
    mutable bool m_readonly = false;
    mutable qint64 m_size = 0;
    mutable QDateTime m_time;
};

class TXRFileFinder
{
public:
    // Folder is the folder holding the entry, with a trailing "/".
    using TFoundEvent = std::function<void(const QString &Folder, TXRFileInfo &FileInfo)>;
    // Setting IgnoreFolder skips the folder: neither its entries nor its subfolders are visited.
    using TNewFolderEvent = std::function<void(const QString &Folder, bool &IgnoreFolder)>;

    TXRFileFinder();

    TFileAttributes Attributes() const { return m_attributes; }
    void SetAttributes(TFileAttributes attributes) { m_attributes = attributes; }

    QString Filename() const { return m_filename; }
    // Refuses a value with a folder part: false, the old value kept, and *error (when given)
    // set to the value + "\n\r" + "Invalid filename specified".
    bool SetFilename(const QString &value, QString *error = nullptr);

    QString Location() const { return m_location; }
    // Refuses a non-empty value that is no existing folder: false, the old value kept, and
    // *error set to the full path + "\n\r" + "directory does not exists". Otherwise stores the
    // value without one trailing "/" (the root "/" stays).
    bool SetLocation(const QString &value, QString *error = nullptr);

    bool Subfolders() const { return m_subfolders; }
    void SetSubfolders(bool subfolders) { m_subfolders = subfolders; }

    TFoundEvent OnFound;
    TNewFolderEvent OnNewFolder;

    // Walks from Location (the current folder when empty), depth first: in each folder the
    // matching entries first, then each subfolder completely. Returns when done or stopped.
    // Exceptions thrown by the events end the walk and reach the caller.
    void Execute();
    // Stops the running walk after the entry it is handling; meant for the events.
    void Abort() { m_stopped = true; }

    // The mask Execute uses for a Filename: "*.*" for an empty one, the name itself when it
    // holds a ".", else the name + ".*".
    static QString SearchMask(const QString &filename);
    // Windows-style mask matching, ignoring letter case: "*" any run, "?" one character, and
    // a mask ending in ".*" also matches the name without extension (so "*.*" matches all).
    static bool MatchesMask(const QString &mask, const QString &name);

private:
    class Walk;

    TFileAttributes m_attributes;
    QString m_filename;
    QString m_location;
    bool m_subfolders = true;
    bool m_stopped = false;
};
