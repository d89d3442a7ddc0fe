#pragma once
// The frame designer's model, free of widgets: eight frame layouts of up to four frames, each
// frame's attributes, and the rules that keep the sizes of a column or row adding up to 100 percent
// when one frame's size is changed.
//
// Frames are numbered 1 top, 2 left, 3 right, 4 bottom. Sizes are percentages in steps of ten.
// The preview the dialog draws is 200 x 300 pixels: one percent of width is 2 pixels, one percent
// of height 3 pixels.
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>

namespace FrameDesigner {

enum FrameNumber { TopFrame = 1, LeftFrame = 2, RightFrame = 3, BottomFrame = 4 };
inline constexpr int FrameCount = 4;

// The preview's client area and the pixels one percent takes in it.
inline constexpr QSize PreviewSize(200, 300);
inline constexpr int PixelsPerWidthPercent = 2;
inline constexpr int PixelsPerHeightPercent = 3;

enum class Scrolling { Auto = 0, Yes = 1, No = 2 };

// Where a frame's panel sits in the preview; Fills takes what the others leave.
enum class Placement { Unused, Top, Left, Bottom, Fills };

struct TFrameInfo {
    int width = 0;  // percent
    int height = 0; // percent
    Scrolling scrolling = Scrolling::Auto;
    bool border = false;
    int borderWidth = 0; // 0 to 50
    bool resizable = true;
    QString name;
    QString source;
    bool visible = false;
};

// The layout names in the order the style list offers them.
const QStringList &FrameStyleNames();
inline constexpr int LayoutCount = 8;

// What the two size lists offer for the selected frame: whether each is enabled, and the largest
// item ("10 %" up to it in steps of ten); 0 leaves that list as it was.
struct SizeChoices {
    bool widthEnabled = false;
    bool heightEnabled = false;
    int widthUpTo = 0;
    int heightUpTo = 0;
};

// The items of a size list: "10 %", "20 %" and so on up to UpTo.
QStringList PercentItems(int upTo);
// The item for a size: the number, a blank and "%".
QString PercentItem(int percent);
// The number before the first blank of a size item; -1 when it does not read as a percentage.
int PercentOfItem(const QString &item);

class FrameDesign
{
public:
    FrameDesign() { ApplyLayout(0); }

    // Resets every frame, places the frames of the layout with its sizes and selects its first
    // frame. An index outside 0 to 7 changes nothing.
    void ApplyLayout(int index);
    int layout() const { return m_layout; }

    // Makes Frame (1 to 4) the selected one; a frame outside the layout is ignored.
    void SelectFrame(int frame);
    int selectedFrame() const { return m_selected; }
    SizeChoices sizeChoices() const;

    // The selected frame gets Height; the other frames of its column are balanced so the heights
    // add up to 100 again.
    void BalanceHeights(int height);
    // The selected frame gets Width; its neighbour in the row takes the rest of 100.
    void BalanceWidths(int width);

    const TFrameInfo &frame(int number) const { return m_frames[number - 1]; }
    // The selected frame's record, for the attributes that need no balancing.
    TFrameInfo &selected() { return m_frames[m_selected - 1]; }

    Placement placement(int number) const { return m_placement[number - 1]; }
    // The frame's panel in the preview (empty for a frame outside the layout).
    QRect previewRect(int number) const;

private:
    int m_layout = 0;
    int m_selected = TopFrame;
    std::array<TFrameInfo, FrameCount> m_frames;
    std::array<Placement, FrameCount> m_placement{};

    TFrameInfo &at(int number) { return m_frames[number - 1]; }
};

} // namespace FrameDesigner
