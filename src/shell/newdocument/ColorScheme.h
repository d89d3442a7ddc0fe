#pragma once
// Named colour schemes for new pages and page properties: the four page colours (background,
// text, link, visited link) kept in "<name>.csf" files in the user folder, each file exactly 16
// bytes, four 32-bit little-endian 0x00BBGGRR values in that order.
#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>

struct SchemeColors {
    QColor background;
    QColor text;
    QColor link;
    QColor visited;
};

// The entry of the scheme lists that stands for the dialog's own default colours.
inline constexpr char DefaultSchemeName[] = "(Default)";

// The folder the scheme files live in (the user folder).
QString ColorSchemeFolder();
// Folder + the name with the characters file names may not hold removed + ".csf".
QString ColorSchemeFileName(const QString &folder, const QString &name);
// "(Default)" followed by the names of the folder's "*.csf" files (without ".csf"), by name.
QStringList LoadSchemeList(const QString &folder);

QByteArray EncodeColorScheme(const SchemeColors &colors);
// False when Bytes holds fewer than 16 bytes. Bytes beyond 16 are ignored; a high byte (which
// once marked a system colour) is ignored too.
bool DecodeColorScheme(const QByteArray &bytes, SchemeColors &colors);

enum class SchemeReadResult { Read, Missing, Damaged };
// Reads the scheme file; Colors changes only on Read. Error holds the message for Damaged.
SchemeReadResult ReadColorScheme(const QString &fileName, SchemeColors &colors, QString *error = nullptr);
// Creates or replaces the scheme file; false with Error set when it cannot be written.
bool WriteColorScheme(const QString &fileName, const SchemeColors &colors, QString *error = nullptr);
