/*
 * Pure arithmetic for the scrolling credits, with no state of its own. The lines sit in a picture
 * padded by one control height above and below them. The caller keeps the offset of the visible
 * window over that picture and feeds it back to Advance each tick.
 */
#include "shell/help/MarqueeMath.h"

namespace MarqueeMath {

int LineHeight(int textHeight, int internalLeading)
{
    return textHeight + internalLeading;
}

Layout ComputeLayout(int width, int height, int bevelWidth, int lineCount, int lineHeight)
{
    const QRect bitmap(0, 0, width, lineCount * lineHeight + 2 * height);
    const QRect visible(QPoint(bevelWidth, bevelWidth),
                        QPoint(width - 2 * bevelWidth - 1, height - 2 * bevelWidth - 1));
    return {bitmap, visible};
}

int LineTop(int height, int index, int lineHeight)
{
    return height + index * lineHeight;
}

bool IsHeading(const QStringList &items, int index)
{
    return index == 0 || (index > 0 && index <= items.size() && items[index - 1].isEmpty());
}

int StartOffset(bool scrollDown, int bitmapBottom, int height)
{
    return scrollDown ? bitmapBottom - height : 0;
}

Step Advance(int offset, bool scrollDown, int height, int lineCount, int lineHeight)
{
    if (scrollDown)
        return offset > 1 ? Step{offset - 2, false} : Step{offset, true};
    // Upward example: with height 100 and 5 lines of 12, the offset grows while it is at most 158,
    // so the last step lands on 160. Lines end at 100 + 60 = 160, so the window then shows only
    // the trailing blank height.
    if (offset <= height + lineCount * lineHeight - 2)
        return {offset + 2, false};
    return {offset, true};
}

} // namespace MarqueeMath
