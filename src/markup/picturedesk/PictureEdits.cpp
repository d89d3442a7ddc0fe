/*
 * Image edits that each return a changed copy, plus the text of the properties box. Colour
 * reduction builds a palette by median cut: every pixel goes into one box, and the fullest box
 * that still has a spread is halved at the median of its widest channel until there are enough
 * boxes. Each pixel is then replaced by its nearest palette colour, optionally with
 * Floyd-Steinberg error carried on to later pixels. Rotation keeps quarter turns exact and paints
 * other angles through QPainter onto a larger background.
 */
#include "markup/picturedesk/PictureEdits.h"

#include <QPainter>
#include <QSet>
#include <QTransform>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace PictureEdits {

namespace {

QImage opaque(const QImage &picture)
{
    // Any format becomes 32-bit, keeping alpha only if the picture has it, so that rows can be
    // read as QRgb arrays.
    return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// A box of colours of the median cut: it is split along its widest channel until there are enough.
struct ColorBox {
    std::vector<QRgb> colors;
    // Gives index 0, 1 or 2 of the channel with the largest range, the earlier one on ties. It
    // gives -1 when that range is nought, meaning all colours in the box are alike and the box
    // cannot be split.
    int widestChannel() const
    {
        std::array<int, 3> low{255, 255, 255}, high{0, 0, 0};
        for (QRgb c : colors) {
            const std::array<int, 3> v{qRed(c), qGreen(c), qBlue(c)};
            for (int i = 0; i < 3; ++i) {
                low[i] = std::min(low[i], v[i]);
                high[i] = std::max(high[i], v[i]);
            }
        }
        int widest = 0;
        for (int i = 1; i < 3; ++i)
            if (high[i] - low[i] > high[widest] - low[widest])
                widest = i;
        return high[widest] - low[widest] == 0 ? -1 : widest;
    }
    QRgb average() const
    {
        long long r = 0, g = 0, b = 0;
        for (QRgb c : colors) {
            r += qRed(c);
            g += qGreen(c);
            b += qBlue(c);
        }
        // Truncating mean; e.g. reds 10 and 13 give 11. The max keeps an empty box from dividing
        // by nought.
        const long long n = std::max<long long>(1, colors.size());
        return qRgb(int(r / n), int(g / n), int(b / n));
    }
};

int channel(QRgb c, int index)
{
    return index == 0 ? qRed(c) : index == 1 ? qGreen(c) : qBlue(c);
}

std::vector<QRgb> medianCutPalette(const QImage &picture, int colors)
{
    std::vector<ColorBox> boxes(1);
    for (int y = 0; y < picture.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        boxes[0].colors.insert(boxes[0].colors.end(), line, line + picture.width());
    }
    // Stops early when no box has a spread, so the palette can be shorter than Colors. Duplicate
    // pixels stay in, so frequent colours weigh more.
    while (int(boxes.size()) < colors) {
        // Split the box with the most pixels that still has a spread.
        int chosen = -1;
        for (int i = 0; i < int(boxes.size()); ++i)
            if (boxes[i].widestChannel() >= 0 && (chosen < 0 || boxes[i].colors.size() > boxes[chosen].colors.size()))
                chosen = i;
        if (chosen < 0)
            break;
        const int along = boxes[chosen].widestChannel();
        std::vector<QRgb> &all = boxes[chosen].colors;
        const auto middle = all.begin() + all.size() / 2;
        // Only a partial sort: the median lands at the middle with lower values before it. E.g. a
        // box of 5 pixels keeps 2 and hands 3 to the new box.
        std::nth_element(all.begin(), middle, all.end(),
                         [along](QRgb a, QRgb b) { return channel(a, along) < channel(b, along); });
        ColorBox upper{std::vector<QRgb>(middle, all.end())};
        all.erase(middle, all.end());
        boxes.push_back(std::move(upper));
    }
    std::vector<QRgb> palette;
    for (const ColorBox &box : boxes)
        if (!box.colors.empty())
            palette.push_back(box.average());
    return palette;
}

QRgb nearest(const std::vector<QRgb> &palette, int r, int g, int b)
{
    // Uses squared RGB distance, and the first palette entry wins ties; front() needs a palette
    // that is not empty.
    QRgb best = palette.front();
    int bestDistance = INT_MAX;
    for (QRgb c : palette) {
        const int d = (qRed(c) - r) * (qRed(c) - r) + (qGreen(c) - g) * (qGreen(c) - g)
                      + (qBlue(c) - b) * (qBlue(c) - b);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

} // namespace

QImage RotatePicture(const QImage &picture, double angle, bool antialias, const QColor &background)
{
    const QImage source = opaque(picture);
    // Screen y points down, so a counter-clockwise turn is a negative angle to QTransform.
    const QTransform turn = QTransform().rotate(-angle);
    // Multiples of 90, negatives included, go through transformed(), where no corners are left to
    // fill.
    if (std::fmod(angle, 90.0) == 0.0)
        return source.transformed(turn);
    // This is the bounding box of the turned rectangle, rounded outward; e.g. 100 x 50 at 45
    // degrees spans about 106 x 106 before rounding.
    const QRect bounds = turn.mapRect(QRectF(QPointF(0, 0), QSizeF(source.size()))).toAlignedRect();
    QImage turned(bounds.size(), source.format());
    turned.fill(background);
    QPainter painter(&turned);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, antialias);
    painter.setRenderHint(QPainter::Antialiasing, antialias);
    // Translating, rotating and translating back puts the source's centre on the new image's
    // centre, so the turn is about the middle.
    painter.translate(turned.width() / 2.0, turned.height() / 2.0);
    painter.rotate(-angle);
    painter.translate(-source.width() / 2.0, -source.height() / 2.0);
    painter.drawImage(0, 0, source);
    return turned;
}

QImage ConvertToGray(const QImage &picture)
{
    // Goes through 8-bit grey and back, so the result is 32-bit like the other edits; alpha is
    // lost.
    return picture.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
}

QImage Negative(const QImage &picture)
{
    QImage negative = opaque(picture);
    negative.invertPixels(QImage::InvertRgb);
    return negative;
}

QImage ReduceColors(const QImage &picture, int colors, bool dither, const std::function<void(int)> &progress)
{
    if (colors < 1 || picture.isNull())
        return picture;
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    const std::vector<QRgb> palette = medianCutPalette(out, std::min(colors, 256));
    // Floyd-Steinberg: the error of a pixel goes right and to the row below.
    std::vector<std::array<int, 3>> error(dither ? size_t(out.width() + 2) * 2 : 0, {0, 0, 0});
    // Each error row has one spare slot at either end, so pixel x is slot x + 1 and writes for x -
    // 1 and x + 1 stay inside. The two rows alternate by y % 2.
    const int stride = out.width() + 2;
    int reported = -1;
    for (int y = 0; y < out.height(); ++y) {
        // Progress is called only when the whole percentage changes; e.g. with 200 rows it reports
        // 0 at row 0 and 1 at row 2.
        if (progress && y * 100 / out.height() != reported)
            progress(reported = y * 100 / out.height());
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        std::array<int, 3> *current = dither ? &error[size_t(y % 2) * stride] : nullptr;
        std::array<int, 3> *next = dither ? &error[size_t((y + 1) % 2) * stride] : nullptr;
        // The next row still holds errors from two rows back, so it is cleared first.
        if (dither)
            std::fill(next, next + stride, std::array<int, 3>{0, 0, 0});
        for (int x = 0; x < out.width(); ++x) {
            int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            if (dither) {
                // Errors are stored times 16 and divided here, truncating toward nought; the clamp
                // keeps the target colour in range.
                r = std::clamp(r + current[x + 1][0] / 16, 0, 255);
                g = std::clamp(g + current[x + 1][1] / 16, 0, 255);
                b = std::clamp(b + current[x + 1][2] / 16, 0, 255);
            }
            const QRgb chosen = nearest(palette, r, g, b);
            line[x] = chosen;
            if (!dither)
                continue;
            const std::array<int, 3> e{r - qRed(chosen), g - qGreen(chosen), b - qBlue(chosen)};
            for (int i = 0; i < 3; ++i) {
                // Weights of 7, 3, 5 and 1 sixteenths go to the right, below-left, below and
                // below-right pixels. E.g. an error of 32 adds 224 to the right, which is read
                // back as 14.
                current[x + 2][i] += e[i] * 7;
                next[x][i] += e[i] * 3;
                next[x + 1][i] += e[i] * 5;
                next[x + 2][i] += e[i];
            }
        }
    }
    if (progress)
        progress(100);
    return out;
}

int CountColors(const QImage &picture)
{
    // ARGB32 keeps alpha, so the same colour at two opacities counts twice; an empty picture gives
    // 0.
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> seen;
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            seen.insert(line[x]);
    }
    return int(seen.size());
}

QString PropertiesText(const PictureFacts &facts)
{
    const auto n = [](int value) { return QString::number(value); };
    return QStringLiteral("Format\t\t\t") + facts.formatName + QStringLiteral("\n\n") + QStringLiteral("Height\t\t\t")
           + n(facts.size.height()) + QStringLiteral("\n") + QStringLiteral("Width\t\t\t") + n(facts.size.width())
           + QStringLiteral("\n\n") + QStringLiteral("Bits Per Sample\t\t") + n(facts.bitsPerSample)
           + QStringLiteral("\n") + QStringLiteral("Dots Per Inch Height\t") + n(facts.dpiHeight) + QStringLiteral("\n")
           + QStringLiteral("Dots Per Inch Width\t") + n(facts.dpiWidth) + QStringLiteral("\n\n")
           + QStringLiteral("Colors\t\t\t") + n(facts.colors);
}

} // namespace PictureEdits
