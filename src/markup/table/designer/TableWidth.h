#pragma once
// A designed table's width as one number: positive = pixels, negative = percent, 0 = no width; and
// how the table properties dialog reads it from and shows it in its two width boxes.
#include <QString>
#include <QStringList>

#include <optional>

namespace TableWidth {

inline constexpr const char *InvalidWidthMessage = "Width must be a valid number.";

// The width value from the text of the box in use: blanks and "%" do not count, an empty box or
// "(Default)" is 0. Nothing when the rest is not a whole number or is negative (a negative width
// would read back as a percentage).
std::optional<int> ParseWidth(const QString &text, bool percentMode);

// How a width value shows in the dialog: percent mode with "n %" for a negative value, else pixel
// mode with the number. A percentage that is not one of the listed steps still shows, as the
// editable box's text.
struct WidthBox {
    bool percentMode;
    QString text;
};
WidthBox ShowWidth(int width);

// The listed choices of the percent box: "(Default)", then "10 %" to "100 %".
QStringList PercentItems();

} // namespace TableWidth
