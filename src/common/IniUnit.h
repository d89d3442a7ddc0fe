#pragma once
// The INI helpers used throughout the program for brisk.ini and the other INI-format files.
// Each call opens the named file, performs one access and closes it again; nothing is cached.
// Values are stored as bytes; the QString forms decode and encode UTF-8 and keep any byte that is
// not valid UTF-8 (ByteKeepingText), so a Latin-1 value read and written back is unchanged.
#include <QByteArray>
#include <QString>

namespace Ini_Unit {

// Removes every section of that name with all its keys. False when the file cannot be read or
// written; a missing file or section is no error.
bool IniEraseSection(const QString &IniFile, const QString &Section);

// The stored integer (decimal, or hexadecimal with "$"/"0x"); Default when the key is missing,
// empty or not a number.
int IniReadInteger(const QString &IniFile, const QString &Section, const QString &Key, int Default);
// The stored string; Default when the key is missing and also when its value is empty.
QString IniReadString(const QString &IniFile, const QString &Section, const QString &Key, const QString &Default);
// Writes the decimal text; false when the write failed.
bool IniWriteInteger(const QString &IniFile, const QString &Section, const QString &Key, int Value);
// Writes the string; false when the write failed or the value holds a line break.
bool IniWriteString(const QString &IniFile, const QString &Section, const QString &Key, const QString &Value);

// The same for raw bytes, without any conversion.
QByteArray IniReadBytes(const QString &IniFile, const QString &Section, const QString &Key, const QByteArray &Default);
bool IniWriteBytes(const QString &IniFile, const QString &Section, const QString &Key, const QByteArray &Value);

// Booleans are stored as 1 or 0 and read as true only when the stored integer is exactly 1.
bool IniReadBool(const QString &IniFile, const QString &Section, const QString &Key, bool Default);
bool IniWriteBool(const QString &IniFile, const QString &Section, const QString &Key, bool Value);

} // namespace Ini_Unit
