/*
 * Stores four page colours as a 16-byte scheme file and lists the scheme names in a folder.
 * Encoding and decoding work on bytes only. ReadColorScheme and WriteColorScheme add the file
 * access and turn failures into results and messages.
 */
#include "shell/newdocument/ColorScheme.h"

#include "common/GeneralUtils.h"
#include "platform/StartupGlobals.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

namespace {

constexpr int SchemeBytes = 16;
const QString SchemeExtension = QStringLiteral(".csf");

quint32 colorValue(const QColor &color)
{
    // Red goes in the low byte: pure red gives 0x000000FF and pure blue 0x00FF0000. Alpha is not
    // stored.
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

QColor valueColor(quint32 value)
{
    // The top byte is masked off, so any value held there is ignored.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace

QString ColorSchemeFolder()
{
    return GeneralUtils::AddTrailingBackslash(Globals().UserFolder);
}

QString ColorSchemeFileName(const QString &folder, const QString &name)
{
    QString cleaned = name;
    GeneralUtils::RemoveInvalidFileNameChars(cleaned);
    return GeneralUtils::AddTrailingBackslash(folder) + cleaned + SchemeExtension;
}

QStringList LoadSchemeList(const QString &folder)
{
    // The default entry always comes first, so a folder without scheme files still gives a
    // one-name list.
    QStringList names{QString::fromLatin1(DefaultSchemeName)};
    // Hidden files count too, and sorting ignores case; a file "Ocean.csf" lists as "Ocean".
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.csf")}, QDir::Files | QDir::Hidden,
                                                     QDir::Name | QDir::IgnoreCase);
    for (const QString &file : files)
        names << file.left(file.size() - SchemeExtension.size());
    return names;
}

QByteArray EncodeColorScheme(const SchemeColors &colors)
{
    // The array starts zero-filled, so every byte is defined before the four values are written at
    // offsets 0, 4, 8 and 12.
    QByteArray bytes(SchemeBytes, '\0');
    const QColor order[] = {colors.background, colors.text, colors.link, colors.visited};
    for (int i = 0; i < 4; ++i)
        qToLittleEndian<quint32>(colorValue(order[i]), bytes.data() + 4 * i);
    return bytes;
}

bool DecodeColorScheme(const QByteArray &bytes, SchemeColors &colors)
{
    // The size is checked before any field is read, so colors stays untouched for a short file.
    if (bytes.size() < SchemeBytes)
        return false;
    QColor *order[] = {&colors.background, &colors.text, &colors.link, &colors.visited};
    for (int i = 0; i < 4; ++i)
        *order[i] = valueColor(qFromLittleEndian<quint32>(bytes.constData() + 4 * i));
    return true;
}

SchemeReadResult ReadColorScheme(const QString &fileName, SchemeColors &colors, QString *error)
{
    // A missing file is not an error: it returns Missing and leaves the error message unset.
    if (!QFileInfo(fileName).isFile())
        return SchemeReadResult::Missing;
    QByteArray bytes;
    QString reason;
    if (!GeneralUtils::ReadFileText(fileName, bytes, &reason)) {
        if (error)
            *error = reason;
        return SchemeReadResult::Damaged;
    }
    if (!DecodeColorScheme(bytes, colors)) {
        if (error)
            *error = QStringLiteral("The color scheme file \"%1\" is damaged: it holds %2 bytes instead of 16. "
                                    "The colors stay as they are.")
                         .arg(fileName)
                         .arg(bytes.size());
        return SchemeReadResult::Damaged;
    }
    return SchemeReadResult::Read;
}

bool WriteColorScheme(const QString &fileName, const SchemeColors &colors, QString *error)
{
    return GeneralUtils::WriteFileText(EncodeColorScheme(colors), fileName, error);
}
