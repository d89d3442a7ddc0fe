/*
 * Parses tips.dat into lines and moves an index through them with wrap-around, skipping blank
 * lines only when a tip is shown. Every parse or load result holds at least one non-blank line, so
 * the dialog always has a text.
 */
#include "shell/help/TipRules.h"

#include "common/GeneralUtils.h"

#include <algorithm>

namespace TipRules {

const QString MissingTipsText = QStringLiteral("Tips.dat file missing!");

QStringList ParseTips(const QByteArray &bytes)
{
    QStringList tips = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (QString &tip : tips)
        if (tip.endsWith(QLatin1Char('\r')))
            tip.chop(1);
    // Text "a\nb\n" splits to a, b and an empty third part. Only that trailing part is dropped, so
    // blank lines inside the file stay and indices match file lines.
    if (!tips.isEmpty() && tips.constLast().isEmpty() && bytes.endsWith('\n'))
        tips.removeLast();
    if (std::all_of(tips.cbegin(), tips.cend(), IsBlankTip))
        return {MissingTipsText};
    return tips;
}

QStringList LoadTips(const QString &path)
{
    QByteArray bytes;
    if (!GeneralUtils::ReadFileText(path, bytes))
        return {MissingTipsText};
    return ParseTips(bytes);
}

bool IsBlankTip(const QString &tip)
{
    return tip.trimmed().isEmpty();
}

int StartIndex(int storedIndex, int count)
{
    return storedIndex >= 0 && storedIndex < count ? storedIndex : 0;
}

int Step(int index, int direction, int count)
{
    if (count <= 0)
        return 0;
    const int next = index + direction;
    if (next >= count)
        return 0;
    if (next < 0)
        return count - 1;
    return next;
}

int ShownIndex(const QStringList &tips, int index, int direction)
{
    const int count = int(tips.size());
    // The try count limits the walk to one full lap, so a list with no non-blank line cannot loop
    // forever.
    for (int tries = 0; tries < count && IsBlankTip(tips[index]); ++tries)
        index = Step(index, direction, count);
    return index;
}

} // namespace TipRules
