#pragma once
// The source editor's file types: 0 Unknown, 1 Text, 2 HTML, 3 CSS, 4 Perl, each with its
// highlighting file.
#include <QString>

constexpr int FileTypeCount = 5;
enum FileTypeIndex { ftUnknown = 0, ftText = 1, ftHTML = 2, ftCSS = 3, ftPerl = 4 };

// The highlighting file of a type ("" for Unknown and for indexes out of range).
QString GetParserFileName(int index);
// The five type names joined with CR LF, no break after the last.
QString GetFileTypeNames();
