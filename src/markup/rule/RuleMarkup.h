#pragma once
// The horizontal rule of the rule dialog, and where its preview panel goes. Typed texts are escaped
// as attribute values.
#include <QByteArray>
#include <QColor>
#include <QRect>
#include <QStringList>

#include <optional>

namespace RuleMarkup {

// "(Default)" in the alignment, width and thickness boxes stands for no attribute.
extern const QString DefaultChoice;
const QStringList &AlignChoices();
const QStringList &WidthChoices();     // "(Default)", "10%" ... "100%"
const QStringList &ThicknessChoices(); // "(Default)", "1" ... "10"

struct RuleOptions {
    QString align;               // the alignment box's text
    bool pixels = false;         // pixel mode (else percent mode)
    QString percentWidth;        // the percent box's text
    QString pixelWidth;          // the pixel box's text
    QString thickness;           // the thickness box's text
    bool noShade = false;        // shading None
    std::optional<QColor> color; // set when "Include Color" is ticked
};
QByteArray BuildRuleTag(const RuleOptions &options);

// The preview panel inside a group GroupWidth wide. The indexes are those of the chosen items (-1
// for none or for a typed value); Current is the panel's present geometry.
struct SampleChoices {
    int alignIndex = 0;
    bool pixels = false;
    int widthIndex = 0;
    QString pixelWidth;
    int thicknessIndex = 0;
};
QRect RuleSampleGeometry(const SampleChoices &choices, int groupWidth, const QRect &current);

} // namespace RuleMarkup
