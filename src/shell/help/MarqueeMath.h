#pragma once
// The arithmetic of the scrolling credits: where each line sits in the off-screen picture and how
// the visible window moves over it, two pixels a step.
#include <QRect>
#include <QStringList>

namespace MarqueeMath {

// Height of one line: the font's text height plus its internal leading.
int LineHeight(int textHeight, int internalLeading);

struct Layout {
    QRect bitmap;  // all lines with one empty control height above and below
    QRect visible; // the control inside its bevel
};
Layout ComputeLayout(int width, int height, int bevelWidth, int lineCount, int lineHeight);

// Top of line i in the picture: below one empty control height.
int LineTop(int height, int index, int lineHeight);
// Line 0 and every line after an empty line are headings.
bool IsHeading(const QStringList &items, int index);

// The offset a run starts at: 0 upward, the picture's bottom less one control height downward.
int StartOffset(bool scrollDown, int bitmapBottom, int height);

struct Step {
    int offset;
    bool atEnd; // the lines have gone by; the offset is unchanged
};
// One 50 ms step: 2 pixels up while the offset is at most height + lines x line height - 2, or
// 2 pixels down while it is above 1.
Step Advance(int offset, bool scrollDown, int height, int lineCount, int lineHeight);

} // namespace MarqueeMath
