/*
 * Converts between the text of the table dialog's width boxes and the one signed width value:
 * ParseWidth reads the text, ShowWidth turns a value back into text, and PercentItems lists the
 * percent box's choices.
 */
#include "markup/table/designer/TableWidth.h"

#include <QStringList>

namespace TableWidth {

std::optional<int> ParseWidth(const QString &text, bool percentMode)
{
    QString number = text.trimmed();
    number.remove(QLatin1Char(' ')).remove(QLatin1Char('%'));
    if (number.isEmpty() || number.contains(QLatin1String("(Default)")))
        return 0;
    bool ok = false;
    const int value = number.toInt(&ok);
    if (!ok || value < 0)
        return std::nullopt;
    // Percent mode negates the number: "50 %" loses its blank and "%", reads as 50 and is returned
    // as -50, which ShowWidth shows again as "50 %".
    return percentMode ? -value : value;
}

WidthBox ShowWidth(int width)
{
    if (width < 0)
        return {true, QStringLiteral("%1 %").arg(-qint64(width))};
    return {false, QString::number(width)};
}

QStringList PercentItems()
{
    QStringList items{QStringLiteral("(Default)")};
    for (int percent = 10; percent <= 100; percent += 10)
        items << QStringLiteral("%1 %").arg(percent);
    return items;
}

} // namespace TableWidth
