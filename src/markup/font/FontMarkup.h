#pragma once
// The font tag of the font dialog: size, faces and colour on one font element, with the chosen
// effects nested inside it. Face names are escaped as an attribute value; the result is UTF-8 bytes.
#include <QByteArray>
#include <QColor>
#include <QStringList>

#include <optional>

namespace FontMarkup {

enum class TextPosition { Normal, Subscript, Superscript };

struct FontOptions {
    int sizeIndex = 0;           // 0 "(None)", else the HTML font size 1 to 7
    QStringList faces;           // the three face boxes in order; empty boxes are skipped
    QString generic;             // the generic family, empty for none
    std::optional<QColor> color; // set only when a colour was chosen
    bool bold = false;
    bool italic = false;
    bool strikeout = false;
    bool underline = false;
    TextPosition position = TextPosition::Normal;
};

struct FontTags {
    QByteArray openTag;
    QByteArray closeTag;
};
FontTags BuildFontTags(const FontOptions &options);

// The size list, "(None)" first, and the generic families, the empty choice first.
const QStringList &SizeChoices();
const QStringList &GenericChoices();
// The sample's point size for a size index ("(None)" shows as 8 pt).
int SamplePointSize(int sizeIndex);

} // namespace FontMarkup
