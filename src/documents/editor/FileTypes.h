#pragma once
// The source editor's file types: 0 Unknown, 1 Text, 2 HTML, 3 CSS, 4 Perl, each with its
// highlighting file and the extension list ("*.html;*.htm;") that selects it, kept in brisk.ini.
#include "common/IniDocument.h"

#include <QString>
#include <QStringList>

constexpr int FileTypeCount = 5;
enum FileTypeIndex { ftUnknown = 0, ftText = 1, ftHTML = 2, ftCSS = 3, ftPerl = 4 };

// The highlighting file of a type ("" for Unknown and for indexes out of range).
QString GetParserFileName(int index);
// The five type names joined with CR LF, no break after the last.
QString GetFileTypeNames();

// The current extension list of each type, loaded at start and written back at the end.
QString ParserExtensions(int index);
void SetParserExtensions(int index, const QString &extensions);
// The type whose list holds the file's extension (lower-cased), HTML when none does.
int GetFileTypeOfFile(const QString &fileName);
// [ParserExtensions2] ParserExt0..ParserExt4 of the INI file; missing or empty keys give the
// shipped lists.
void LoadParserExtensions(const QString &iniFile);
bool SaveParserExtensions(const QString &iniFile);
// Sets the five lists in Ini, as SaveParserExtensions writes them.
void StoreParserExtensions(IniDocument &ini);
