#include "workspace/documents/FileTypes.h"
#include <QStringList>

namespace {

struct FileType {
    const char *name;
    const char *parserFile;
};

constexpr FileType fileTypes[FileTypeCount] = {
    {"Unknown", ""},
    {"Text", "text.tsm"},
    {"HTML", "html.tsm"},
    {"CSS", "css.tsm"},
    {"Perl", "perl.tsm"},
};

} // namespace

QString GetParserFileName(int index)
{
    if (index < 0 || index >= FileTypeCount)
        return {};
    return QString::fromLatin1(fileTypes[index].parserFile);
}

QString GetFileTypeNames()
{
    QStringList names;
    for (const FileType &type : fileTypes)
        names << QString::fromLatin1(type.name);
    return names.join(QStringLiteral("\r\n"));
}
