/*
 * Holds the fixed catalogue of transition effects and turns the wizard's choices into one meta
 * element. TransitionTypes and Events are built once as function-local statics and handed out by
 * reference. BuildPageTransition looks up the chosen type by typeIndex and, for a type with
 * directions, the direction by directionIndex.
 */
#include "markup/transition/PageTransitionMarkup.h"

namespace PageTransitionMarkup {

const std::vector<TransitionType> &TransitionTypes()
{
    // A type with directions takes its effect number from the chosen Direction, so its own
    // transition field is 0 and unused; Blend is the only entry with -1.
    static const std::vector<TransitionType> types = {
        {QStringLiteral("Blend"), {}, -1},
        {QStringLiteral("Blinds"), {{QStringLiteral("Vertical"), 8}, {QStringLiteral("Horizontal"), 9}}, 0},
        {QStringLiteral("Box"), {{QStringLiteral("In"), 0}, {QStringLiteral("Out"), 1}}, 0},
        {QStringLiteral("Circle"), {{QStringLiteral("In"), 2}, {QStringLiteral("Out"), 3}}, 0},
        {QStringLiteral("Checkerboard"), {{QStringLiteral("Across"), 10}, {QStringLiteral("Down"), 11}}, 0},
        {QStringLiteral("Split"),
         {{QStringLiteral("Vertical In"), 13},
          {QStringLiteral("Vertical Out"), 14},
          {QStringLiteral("Horizontal In"), 15},
          {QStringLiteral("Horizontal Out"), 16}},
         0},
        {QStringLiteral("Strips"),
         {{QStringLiteral("Left Down"), 17},
          {QStringLiteral("Left Up"), 18},
          {QStringLiteral("Right Down"), 19},
          {QStringLiteral("Right Up"), 20}},
         0},
        {QStringLiteral("Random Disolve"), {}, 12},
        {QStringLiteral("Random bars"), {{QStringLiteral("Vertical"), 22}, {QStringLiteral("Horizontal"), 21}}, 0},
        {QStringLiteral("Random"), {}, 23},
        {QStringLiteral("Wipe"),
         {{QStringLiteral("Up"), 4},
          {QStringLiteral("Down"), 5},
          {QStringLiteral("Left"), 7},
          {QStringLiteral("Right"), 6}},
         0},
    };
    return types;
}

const QStringList &Events()
{
    static const QStringList events = {QStringLiteral("Page-Enter"), QStringLiteral("Page-Exit"),
                                       QStringLiteral("Site-Enter"), QStringLiteral("Site-Exit")};
    return events;
}

QByteArray BuildPageTransition(const TransitionOptions &options)
{
    const TransitionType &type = TransitionTypes().at(options.typeIndex);
    const QByteArray open = "<meta http-equiv=\"" + options.event.toUtf8() + "\" content=\"";
    const QByteArray duration = QByteArray::number(options.duration);
    // Only Blend has -1 and no directions, so it alone gives a blendTrans value instead of
    // revealTrans.
    if (type.transition < 0 && type.directions.empty())
        return open + "blendTrans(Duration=" + duration + ")\">";
    // Example: Box with direction 1 (Out), duration 2 and Page-Enter gives <meta
    // http-equiv="Page-Enter" content="revealTrans(Duration=2,Transition=1)">; at() throws for an
    // index past the table or past the type's directions.
    const int number = type.directions.empty() ? type.transition
                                               : type.directions.at(options.directionIndex).transition;
    return open + "revealTrans(Duration=" + duration + ",Transition=" + QByteArray::number(number) + ")\">";
}

} // namespace PageTransitionMarkup
