#pragma once
// The plain values behind the property panels: colour texts, number keys, lengths with their
// unit, inline style values, the choice lists several panels share, and which panel an element
// gets. Nothing here touches a widget or the page.
#include <QColor>
#include <QList>
#include <QString>
#include <QValidator>

struct PanelChoice {
    QString caption;
    QString value; // what the item writes; empty writes an empty value
};

namespace PanelValues {

extern const QList<PanelChoice> ImageAlignments;      // "Browser Default", "Baseline", ... "Right"
extern const QList<PanelChoice> HorizontalAlignments; // "Default", "Left", "Center", "Right"
extern const QList<PanelChoice> FormMethods;          // "Default", "GET", "POST"

// A colour as HTML writes it: a name ("red", "Navy"), "#RGB" or "#RRGGBB" (either letter case),
// surrounding spaces ignored. Empty text, and text that is no colour, give an invalid colour.
QColor HtmlColorToColor(const QString &text);
// "#RRGGBB" in upper-case digits; empty for an invalid colour.
QString ColorToHtmlColor(const QColor &color);
// The colour a colour dialog starts from for an attribute's text: the colour it names, else black.
QColor PresetColor(const QString &text);

// The keys a number field keeps: digits, and with Decimals the point. The point is the decimal
// mark whatever the locale, as HTML writes numbers. Enter and every other character are dropped.
QString NumberKeys(const QString &text, bool decimals);

// A length attribute split into its number and unit: Percent when the text holds "%" (every "%"
// removed); Pixels when what is left holds "px" (every "px" removed).
struct Length {
    QString number;
    bool percent = false;
    bool pixels = false;
};
Length SplitLength(const QString &text);

// One property of an inline style text ("width: 50px; color: red"), without regard to the
// property's letter case; empty when the style does not set it.
QString InlineStyleValue(const QString &style, const QString &property);

// The class name of the panel for an element (tag name in any case, the type attribute of an
// input); empty when the element has no panel.
QString PanelClassFor(const QString &tagName, const QString &inputType);

} // namespace PanelValues

// The key filter of the number fields: whatever is typed or pasted keeps only NumberKeys.
class NumberKeyFilter : public QValidator
{
public:
    NumberKeyFilter(bool decimals, QObject *parent) : QValidator(parent), m_decimals(decimals) {}
    State validate(QString &input, int &position) const override;

private:
    bool m_decimals;
};
