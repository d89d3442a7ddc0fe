#pragma once
// Keys and values the program keeps "in the registry" (server profiles, the project list, parser
// options), stored in one INI-format file per root in the user folder:
//   HKEY_CURRENT_USER  -> UserFolder + "registry-user.ini"
//   HKEY_LOCAL_MACHINE -> UserFolder + "registry-machine.ini"
// Each key is a section named by its full path ("Software\Velvor Software\Projects\My Site"), each
// value a line of it. Key and value names compare without regard to letter case and keep the
// spelling they were created with. Names and values are stored percent-encoded where a byte would
// break the line structure, so every name and every byte string reads back exactly. A name edited
// by hand without that encoding (a quote at an end, a "%" without two digits, a raw control byte)
// is read, written and deleted as it stands; a name spelled twice is listed once, the first wins.
// Every call reads the file anew; every change is an atomic write leaving the file mode 0600.
//
// A store file that is not in this format (NUL bytes, lines that are neither sections nor
// values, values before the first key) is reported once through the prompt service and never
// written while it is so: the writes fail, the reads see what can be made out of it.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>

enum class RegistryRoot { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };

// The file of a root; empty while no user folder is set.
QString RegistryStorePath(RegistryRoot root);

class TRegistry
{
public:
    explicit TRegistry(RegistryRoot RootKey = RegistryRoot::HKEY_CURRENT_USER);

    RegistryRoot RootKey() const { return m_root; }
    // Changes the root and closes the open key.
    void SetRootKey(RegistryRoot RootKey);

    // Key paths use "\" between names; a leading "\" starts at the root, otherwise the path is
    // taken below the open key. Empty names (doubled or trailing "\") are ignored.

    // Opens the key, creating it (and the keys above it) when CanCreate is set. False when it
    // does not exist and may not be created, or the store cannot be written.
    bool OpenKey(const QString &Key, bool CanCreate);
    // Opens an existing key for reading only: writes through this object then fail.
    bool OpenKeyReadOnly(const QString &Key);
    // Back to the root, writable.
    void CloseKey();
    // Path of the open key in its stored spelling, "\" between names; empty for the root.
    QString CurrentPath() const { return m_currentPath; }

    bool CreateKey(const QString &Key);
    bool KeyExists(const QString &Key) const;
    // Deletes the key with all its values and subkeys; false when it does not exist.
    bool DeleteKey(const QString &Key);
    // The same for each of the keys, in one write; false, and none deleted, when one does not exist.
    bool DeleteKeys(const QStringList &Keys);

    // Subkeys of the open key, sorted without regard to letter case.
    QStringList GetKeyNames() const;
    // Each subkey of the open key, in the same order, with its string value Name (empty when it
    // has none), from one reading of the store: read key by key, N keys read it N times.
    QList<std::pair<QString, QString>> ReadSubkeyStrings(const QString &Name) const;
    // Values of the open key, in the order they were first written.
    QStringList GetValueNames() const;

    bool ValueExists(const QString &Name) const;
    // Empty when the value is missing.
    QString ReadString(const QString &Name) const;
    QByteArray ReadBytes(const QString &Name) const;
    // 0 with *ok false when the value is missing or not a number.
    int ReadInteger(const QString &Name, bool *ok = nullptr) const;
    bool WriteString(const QString &Name, const QString &Value);
    bool WriteBytes(const QString &Name, const QByteArray &Value);
    bool WriteInteger(const QString &Name, int Value);
    bool DeleteValue(const QString &Name);

    // Why the last call that failed did so (for the caller's own message); empty after success.
    QString LastError() const { return m_lastError; }

private:
    bool resolveAndOpen(const QString &key, bool canCreate, bool readOnly);
    bool writeValue(const QString &name, const QByteArray &value);
    QStringList absolutePath(const QString &key) const;
    bool fail(const QString &reason) const;

    RegistryRoot m_root;
    QString m_currentPath;
    bool m_readOnly = false;
    mutable QString m_lastError;
};
