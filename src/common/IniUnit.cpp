/*
 * Puts the Ini_Unit helpers on top of IniFiles. Each read loads the file's current document
 * through LoadForReading, so a file that cannot be read gives the Default. Each write or erase is
 * one IniFiles::Update, which writes the file back only when its bytes change. Section and key
 * names become UTF-8 before they reach the document, while values reach it already as bytes.
 */
#include "common/IniUnit.h"

#include "common/ByteKeepingText.h"
#include "common/IniFiles.h"

namespace Ini_Unit {

namespace {

// The edit returns what setValue returns, so when setValue refuses the value, Update writes
// nothing and the call returns false.
bool writeValue(const QString &iniFile, const QString &section, const QString &key, const QByteArray &value)
{
    return IniFiles::Update(
        iniFile, [&](IniDocument &document) { return document.setValue(section.toUtf8(), key.toUtf8(), value); });
}

} // namespace

bool IniEraseSection(const QString &IniFile, const QString &Section)
{
    return IniFiles::Update(IniFile, [&](IniDocument &document) {
        document.removeSection(Section.toUtf8());
        // True even when no section of that name existed: Update then finds the bytes unchanged
        // and writes nothing, so a missing file is not created.
        return true;
    });
}

int IniReadInteger(const QString &IniFile, const QString &Section, const QString &Key, int Default)
{
    return IniFiles::LoadForReading(IniFile).readInteger(Section.toUtf8(), Key.toUtf8(), Default);
}

QString IniReadString(const QString &IniFile, const QString &Section, const QString &Key, const QString &Default)
{
    return IniFiles::LoadForReading(IniFile).readString(Section.toUtf8(), Key.toUtf8(), Default);
}

bool IniWriteInteger(const QString &IniFile, const QString &Section, const QString &Key, int Value)
{
    return writeValue(IniFile, Section, Key, QByteArray::number(Value));
}

bool IniWriteString(const QString &IniFile, const QString &Section, const QString &Key, const QString &Value)
{
    // ByteKeepingText turns characters that stand for kept bytes back into those same bytes, so a
    // value read with IniReadString and written back stays byte for byte the same.
    return writeValue(IniFile, Section, Key, ByteKeepingText::Encode(Value));
}

QByteArray IniReadBytes(const QString &IniFile, const QString &Section, const QString &Key, const QByteArray &Default)
{
    return IniFiles::LoadForReading(IniFile).readBytes(Section.toUtf8(), Key.toUtf8(), Default);
}

bool IniWriteBytes(const QString &IniFile, const QString &Section, const QString &Key, const QByteArray &Value)
{
    return writeValue(IniFile, Section, Key, Value);
}

bool IniReadBool(const QString &IniFile, const QString &Section, const QString &Key, bool Default)
{
    return IniFiles::LoadForReading(IniFile).readBool(Section.toUtf8(), Key.toUtf8(), Default);
}

bool IniWriteBool(const QString &IniFile, const QString &Section, const QString &Key, bool Value)
{
    return writeValue(IniFile, Section, Key, Value ? "1" : "0");
}

} // namespace Ini_Unit
