#pragma once
// The declarations of the style sheet wizard: its choices in, a run of "name: value;" out, each
// declaration preceded by the separator. No selector and no braces.
#include <QByteArray>
#include <QColor>
#include <QString>

#include <array>
#include <optional>

namespace CssWizard {

// An editable list: its text, and whether that text is one of the list's entries (chosen rather
// than typed).
struct ListValue {
    QString text;
    bool selected = false;
};
// The list rule: a chosen entry as it is; a typed text as it is, but only when it is not blank;
// otherwise empty (no declaration).
QString ListRuleValue(const ListValue &list);

enum class FontSize { Absolute, Relative, Pixels, Percentage };
enum class BackgroundPosition { Percentage, Absolute, Keyword, Default };
enum class TextIndent { Length, Percentage, Default };
enum class LineHeight { Length, Percentage, Multiplier, Default };
enum class VerticalAlign { Keyword, Percentage };
enum class BoxUnit { Absolute, Percentage, Auto };
enum class BorderWidth { Absolute, Percentage, Fixed };

// A margin, width, height or padding box. Spin texts are written as typed.
struct BoxValue {
    bool on = false;
    BoxUnit unit = BoxUnit::Absolute;
    QString spin = QStringLiteral("0");
};

struct BorderSide {
    bool on = false;
    BorderWidth width = BorderWidth::Absolute;
    QString spin = QStringLiteral("0");
    QString widthKeyword;        // "none", "thin", "medium", "thick" (Fixed)
    QString style;               // empty while no style is chosen
    std::optional<QColor> color; // none while the button reads "None"
};

enum Side { Left, Right, Top, Bottom };
enum MarginBoxIndex { MarginLeft, MarginRight, MarginTop, MarginBottom, Width, Height };

// The wizard's state; the defaults are the form's state when it opens.
struct Options {
    // Font.
    QString firstFont, secondFont; // empty: the empty top entry
    ListValue genericFont;
    FontSize fontSize = FontSize::Absolute;
    ListValue absoluteSize, relativeSize, pixelSize, percentSize;
    ListValue weight, style, decoration, transform, variant;
    // Colour and background.
    std::optional<QColor> foreground, background;
    QString image;
    ListValue repeat, attachment;
    BackgroundPosition position = BackgroundPosition::Default;
    QString percentX = QStringLiteral("0"), percentY = QStringLiteral("0");
    QString pixelX = QStringLiteral("0"), pixelY = QStringLiteral("0");
    QString keywordX = QStringLiteral("center"), keywordY = QStringLiteral("center");
    // Alignment.
    TextIndent indent = TextIndent::Default;
    QString indentSpin = QStringLiteral("0");
    LineHeight lineHeight = LineHeight::Default;
    QString lineHeightSpin = QStringLiteral("0");
    bool vertical = false;
    VerticalAlign verticalKind = VerticalAlign::Keyword;
    QString verticalKeyword = QStringLiteral("middle");
    QString verticalSpin = QStringLiteral("0");
    ListValue horizontal;
    bool wordSpacing = false;
    QString wordSpin = QStringLiteral("0");
    bool letterSpacing = false;
    QString letterSpin = QStringLiteral("0");
    ListValue floatValue, clear;
    // Margins (left, right, top, bottom, width, height), padding and borders (left, right, top,
    // bottom).
    std::array<BoxValue, 6> margins;
    std::array<BoxValue, 4> padding;
    std::array<BorderSide, 4> borders;
};

// The declarations of the six tabs in their order: font, colour and background, alignment,
// margins, padding, border. UTF-8.
QByteArray BuildDeclarations(const Options &options, const QString &separator);

enum class SelectorKind { Class, Tag };
// The selector of a rule for the class or the tag of that name (blanks around it dropped): "." and
// the class name, or the tag name in lower case; empty when the name cannot stand in a selector.
QString RuleSelector(SelectorKind kind, const QString &name);

// "#RRGGBB", upper-case hexadecimal digits.
QString ColorToCSSHex(const QColor &color);

} // namespace CssWizard
