#pragma once
// A small settings object with one property of every kind a class table stores, for the tests and the
// fuzz target of component streams.
#include "common/Tpf0ClassTable.h"

namespace Tpf0Sample {

enum class Shape { Round, Square, Star };

struct Sample {
    QString Browser;
    QByteArray Raw = "raw";
    qint32 Colour = 236;
    bool Warn = true;
    qint32 Size = -1;
    double Ratio = 0.5;
    Shape Form = Shape::Square;
    QStringList Parts;
    bool operator==(const Sample &) const = default;
};

inline const Tpf0::ClassTable<Sample> &sampleTable()
{
    static const auto table = Tpf0::ClassTable<Sample>("TSample")
                                  .text("Browser", &Sample::Browser)
                                  .bytes("Raw", &Sample::Raw)
                                  .color("Colour", &Sample::Colour)
                                  .boolean("Warn", &Sample::Warn)
                                  .integer("Size", &Sample::Size)
                                  .floating("Ratio", &Sample::Ratio)
                                  .enumeration("Form", {"shRound", "shSquare", "shStar"}, &Sample::Form)
                                  .textList("Parts.Strings", &Sample::Parts);
    return table;
}

} // namespace Tpf0Sample
