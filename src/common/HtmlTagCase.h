#pragma once
// Tag and attribute names of a page rewritten in lower or upper case, everything else kept byte
// for byte: text, comments, declarations, script and style bodies, the text of textarea, title,
// xmp and plaintext (also where it looks like markup) and server blocks (<?...?>, <%...%>,
// <!--#...-->, also where they stand inside a tag). Attribute values written without
// quotes get double quotes (single quotes when the value holds a double quote).
#include <QByteArray>

// Result := Text with every start and end tag rewritten; true. Empty Text gives false and leaves
// Result alone. A tag cut off by the end of the text is kept as it is.
bool ConvertTagCase(bool lowerTags, bool lowerAttributes, QByteArray &result, const QByteArray &text);
