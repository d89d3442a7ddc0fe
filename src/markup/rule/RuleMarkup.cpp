/*
 * Holds the rule dialog's choice lists and two functions that work only from their arguments.
 * BuildRuleTag writes an attribute only for a chosen value and escapes typed texts.
 * RuleSampleGeometry turns item indexes into the preview panel's rectangle, relying on each list's
 * first item being "(Default)".
 */
#include "markup/rule/RuleMarkup.h"

#include "common/HtmlEntities.h"
#include "common/HtmlUtils.h"

namespace RuleMarkup {

const QString DefaultChoice = QStringLiteral("(Default)");

namespace {

// Both an empty text and "(Default)" mean the attribute is left out.
bool chosen(const QString &text)
{
    return !text.isEmpty() && text != DefaultChoice;
}

// numberedChoices(10, 100, 10, "%") gives "(Default)", "10%" ... "100%", eleven items. Item n of
// the width list therefore means n*10 percent.
QStringList numberedChoices(int from, int to, int step, const QString &suffix)
{
    QStringList choices = {DefaultChoice};
    for (int n = from; n <= to; n += step)
        choices << QString::number(n) + suffix;
    return choices;
}

} // namespace

const QStringList &AlignChoices()
{
    static const QStringList choices = {DefaultChoice, QStringLiteral("Left"), QStringLiteral("Center"),
                                        QStringLiteral("Right")};
    return choices;
}

const QStringList &WidthChoices()
{
    static const QStringList choices = numberedChoices(10, 100, 10, QStringLiteral("%"));
    return choices;
}

const QStringList &ThicknessChoices()
{
    static const QStringList choices = numberedChoices(1, 10, 1, QString());
    return choices;
}

QByteArray BuildRuleTag(const RuleOptions &options)
{
    QByteArray tag = "<hr";
    if (chosen(options.align))
        tag += " align=\"" + HtmlEntities::encodeAttribute(options.align.toLower().toUtf8()) + '"';
    // In pixel mode the width is always written, holding the trimmed text whatever it is. In
    // percent mode it is written only for a chosen value.
    if (options.pixels)
        tag += " width=\"" + HtmlEntities::encodeAttribute(options.pixelWidth.trimmed().toUtf8()) + '"';
    else if (chosen(options.percentWidth))
        tag += " width=\"" + HtmlEntities::encodeAttribute(options.percentWidth.trimmed().toUtf8()) + '"';
    if (chosen(options.thickness))
        tag += " size=\"" + HtmlEntities::encodeAttribute(options.thickness.toUtf8()) + '"';
    if (options.noShade)
        tag += " noshade";
    if (options.color)
        tag += " color=\"" + HTMLUtils::ColorToHTMLColor(*options.color) + '"';
    // For example, Center, 50%, thickness 3, shading None and no colour give <hr align="center"
    // width="50%" size="3" noshade>.
    return tag + '>';
}

QRect RuleSampleGeometry(const SampleChoices &choices, int groupWidth, const QRect &current)
{
    QRect sample = current;
    if (choices.pixels) {
        bool whole = false;
        const int width = choices.pixelWidth.trimmed().toInt(&whole);
        if (whole)
            sample.setWidth(width);
    } else {
        // Width indexes 1..10 mean 10..100 percent, and 0 or -1 mean 100. groupWidth/100 is
        // integer division first, so a 395-wide group at 50% gives 50*3 = 150.
        const int percent = choices.widthIndex >= 1 ? choices.widthIndex * 10 : 100;
        sample.setWidth(percent * (groupWidth / 100));
    }
    // The thickness index equals the item's number, so index 3 gives height 3. Indexes -1, 0 and 1
    // all give height 2.
    sample.setHeight(choices.thicknessIndex >= 2 ? choices.thicknessIndex : 2);
    // Index 2 (Center) centres the panel, and 3 (Right) leaves 10 px on the right. Every other
    // index, Left and Default included, starts at x 10. In a 400-wide group, a 200-wide panel goes
    // to x 100 when centred and x 190 on the right.
    switch (choices.alignIndex) {
    case 2: sample.moveLeft((groupWidth - sample.width()) / 2); break;
    case 3: sample.moveLeft(groupWidth - sample.width() - 10); break;
    default: sample.moveLeft(10);
    }
    return sample;
}

} // namespace RuleMarkup
