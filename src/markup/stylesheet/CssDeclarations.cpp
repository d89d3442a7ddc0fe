/*
 * Turns the wizard's Options into a run of CSS declarations. BuildDeclarations passes one
 * Declarations accumulator through five builders in a fixed order: font, colour and background,
 * alignment text, boxes, then borders. Each builder appends "name: value;" entries behind the
 * separator, and the text becomes UTF-8 only at the end. Optional list choices go through
 * ListRuleValue and addNonEmpty, so a blank choice writes no declaration at all. RuleSelector
 * stands apart: it checks a class or tag name before that name is put in front of the
 * declarations.
 */
#include "markup/stylesheet/CssDeclarations.h"

#include "common/HtmlUtils.h"

#include <QRegularExpression>
#include <QStringList>

namespace CssWizard {

namespace {

// Accumulates declarations in call order, and each entry begins with the separator. With separator
// " " the text starts with a blank; with an empty separator the entries abut, e.g. "font-size:
// 12px;font-weight: 700;".
class Declarations
{
public:
    explicit Declarations(const QString &separator) : m_separator(separator) {}
    // The style element ends at the first "</" + "style" in it: "</" is written "<\/", which the
    // style sheet reads as the same two characters.
    void add(const QString &name, const QString &value)
    {
        // Example: separator " ", name "font-size" and value "12px" append " font-size: 12px;".
        // The replace works on a temporary QString, so the caller's value is unchanged.
        m_text += m_separator + name + ": " + QString(value).replace(QLatin1String("</"), QLatin1String("<\\/")) + ";";
    }
    // Adds the declaration only when there is a value.
    void addNonEmpty(const QString &name, const QString &value)
    {
        if (!value.isEmpty())
            add(name, value);
    }
    QString text() const { return m_text; }

private:
    QString m_separator;
    QString m_text;
};

QString withUnit(const QString &value, const QString &unit)
{
    // Empty stays empty, so addNonEmpty drops the declaration; "12" with "px" gives "12px".
    return value.isEmpty() ? QString() : value + unit;
}

QString boxValue(const BoxValue &box)
{
    // Auto ignores the spin text. Absolute leaves the switch and falls to the pixel return, so
    // spin "10" gives "10px", or "10%" under Percentage.
    switch (box.unit) {
    case BoxUnit::Auto: return QStringLiteral("auto");
    case BoxUnit::Percentage: return box.spin + "%";
    case BoxUnit::Absolute: break;
    }
    return box.spin + "px";
}

void buildFont(const Options &o, Declarations &out)
{
    QStringList families;
    // Empty font names are skipped so the list has no gaps, e.g. first "Arial", second empty and
    // generic "serif" give "Arial, serif".
    for (const QString &font : {o.firstFont, o.secondFont})
        if (!font.isEmpty())
            families << font;
    // The generic family is tested trimmed but added exactly as typed.
    if (!o.genericFont.text.trimmed().isEmpty())
        families << o.genericFont.text;
    if (!families.isEmpty())
        out.add(QStringLiteral("font-family"), families.join(QStringLiteral(", ")));

    QString size;
    // Absolute and relative sizes take the text unchanged. Pixel and percentage sizes get a unit
    // only when ListRuleValue yields text, so a blank entry writes no font-size.
    switch (o.fontSize) {
    case FontSize::Absolute: size = o.absoluteSize.text; break;
    case FontSize::Relative: size = o.relativeSize.text; break;
    case FontSize::Pixels: size = withUnit(ListRuleValue(o.pixelSize), "px"); break;
    case FontSize::Percentage: size = withUnit(ListRuleValue(o.percentSize), "%"); break;
    }
    out.addNonEmpty(QStringLiteral("font-size"), size);

    // A weight entry ("700 - Bold") gives its number; a typed weight is written whole.
    out.addNonEmpty(QStringLiteral("font-weight"), o.weight.selected ? o.weight.text.left(3) : ListRuleValue(o.weight));
    out.addNonEmpty(QStringLiteral("font-style"), ListRuleValue(o.style));
    out.addNonEmpty(QStringLiteral("text-decoration"), ListRuleValue(o.decoration));
    out.addNonEmpty(QStringLiteral("text-transform"), ListRuleValue(o.transform));
    out.addNonEmpty(QStringLiteral("font-variant"), ListRuleValue(o.variant));
}

void buildColor(const Options &o, Declarations &out)
{
    if (o.foreground)
        out.add(QStringLiteral("color"), ColorToCSSHex(*o.foreground));
    if (o.background)
        out.add(QStringLiteral("background"), ColorToCSSHex(*o.background));
    // Without an image, repeat, attachment and position are not written, even when they are set.
    if (o.image.trimmed().isEmpty())
        return;
    out.add(QStringLiteral("background-image"), "url(" + o.image + ")");
    out.addNonEmpty(QStringLiteral("background-repeat"), ListRuleValue(o.repeat));
    out.addNonEmpty(QStringLiteral("background-attachment"), ListRuleValue(o.attachment));
    // Example: Percentage with X "10" and Y "25" writes "10% 25%"; Default writes no position.
    switch (o.position) {
    case BackgroundPosition::Percentage:
        out.add(QStringLiteral("background-position"), o.percentX + "% " + o.percentY + "%");
        break;
    case BackgroundPosition::Absolute:
        out.add(QStringLiteral("background-position"), o.pixelX + "px " + o.pixelY + "px");
        break;
    case BackgroundPosition::Keyword:
        out.add(QStringLiteral("background-position"), o.keywordX + " " + o.keywordY);
        break;
    case BackgroundPosition::Default: break;
    }
}

void buildText(const Options &o, Declarations &out)
{
    // Length adds "px" and Percentage adds "%", so indent "20" gives "20px" or "20%".
    if (o.indent != TextIndent::Default)
        out.add(QStringLiteral("text-indent"), o.indentSpin + (o.indent == TextIndent::Length ? "px" : "%"));
    switch (o.lineHeight) {
    // A multiplier is written without a unit, e.g. "1.5".
    case LineHeight::Multiplier: out.add(QStringLiteral("line-height"), o.lineHeightSpin); break;
    case LineHeight::Length: out.add(QStringLiteral("line-height"), o.lineHeightSpin + "px"); break;
    case LineHeight::Percentage: out.add(QStringLiteral("line-height"), o.lineHeightSpin + "%"); break;
    case LineHeight::Default: break;
    }
    // Keyword writes the keyword ("middle" by default); Percentage writes the spin text plus "%".
    if (o.vertical)
        out.add(QStringLiteral("vertical-align"),
                o.verticalKind == VerticalAlign::Keyword ? o.verticalKeyword : o.verticalSpin + "%");
    out.addNonEmpty(QStringLiteral("text-align"), ListRuleValue(o.horizontal));
    if (o.wordSpacing)
        out.add(QStringLiteral("word-spacing"), o.wordSpin + "px");
    if (o.letterSpacing)
        out.add(QStringLiteral("letter-spacing"), o.letterSpin + "px");
    out.addNonEmpty(QStringLiteral("float"), ListRuleValue(o.floatValue));
    out.addNonEmpty(QStringLiteral("clear"), ListRuleValue(o.clear));
}

void buildBoxes(const Options &o, Declarations &out)
{
    // The names follow the order of the Options arrays (MarginBoxIndex, Side), so index 4 writes
    // width and index 5 height; only rows with on set are written.
    static const char *const marginNames[] = {"margin-left",   "margin-right", "margin-top",
                                              "margin-bottom", "width",        "height"};
    for (size_t i = 0; i < o.margins.size(); ++i)
        if (o.margins[i].on)
            out.add(QLatin1String(marginNames[i]), boxValue(o.margins[i]));
    static const char *const paddingNames[] = {"padding-left", "padding-right", "padding-top", "padding-bottom"};
    for (size_t i = 0; i < o.padding.size(); ++i)
        if (o.padding[i].on)
            out.add(QLatin1String(paddingNames[i]), boxValue(o.padding[i]));
}

void buildBorders(const Options &o, Declarations &out)
{
    static const char *const names[] = {"border-left", "border-right", "border-top", "border-bottom"};
    for (size_t i = 0; i < o.borders.size(); ++i) {
        const BorderSide &side = o.borders[i];
        if (!side.on)
            continue;
        // Fixed writes the keyword and ignores the spin. Example: Absolute with spin "2" and style
        // "solid" starts "2px solid", and the colour's hex follows when one is chosen.
        QString value = side.width == BorderWidth::Fixed        ? side.widthKeyword
                        : side.width == BorderWidth::Percentage ? side.spin + "%"
                                                                : side.spin + "px";
        // A side without a chosen style still gets the blank.
        if (side.style != QLatin1String("none"))
            value += " " + side.style;
        if (side.color)
            value += " " + ColorToCSSHex(*side.color);
        out.add(QLatin1String(names[i]), value);
    }
}

} // namespace

QString ListRuleValue(const ListValue &list)
{
    // A chosen entry is returned even when it is empty. Typed text must hold a non-blank
    // character, and it is returned untrimmed.
    if (list.selected || !list.text.trimmed().isEmpty())
        return list.text;
    return {};
}

QString ColorToCSSHex(const QColor &color)
{
    return QString::fromLatin1(HTMLUtils::ColorToHTMLColor(color));
}

QByteArray BuildDeclarations(const Options &options, const QString &separator)
{
    Declarations out(separator);
    buildFont(options, out);
    buildColor(options, out);
    buildText(options, out);
    buildBoxes(options, out);
    buildBorders(options, out);
    // The builder order above fixes the order of the declarations in the output.
    return out.text().toUtf8();
}

QString RuleSelector(SelectorKind kind, const QString &name)
{
    // A class name is a style sheet identifier (letters, digits, hyphens, underscores and any
    // character beyond ASCII, not starting with a digit); a tag name is letters, digits and
    // hyphens after a letter.
    static const QRegularExpression className(
        QStringLiteral("^(-?[A-Za-z_\\x{80}-\\x{FFFF}]|--)[A-Za-z0-9_\\x{80}-\\x{FFFF}-]*$"));
    static const QRegularExpression tagName(QStringLiteral("^[A-Za-z][A-Za-z0-9-]*$"));
    // Example: class " note " becomes ".note" and tag "H1" becomes "h1", while class "2col" and
    // tag "h 1" give an empty selector.
    const QString trimmed = name.trimmed();
    if (kind == SelectorKind::Class)
        return className.match(trimmed).hasMatch() ? QLatin1Char('.') + trimmed : QString();
    return tagName.match(trimmed).hasMatch() ? trimmed.toLower() : QString();
}

} // namespace CssWizard
