/*
 * Turns FontOptions into a matching pair of opening and closing tag strings. It also supplies the
 * size and generic-family lists and the point sizes for the dialog's sample. BuildFontTags writes
 * the font element first, then nests each chosen effect inside it. Each closer is prepended, so
 * the closing string mirrors the opening order.
 */
#include "markup/font/FontMarkup.h"

#include "common/HtmlEntities.h"
#include "common/HtmlUtils.h"

namespace FontMarkup {

namespace {

// Index 0 ("(None)") shares 8 points with size 1; indexes 1 to 7 match the labels in SizeChoices.
constexpr int pointSizes[] = {8, 8, 10, 12, 14, 18, 24, 36};

void addEffect(FontTags &tags, bool on, const char *name)
{
    if (!on)
        return;
    tags.openTag += QByteArray("<") + name + '>';
    // Prepending keeps the tags nested: bold then italic gives "<b><i>" to open and "</i></b>" to
    // close.
    tags.closeTag.prepend(QByteArray("</") + name + '>');
}

} // namespace

FontTags BuildFontTags(const FontOptions &options)
{
    FontTags tags;
    tags.openTag = "<font";
    // Index 0 or any index out of range writes no size attribute; index 3 gives size="3".
    if (options.sizeIndex >= 1 && options.sizeIndex <= 7)
        tags.openTag += " size=\"" + QByteArray::number(options.sizeIndex) + '"';
    QStringList faces;
    for (const QString &face : options.faces)
        if (!face.isEmpty())
            faces << face;
    if (!options.generic.isEmpty())
        faces << options.generic;
    if (!faces.isEmpty())
        tags.openTag += " face=\"" + HtmlEntities::encodeAttribute(faces.join(QStringLiteral(", ")).toUtf8()) + '"';
    if (options.color)
        tags.openTag += " color=\"" + HTMLUtils::ColorToHTMLColor(*options.color) + '"';
    tags.openTag += '>';
    addEffect(tags, options.bold, "b");
    addEffect(tags, options.italic, "i");
    addEffect(tags, options.strikeout, "strike");
    addEffect(tags, options.underline, "u");
    addEffect(tags, options.position == TextPosition::Subscript, "sub");
    addEffect(tags, options.position == TextPosition::Superscript, "sup");
    // "</font>" is appended last, so it closes after every effect tag.
    tags.closeTag += "</font>";
    return tags;
}

const QStringList &SizeChoices()
{
    static const QStringList choices = {
        QStringLiteral("(None)"),    QStringLiteral("1 (8 pt)"),  QStringLiteral("2 (10 pt)"),
        QStringLiteral("3 (12 pt)"), QStringLiteral("4 (14 pt)"), QStringLiteral("5 (18 pt)"),
        QStringLiteral("6 (24 pt)"), QStringLiteral("7 (36 pt)"),
    };
    return choices;
}

const QStringList &GenericChoices()
{
    // The empty first entry lets the combo offer no generic family.
    static const QStringList choices = {QString(),
                                        QStringLiteral("serif"),
                                        QStringLiteral("sans-serif"),
                                        QStringLiteral("monospace"),
                                        QStringLiteral("cursive"),
                                        QStringLiteral("fantasy")};
    return choices;
}

int SamplePointSize(int sizeIndex)
{
    // Any index outside 0..7 falls back to the first entry, 8 points.
    return sizeIndex >= 0 && sizeIndex <= 7 ? pointSizes[sizeIndex] : pointSizes[0];
}

} // namespace FontMarkup
