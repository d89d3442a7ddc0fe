/*
 * Holds the source editor's file-type table and, for each type, an extension list that can be
 * changed at run time. The lists start as the built-in ones and are replaced by
 * LoadParserExtensions and SetParserExtensions. GetFileTypeOfFile matches a file name against them
 * in table order. Saving writes each list to its numbered key.
 */
#include "workspace/documents/FileTypes.h"

#include "common/GeneralUtils.h"
#include "common/IniUnit.h"
#include "platform/AppPaths.h"

#include <QStringList>

#include <array>

namespace {

struct FileType {
    const char *name;
    const char *parserFile;
    const char *extensions;
};

// Rows are in FileTypeIndex order, so a row's position is its index: row 2 is HTML.
constexpr FileType fileTypes[FileTypeCount] = {
    {"Unknown", "", ""},
    {"Text", "text.tsm", "*.txt;"},
    {"HTML", "html.tsm", "*.html;*.htm;*.shtml;*.vtm;*.vtml;*.cfm;*.cfml;*.snp;"},
    {"CSS", "css.tsm", "*.css1;*.css;*.css2;"},
    {"Perl", "perl.tsm", "*.pl;*.ph;*.perl;*.pm;*.prl;*.cgi;*.lib;"},
};

std::array<QString, FileTypeCount> &extensionLists()
{
    // Filled once, on first use, from the built-in lists.
    static std::array<QString, FileTypeCount> lists = [] {
        std::array<QString, FileTypeCount> defaults;
        for (int i = 0; i < FileTypeCount; ++i)
            defaults[size_t(i)] = QString::fromLatin1(fileTypes[i].extensions);
        return defaults;
    }();
    return lists;
}

const QString extensionSection = QStringLiteral("ParserExtensions2");

// For example, index 3 gives "ParserExt3".
QString extensionKey(int index)
{
    return QStringLiteral("ParserExt") + QString::number(index);
}

} // namespace

QString GetParserFileName(int index)
{
    // A negative index or one at or above FileTypeCount gives an empty string, which SetFileType
    // treats as no highlighting.
    if (index < 0 || index >= FileTypeCount)
        return {};
    return QString::fromLatin1(fileTypes[index].parserFile);
}

QString GetFileTypeNames()
{
    QStringList names;
    for (const FileType &type : fileTypes)
        names << QString::fromLatin1(type.name);
    // Joined with separators only between names, so there is no trailing CR LF.
    return names.join(QStringLiteral("\r\n"));
}

QString GetParserExtensions(int index)
{
    if (index < 0 || index >= FileTypeCount)
        return {};
    return extensionLists()[size_t(index)];
}

void SetParserExtensions(int index, const QString &extensions)
{
    if (index >= 0 && index < FileTypeCount)
        extensionLists()[size_t(index)] = extensions;
}

int GetFileTypeOfFile(const QString &fileName)
{
    // The first matching type wins. Unknown's built-in list is empty, so it matches only after a
    // list has been set for it.
    for (int index = 0; index < FileTypeCount; ++index)
        if (GeneralUtils::ExtensionInList(fileName, extensionLists()[size_t(index)]))
            return index;
    return ftHTML;
}

void LoadParserExtensions()
{
    // Each key falls back to its type's built-in list.
    for (int index = 0; index < FileTypeCount; ++index)
        extensionLists()[size_t(index)] = Ini_Unit::IniReadString(
            IniPath, extensionSection, extensionKey(index), QString::fromLatin1(fileTypes[index].extensions));
}

void SaveParserExtensions()
{
    for (int index = 0; index < FileTypeCount; ++index)
        Ini_Unit::IniWriteString(IniPath, extensionSection, extensionKey(index), extensionLists()[size_t(index)]);
}
