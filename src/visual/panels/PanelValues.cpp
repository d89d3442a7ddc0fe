/*
 * Turns the texts the property panels show and write into values and back: colour texts to QColor
 * and to upper-case hex, typed keys to the digits a number field keeps, length attributes to a
 * number and unit, one property out of an inline style, and an element's tag and input type to its
 * panel's class name. NumberKeyFilter applies NumberKeys to every edit of a field, so the field's
 * text never holds other characters. The only state is the constant choice lists and the
 * function-local regular expressions, which are built once on first use.
 */
#include "visual/panels/PanelValues.h"

#include <QRegularExpression>

namespace PanelValues {

// Captions are what a list shows and values are what it writes; each list starts with an item
// whose value is empty.
const QList<PanelChoice> ImageAlignments = {
    {QStringLiteral("Browser Default"), QString()},
    {QStringLiteral("Baseline"), QStringLiteral("baseline")},
    {QStringLiteral("Top"), QStringLiteral("top")},
    {QStringLiteral("Middle"), QStringLiteral("middle")},
    {QStringLiteral("Bottom"), QStringLiteral("bottom")},
    {QStringLiteral("Text Top"), QStringLiteral("texttop")},
    {QStringLiteral("Absolute Middle"), QStringLiteral("absmiddle")},
    {QStringLiteral("Absolute Bottom"), QStringLiteral("absbottom")},
    {QStringLiteral("Left"), QStringLiteral("left")},
    {QStringLiteral("Right"), QStringLiteral("right")},
};

const QList<PanelChoice> HorizontalAlignments = {
    {QStringLiteral("Default"), QString()},
    {QStringLiteral("Left"), QStringLiteral("left")},
    {QStringLiteral("Center"), QStringLiteral("center")},
    {QStringLiteral("Right"), QStringLiteral("right")},
};

const QList<PanelChoice> FormMethods = {
    {QStringLiteral("Default"), QString()},
    {QStringLiteral("GET"), QStringLiteral("GET")},
    {QStringLiteral("POST"), QStringLiteral("POST")},
};

QColor HtmlColorToColor(const QString &text)
{
    const QString colour = text.trimmed();
    if (colour.isEmpty())
        return {};
    // A hex text must have exactly three or six digits after the "#": " #abc " passes once
    // trimmed, while "#abcd" or "#12345g" give an invalid colour without ever reaching QColor.
    if (colour.startsWith(QLatin1Char('#'))) {
        static const QRegularExpression hex(QStringLiteral("^#([0-9A-Fa-f]{3}|[0-9A-Fa-f]{6})$"));
        return hex.match(colour).hasMatch() ? QColor::fromString(colour) : QColor();
    }
    static const QRegularExpression name(QStringLiteral("^[A-Za-z]+$"));
    // Only letters go on to QColor's name lookup, lower-cased first, so "Navy" finds navy;
    // "transparent" is refused here because QColor would accept it as a valid, fully transparent
    // colour.
    if (!name.match(colour).hasMatch() || colour.compare(QLatin1String("transparent"), Qt::CaseInsensitive) == 0)
        return {};
    return QColor::fromString(colour.toLower());
}

QString ColorToHtmlColor(const QColor &color)
{
    if (!color.isValid())
        return {};
    // Each channel becomes two hex digits padded with zeros, and the whole text is then
    // upper-cased; alpha is dropped. QColor(255, 0, 10) gives "#FF000A".
    return QStringLiteral("#%1%2%3")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QColor PresetColor(const QString &text)
{
    const QColor colour = HtmlColorToColor(text);
    return colour.isValid() ? colour : QColor(Qt::black);
}

QString NumberKeys(const QString &text, bool decimals)
{
    QString kept;
    // Every point is kept, not just the first one, so "1.2.3" stays as typed when decimals are on.
    for (const QChar c : text)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (decimals && c == QLatin1Char('.')))
            kept += c;
    return kept;
}

Length SplitLength(const QString &text)
{
    Length length;
    length.number = text;
    // "50%" gives number "50" with percent set; "120px" gives "120" with pixels set; "120" sets
    // neither flag. The number left over is not checked to be numeric.
    length.percent = length.number.contains(QLatin1Char('%'));
    length.number.remove(QLatin1Char('%'));
    if (length.number.contains(QLatin1String("px"))) {
        length.pixels = true;
        length.number.remove(QLatin1String("px"));
    }
    return length;
}

QString InlineStyleValue(const QString &style, const QString &property)
{
    // Declarations are taken in order, and the first whose name matches wins; colon > 0 skips a
    // declaration with no name before its colon. Only the first colon splits, so a value that
    // holds a colon is kept whole. In "width: 50px; color: red", "COLOR" gives "red".
    for (const QString &declaration : style.split(QLatin1Char(';'))) {
        const int colon = declaration.indexOf(QLatin1Char(':'));
        if (colon > 0 && declaration.left(colon).trimmed().compare(property, Qt::CaseInsensitive) == 0)
            return declaration.mid(colon + 1).trimmed();
    }
    return {};
}

QString PanelClassFor(const QString &tagName, const QString &inputType)
{
    const QString tag = tagName.toLower();
    // An input's panel depends on its type alone; an empty type, or any type not listed here,
    // gives no panel.
    if (tag == QLatin1String("input")) {
        const QString type = inputType.toLower();
        if (type == QLatin1String("hidden"))
            return QStringLiteral("TDHTMLPropHidden");
        if (type == QLatin1String("submit") || type == QLatin1String("reset") || type == QLatin1String("button"))
            return QStringLiteral("TDHTMLPropButton");
        if (type == QLatin1String("checkbox") || type == QLatin1String("radio"))
            return QStringLiteral("TDHTMLPropCheckbox");
        if (type == QLatin1String("file"))
            return QStringLiteral("TDHTMLPropFile");
        if (type == QLatin1String("text") || type == QLatin1String("password"))
            return QStringLiteral("TDHTMLPropEdit");
        return {};
    }
    // Both cell tags share one panel; the list is searched in order, and a tag not in it gives no
    // panel.
    static const QList<QPair<QString, QString>> classes = {
        {QStringLiteral("a"), QStringLiteral("TDHTMLPropLink")},
        {QStringLiteral("comment"), QStringLiteral("TDHTMLPropComment")},
        {QStringLiteral("img"), QStringLiteral("TDHTMLPropImage")},
        {QStringLiteral("hr"), QStringLiteral("TDHTMLPropRule")},
        {QStringLiteral("form"), QStringLiteral("TDHTMLPropForm")},
        {QStringLiteral("textarea"), QStringLiteral("TDHTMLPropTextArea")},
        {QStringLiteral("table"), QStringLiteral("TDHTMLPropTable")},
        {QStringLiteral("td"), QStringLiteral("TDHTMLPropCell")},
        {QStringLiteral("th"), QStringLiteral("TDHTMLPropCell")},
    };
    for (const auto &[name, panel] : classes)
        if (name == tag)
            return panel;
    return {};
}

} // namespace PanelValues

QValidator::State NumberKeyFilter::validate(QString &input, int &position) const
{
    const QString kept = PanelValues::NumberKeys(input, m_decimals);
    // The text is rewritten only when a key was dropped. The cursor then moves left by the number
    // of dropped characters and is held inside the new text.
    if (kept.size() != input.size()) {
        position -= int(input.size() - kept.size());
        position = qBound(0, position, int(kept.size()));
        input = kept;
    }
    // Always Acceptable, since the input now holds only kept keys; an empty field is accepted too.
    return Acceptable;
}
