#pragma once
// The one place where texts are written into the string literals of a page's scripts.
#include <QString>

namespace ScriptStrings {

// Text for a script string literal in single or double quotes that gives Text back when the script
// runs: "\", "'" and '"' get a backslash, CR, LF and the two line and paragraph separators become
// escapes. A script element ends at the first "</script" in it and "<!--" changes how the page
// finds that end, so "</" is written "<\/" and "<!--" as "<\!--": the page's parser never sees
// them, and the script reads the same characters.
QString Literal(const QString &text);

} // namespace ScriptStrings
