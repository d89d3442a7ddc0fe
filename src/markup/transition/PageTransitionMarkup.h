#pragma once
// The meta element asking the browser for an effect when the page or site is entered or left: a
// blend, or one of the reveal effects with its direction.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace PageTransitionMarkup {

struct Direction {
    QString caption;
    int transition; // the reveal effect's number
};

struct TransitionType {
    QString name;
    std::vector<Direction> directions; // empty: no choice of direction
    int transition;                    // without directions: the effect's number; -1 for the blend
};

// The types in the order the wizard lists them, "Blend" first.
const std::vector<TransitionType> &TransitionTypes();
// "Page-Enter", "Page-Exit", "Site-Enter", "Site-Exit".
const QStringList &Events();

struct TransitionOptions {
    QString event = QStringLiteral("Page-Enter");
    int duration = 2;       // seconds, 0 to 30
    int typeIndex = 0;      // into TransitionTypes()
    int directionIndex = 0; // into the type's directions; ignored without directions
};

QByteArray BuildPageTransition(const TransitionOptions &options);

} // namespace PageTransitionMarkup
