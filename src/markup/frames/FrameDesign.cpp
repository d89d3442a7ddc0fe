/*
 * Holds the frame designer's model. A fixed table gives each of the eight layouts the placement
 * and starting percent sizes of frames 1 to 4, and ApplyLayout copies one row of that table into
 * the frame records. BalanceHeights and BalanceWidths give the selected frame its new size, then
 * step the other frames of its column or row by ten until the sizes add up to 100 again. For
 * heights they use a table of partner frames for each layout. previewRect turns the current sizes
 * into pixel rectangles, and sizeChoices tells the dialog which size lists the selected frame may
 * use.
 */
#include "markup/frames/FrameDesign.h"

#include <algorithm>
#include <optional>

namespace FrameDesigner {

namespace {

// A frame's entry in the layout table; the default values mark a frame that the layout leaves out.
struct PlacedFrame {
    Placement placement = Placement::Unused;
    int width = 0;
    int height = 0;
};

struct LayoutDefinition {
    std::array<PlacedFrame, FrameCount> frames;
    // The frame that ApplyLayout selects. Every entry names a frame its layout places, because
    // SelectFrame ignores a frame that is not visible.
    int selectedAfter;
};

// The entry written for each frame a layout does not use.
constexpr PlacedFrame unused{};

// Frames 1 to 4 of each layout, as placement, width x height in percent.
constexpr LayoutDefinition layouts[LayoutCount] = {
    {{{{Placement::Top, 100, 10}, {Placement::Left, 10, 80}, {Placement::Fills, 90, 80}, {Placement::Bottom, 100, 10}}},
     1},
    {{{{Placement::Top, 100, 10}, {Placement::Left, 10, 90}, {Placement::Fills, 90, 90}, unused}}, 1},
    {{{{Placement::Top, 50, 50}, unused, unused, {Placement::Fills, 50, 50}}}, 1},
    {{{{Placement::Top, 100, 10}, unused, unused, {Placement::Fills, 100, 90}}}, 1},
    {{{{Placement::Fills, 100, 90}, unused, unused, {Placement::Bottom, 100, 10}}}, 1},
    {{{unused, {Placement::Left, 50, 50}, {Placement::Fills, 50, 50}, unused}}, 2},
    {{{unused, {Placement::Left, 10, 100}, {Placement::Fills, 90, 100}, unused}}, 2},
    {{{unused, {Placement::Left, 90, 100}, {Placement::Fills, 10, 100}, unused}}, 2},
};

// The frames that give way when the selected frame's height changes: the first partner moves
// first, the second only when the first is at its limit; the mirror is the frame beside the
// changed one in the same row, which keeps the row's height.
struct HeightPartners {
    int first;
    int second; // 0 for none
    int mirror;
    // How far the first partner may grow before the second partner grows instead. It matches the
    // height list's largest item for the layout.
    int upperBound;
};

// There are no partners for layouts 5 to 7 or for a frame the layout leaves out. BalanceHeights
// then returns early and does not even set the selected frame's height.
std::optional<HeightPartners> heightPartners(int layout, int selected)
{
    if (layout == 0) {
        switch (selected) {
        // Example for the Top frame set to 30 in the default sizes: Left 80 shrinks to 70 and then
        // 60. Right follows Left each round, so the heights read 30, 60, 60 and 10.
        case TopFrame: return HeightPartners{LeftFrame, BottomFrame, RightFrame, 80};
        // Example for Left set to 60 in the default sizes: the sum is 20 short, so Bottom grows
        // from 10 to 30. Right copies 60, and Top stays 10.
        case LeftFrame: return HeightPartners{BottomFrame, TopFrame, RightFrame, 80};
        case RightFrame: return HeightPartners{BottomFrame, TopFrame, LeftFrame, 80};
        case BottomFrame: return HeightPartners{LeftFrame, TopFrame, RightFrame, 80};
        }
    } else if (layout == 1) {
        switch (selected) {
        case TopFrame: return HeightPartners{LeftFrame, 0, RightFrame, 90};
        case LeftFrame: return HeightPartners{TopFrame, 0, RightFrame, 90};
        case RightFrame: return HeightPartners{TopFrame, 0, LeftFrame, 90};
        }
    } else if (layout >= 2 && layout <= 4) {
        switch (selected) {
        // In the layouts with one frame above the other, the other frame is both partner and
        // mirror, so it simply takes 100 minus the new height.
        case TopFrame: return HeightPartners{BottomFrame, 0, BottomFrame, 90};
        case BottomFrame: return HeightPartners{TopFrame, 0, TopFrame, 90};
        }
    }
    return std::nullopt;
}

// Top and bottom frames span the whole width, so a height change reshapes their column and not a
// row.
bool isColumnEnd(int frame)
{
    return frame == TopFrame || frame == BottomFrame;
}

} // namespace

const QStringList &FrameStyleNames()
{
    static const QStringList names = {
        QStringLiteral("Standard Four Frame"),  QStringLiteral("Standard Three Frame"),
        QStringLiteral("Top/Bottom Two Frame"), QStringLiteral("Header Two Frame"),
        QStringLiteral("Footer Two Frame"),     QStringLiteral("Left/Right Two Frame"),
        QStringLiteral("Left Two Frame"),       QStringLiteral("Right Two Frame"),
    };
    return names;
}

QStringList PercentItems(int upTo)
{
    QStringList items;
    // PercentItems(90) gives nine items, "10 %" to "90 %". A bound below 10 gives an empty list.
    for (int percent = 10; percent <= upTo; percent += 10)
        items << PercentItem(percent);
    return items;
}

QString PercentItem(int percent)
{
    return QString::number(percent) + QStringLiteral(" %");
}

int PercentOfItem(const QString &item)
{
    bool ok = false;
    const int percent = item.section(QLatin1Char(' '), 0, 0).toInt(&ok);
    // "30 %" gives 30. "0 %", "150 %" and "abc" each give -1.
    return ok && percent > 0 && percent <= 100 ? percent : -1;
}

void FrameDesign::ApplyLayout(int index)
{
    if (index < 0 || index >= LayoutCount)
        return;
    m_layout = index;
    const LayoutDefinition &definition = layouts[index];
    for (int i = 0; i < FrameCount; ++i) {
        const PlacedFrame &placed = definition.frames[i];
        // Every record is reset, so names, sources and other attributes typed for the old layout
        // are lost. Frames the layout leaves out stay invisible.
        m_frames[i] = TFrameInfo{};
        m_placement[i] = placed.placement;
        if (placed.placement == Placement::Unused)
            continue;
        m_frames[i].width = placed.width;
        m_frames[i].height = placed.height;
        m_frames[i].visible = true;
    }
    SelectFrame(definition.selectedAfter);
}

void FrameDesign::SelectFrame(int frame)
{
    // An out-of-range or hidden frame leaves the previous selection in place.
    if (frame < TopFrame || frame > BottomFrame || !m_frames[frame - 1].visible)
        return;
    m_selected = frame;
}

SizeChoices FrameDesign::sizeChoices() const
{
    SizeChoices choices;
    // A top or bottom frame offers only its height, up to 80 in the four-frame layout and 90
    // elsewhere.
    if (isColumnEnd(m_selected)) {
        choices.heightEnabled = true;
        choices.heightUpTo = m_layout == 0 ? 80 : 90;
        return choices;
    }
    // Left and right frames of layouts 0 and 1 sit below a top frame, so both of their sizes can
    // change.
    if (m_layout <= 1) {
        choices.widthEnabled = choices.heightEnabled = true;
        choices.widthUpTo = 90;
        choices.heightUpTo = m_layout == 0 ? 80 : 90;
    } else if (m_layout <= 4) {
        choices.heightEnabled = true;
    } else {
        // In layouts 5 to 7 the frames stand side by side at full height, so only the width
        // applies.
        choices.widthEnabled = true;
        choices.widthUpTo = 90;
    }
    return choices;
}

void FrameDesign::BalanceHeights(int height)
{
    const std::optional<HeightPartners> partners = heightPartners(m_layout, m_selected);
    if (!partners)
        return;
    TFrameInfo &first = at(partners->first);
    TFrameInfo *second = partners->second ? &at(partners->second) : nullptr;
    // Sizes move in steps of ten, so a size from the lists settles within a few rounds; the bound
    // only guards against a size that is not a multiple of ten.
    for (int round = 0; round < 100; ++round) {
        // A positive difference means the column falls short of 100 and a partner must grow; a
        // negative one means it must shrink.
        const int difference = 100 - height - first.height - (second ? second->height : 0);
        if (difference == 0)
            break;
        if (difference < 0) {
            // Shrinking takes from the first partner while it is above 10 and from the second
            // after that. With no second partner, the first partner alone moves.
            if (first.height > 10 || !second)
                first.height -= 10;
            else
                second->height -= 10;
        } else {
            if (first.height < partners->upperBound || !second)
                first.height += 10;
            else
                second->height += 10;
        }
        // The mirror keeps the row even: beside a resized left or right frame it takes the new
        // height, and otherwise it follows the first partner.
        at(partners->mirror).height = isColumnEnd(m_selected) ? first.height : height;
    }
    selected().height = height;
}

void FrameDesign::BalanceWidths(int width)
{
    // Only the left and right frames have a row partner; for any other frame nothing changes.
    int partner = 0;
    if (m_selected == LeftFrame)
        partner = RightFrame;
    else if (m_selected == RightFrame)
        partner = LeftFrame;
    if (!partner)
        return;
    TFrameInfo &other = at(partner);
    // Example: with Left 10 and Right 90, Left set to 50 gives a difference of -40. Right steps
    // from 90 to 80, 70, 60 and 50 in four rounds.
    for (int round = 0; round < 12; ++round) {
        const int difference = 100 - width - other.width;
        if (difference == 0)
            break;
        other.width += difference < 0 ? -10 : 10;
    }
    selected().width = width;
}

QRect FrameDesign::previewRect(int number) const
{
    const int fullWidth = PreviewSize.width();
    const int fullHeight = PreviewSize.height();
    // Default layout 0: Top 10 percent gives 30 pixels, Bottom 10 gives 30, Left 10 gives 20, and
    // the middle band is 300 - 60 = 240.
    const int top = placement(TopFrame) == Placement::Top ? frame(TopFrame).height * PixelsPerHeightPercent : 0;
    const int bottom = placement(BottomFrame) == Placement::Bottom ? frame(BottomFrame).height * PixelsPerHeightPercent
                                                                   : 0;
    const int left = placement(LeftFrame) == Placement::Left ? frame(LeftFrame).width * PixelsPerWidthPercent : 0;
    const int middle = std::max(0, fullHeight - top - bottom);
    switch (placement(number)) {
    case Placement::Unused: return {};
    case Placement::Top: return {0, 0, fullWidth, top};
    case Placement::Bottom: return {0, fullHeight - bottom, fullWidth, bottom};
    case Placement::Left: return {0, top, left, middle};
    // The filling frame takes whatever width the left frame leaves. Its own width percent does not
    // enter the rectangle.
    case Placement::Fills: return {left, top, std::max(0, fullWidth - left), middle};
    }
    return {};
}

} // namespace FrameDesigner
