#pragma once
// The source editor's file types: 0 Unknown, 1 Text, 2 HTML, 3 CSS, 4 Perl, each with its
// highlighting file and its list of extensions (kept in brisk.ini, [ParserExtensions2]).
#include <QString>

constexpr int FileTypeCount = 5;
enum FileTypeIndex { ftUnknown = 0, ftText = 1, ftHTML = 2, ftCSS = 3, ftPerl = 4 };

// The highlighting file of a type ("" for Unknown and for indexes out of range).
QString GetParserFileName(int index);
// The five type names joined with CR LF, no break after the last.
QString GetFileTypeNames();

// The current extension list of a type ("*.html;*.htm;..."); the Preferences dialog changes them.
QString GetParserExtensions(int index);
void SetParserExtensions(int index, const QString &extensions);
// The first type whose list holds the file's extension; HTML when none does.
int GetFileTypeOfFile(const QString &fileName);
// [ParserExtensions2] ParserExt0 .. ParserExt4 of brisk.ini (IniPath), with the built-in lists as
// defaults.
void LoadParserExtensions();
void SaveParserExtensions();
