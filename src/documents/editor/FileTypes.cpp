/*
 * Holds a fixed table of file types, each with a display name, a parser file and a default list of
 * extensions, indexed by position in the table. Each type's current extension list lives in a
 * process-wide array that starts with the defaults and can be read from and stored to an INI
 * section, one key per type index. A file's type is the first type, in table order, whose current
 * list holds the file's extension.
 */
#include "documents/editor/FileTypes.h"

#include "common/GeneralUtils.h"
#include "common/IniFiles.h"

#include <array>

namespace {

struct FileType {
    const char *name;
    const char *parserFile;
    const char *defaultExtensions;
};

// The order of the entries sets each type's index, which is also used in its INI key.
constexpr FileType fileTypes[FileTypeCount] = {
    {"Unknown", "", ""},
    {"Text", "text.tsm", "*.txt;"},
    {"HTML", "html.tsm", "*.html;*.htm;*.shtml;*.vtm;*.vtml;*.cfm;*.cfml;*.snp;"},
    {"CSS", "css.tsm", "*.css1;*.css;*.css2;"},
    {"Perl", "perl.tsm", "*.pl;*.ph;*.perl;*.pm;*.prl;*.cgi;*.lib;"},
};

const QByteArray extensionSection = QByteArrayLiteral("ParserExtensions2");

std::array<QString, FileTypeCount> &currentExtensions()
{
    // Filled with the default lists on first use and shared by all callers after that.
    static std::array<QString, FileTypeCount> lists = [] {
        std::array<QString, FileTypeCount> defaults;
        for (int i = 0; i < FileTypeCount; ++i)
            defaults[size_t(i)] = QString::fromLatin1(fileTypes[i].defaultExtensions);
        return defaults;
    }();
    return lists;
}

QByteArray extensionKey(int index)
{
    // For example, index 2 gives the key "ParserExt2".
    return QByteArrayLiteral("ParserExt") + QByteArray::number(index);
}

} // namespace

QString GetParserFileName(int index)
{
    // An index outside the table gives an empty name, as it does in ParserExtensions.
    if (index < 0 || index >= FileTypeCount)
        return {};
    return QString::fromLatin1(fileTypes[index].parserFile);
}

QString GetFileTypeNames()
{
    QStringList names;
    for (const FileType &type : fileTypes)
        names << QString::fromLatin1(type.name);
    // The names are joined by CR LF, with no break after the last one.
    return names.join(QStringLiteral("\r\n"));
}

QString ParserExtensions(int index)
{
    if (index < 0 || index >= FileTypeCount)
        return {};
    return currentExtensions()[size_t(index)];
}

void SetParserExtensions(int index, const QString &extensions)
{
    if (index >= 0 && index < FileTypeCount)
        currentExtensions()[size_t(index)] = extensions;
}

int GetFileTypeOfFile(const QString &fileName)
{
    for (int index = 0; index < FileTypeCount; ++index)
        if (GeneralUtils::ExtensionInList(fileName, ParserExtensions(index)))
            return index;
    // A file whose extension appears in no list is treated as HTML.
    return ftHTML;
}

void LoadParserExtensions(const QString &iniFile)
{
    const IniDocument ini = IniFiles::LoadForReading(iniFile);
    for (int index = 0; index < FileTypeCount; ++index)
        SetParserExtensions(index, ini.readString(extensionSection, extensionKey(index),
                                                  QString::fromLatin1(fileTypes[index].defaultExtensions)));
}

bool SaveParserExtensions(const QString &iniFile)
{
    return IniFiles::Update(iniFile, [](IniDocument &ini) {
        StoreParserExtensions(ini);
        return true;
    });
}

void StoreParserExtensions(IniDocument &ini)
{
    // Every type is written, including the first one.
    for (int index = 0; index < FileTypeCount; ++index)
        ini.setString(extensionSection, extensionKey(index), ParserExtensions(index));
}
