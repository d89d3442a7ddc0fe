/*
 * Filters for the effects and adjustments dialog, and the two tables that tie each page's
 * whole-number settings to them. Every filter here first converts to RGB32 and returns a new
 * picture. Colour changes go pixel by pixel through perPixel, distortions go through displaced,
 * which fetches the nearest source pixel at a computed point, and morph filters use separable
 * maximum and minimum passes. The frequency filter pads each channel to power-of-two sides, runs a
 * radix-2 FFT over rows then columns, cuts frequencies and transforms back. Each table is built
 * once, and its apply functions read the settings vector in the listed order.
 */
#include "markup/picturedesk/PictureEffects.h"

#include "markup/picturedesk/PictureEdits.h"

#include <QColor>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

namespace PictureEffects {

namespace {

// RGB32 stores each pixel as 0xffRRGGBB, so rows read as QRgb arrays and no alpha reaches the
// result.
QImage rgb32(const QImage &picture)
{
    return picture.convertToFormat(QImage::Format_RGB32);
}

QRgb *row(QImage &image, int y)
{
    return reinterpret_cast<QRgb *>(image.scanLine(y));
}

// The const overload uses constScanLine, which never detaches a shared image; the writing overload
// may copy it.
const QRgb *row(const QImage &image, int y)
{
    return reinterpret_cast<const QRgb *>(image.constScanLine(y));
}

int clamp255(double v)
{
    // Rounds to nearest with halves away from nought, then clamps; e.g. 255.6 gives 255 and -0.4
    // gives 0.
    return std::clamp(int(std::lround(v)), 0, 255);
}

// Every pixel through Change, which maps one colour to another.
template <class Change>
QImage perPixel(const QImage &picture, Change change)
{
    QImage out = rgb32(picture);
    for (int y = 0; y < out.height(); ++y) {
        QRgb *line = row(out, y);
        for (int x = 0; x < out.width(); ++x)
            line[x] = change(line[x]);
    }
    return out;
}

// Each pixel taken from the source point Where gives for it (nearest pixel, clamped to the picture).
template <class Where>
QImage displaced(const QImage &picture, Where where)
{
    const QImage source = rgb32(picture);
    QImage out(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        QRgb *line = row(out, y);
        for (int x = 0; x < out.width(); ++x) {
            // E.g. a source point of (-3.2, 10.6) reads pixel (0, 11): rounding then clamping
            // repeats the edge pixels.
            const auto [sx, sy] = where(x, y);
            line[x] = row(source,
                          std::clamp(int(std::lround(sy)), 0,
                                     source.height() - 1))[std::clamp(int(std::lround(sx)), 0, source.width() - 1)];
        }
    }
    return out;
}

double percent(int value)
{
    return value / 100.0;
}

// The maximum (or minimum) of each channel over Window pixels along one direction.
QImage extremeAlong(const QImage &source, int window, bool maximum, bool horizontal)
{
    QImage out(source.size(), QImage::Format_RGB32);
    // Window arrives odd from MorphFilter, so a window of 5 has reach 2 and covers x - 2 through x
    // + 2. Clamped edge pixels may count twice, which leaves a maximum or minimum unchanged; 0 and
    // 255 are the neutral starting values.
    const int reach = window / 2;
    for (int y = 0; y < source.height(); ++y) {
        QRgb *line = row(out, y);
        for (int x = 0; x < source.width(); ++x) {
            std::array<int, 3> best = maximum ? std::array<int, 3>{0, 0, 0} : std::array<int, 3>{255, 255, 255};
            for (int d = -reach; d <= reach; ++d) {
                const int sx = horizontal ? std::clamp(x + d, 0, source.width() - 1) : x;
                const int sy = horizontal ? y : std::clamp(y + d, 0, source.height() - 1);
                const QRgb c = row(source, sy)[sx];
                const std::array<int, 3> v{qRed(c), qGreen(c), qBlue(c)};
                for (int i = 0; i < 3; ++i)
                    best[i] = maximum ? std::max(best[i], v[i]) : std::min(best[i], v[i]);
            }
            line[x] = qRgb(best[0], best[1], best[2]);
        }
    }
    return out;
}

QImage extreme(const QImage &source, int window, bool maximum)
{
    // A square maximum or minimum equals a row pass followed by a column pass, which costs 2 x
    // window reads per pixel instead of window squared.
    return extremeAlong(extremeAlong(source, window, maximum, true), window, maximum, false);
}

using Complex = std::complex<double>;

// In-place radix-2 transform of N values Stride apart (N a power of two); Inverse without scaling.
void transform(Complex *values, int n, int stride, bool inverse)
{
    // Bit-reversal reorder: j tracks the reversed index of i, and each pair swaps once, when i <
    // j. E.g. for n = 8, 1 swaps with 4 and 3 with 6.
    for (int i = 1, j = 0; i < n; ++i) {
        int bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(values[i * stride], values[j * stride]);
    }
    for (int length = 2; length <= n; length <<= 1) {
        // Butterfly stages of growing length follow. The twiddle angle is negative forward and
        // positive inverse, and w restarts at 1 in each block.
        const double angle = 2 * std::numbers::pi / length * (inverse ? 1 : -1);
        const Complex step(std::cos(angle), std::sin(angle));
        for (int start = 0; start < n; start += length) {
            Complex w(1);
            for (int k = 0; k < length / 2; ++k) {
                Complex &a = values[(start + k) * stride];
                Complex &b = values[(start + k + length / 2) * stride];
                const Complex t = b * w;
                b = a - t;
                a += t;
                w *= step;
            }
        }
    }
}

void transform2D(std::vector<Complex> &plane, int width, int height, bool inverse)
{
    for (int y = 0; y < height; ++y)
        transform(&plane[size_t(y) * width], width, 1, inverse);
    // Rows lie contiguous; a column starts at x and steps by Width, so both sides must be powers
    // of two.
    for (int x = 0; x < width; ++x)
        transform(&plane[size_t(x)], height, width, inverse);
}

int powerOfTwoFrom(int n)
{
    // Gives the smallest power of two not below N, and 1 for N up to 1; e.g. 300 gives 512.
    int p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

} // namespace

QImage Contrast(const QImage &picture, int contrast, int brightness)
{
    // The factor runs from 0 to 2 about mid-grey 128. E.g. contrast 50 takes 200 to 72 x 1.5 + 128
    // = 236, and contrast -100 puts every level at 128 plus the lift.
    const double factor = (100 + std::clamp(contrast, -100, 100)) / 100.0;
    // Brightness 100 adds 255 and -100 subtracts it.
    const double lift = brightness * 255 / 100.0;
    const auto level = [&](int v) { return clamp255((v - 128) * factor + 128 + lift); };
    return perPixel(picture, [&](QRgb c) { return qRgb(level(qRed(c)), level(qGreen(c)), level(qBlue(c))); });
}

QImage ShiftHsv(const QImage &picture, int hue, int saturation, int value)
{
    return perPixel(picture, [&](QRgb c) {
        float h, s, v;
        QColor(c).getHsvF(&h, &s, &v);
        // Grey pixels report hue -1; using 0 gives them a valid hue, which shows once saturation
        // is raised.
        h = h < 0 ? 0 : h; // grey has no hue
        // Adding 1 before fmod keeps the turned hue between 0 and 1 for shifts down to -360
        // degrees; e.g. hue 0.2 turned by -180 degrees gives 0.7.
        const float turned = std::fmod(h + hue / 360.0f + 1.0f, 1.0f);
        return QColor::fromHsvF(turned, std::clamp(s + saturation / 100.0f, 0.0f, 1.0f),
                                std::clamp(v + value / 100.0f, 0.0f, 1.0f))
            .rgb();
    });
}

QImage ShiftHsl(const QImage &picture, int hue, int saturation, int lightness)
{
    return perPixel(picture, [&](QRgb c) {
        float h, s, l;
        QColor(c).getHslF(&h, &s, &l);
        h = h < 0 ? 0 : h;
        const float turned = std::fmod(h + hue / 360.0f + 1.0f, 1.0f);
        return QColor::fromHslF(turned, std::clamp(s + saturation / 100.0f, 0.0f, 1.0f),
                                std::clamp(l + lightness / 100.0f, 0.0f, 1.0f))
            .rgb();
    });
}

QImage ShiftRgb(const QImage &picture, int red, int green, int blue)
{
    return perPixel(picture, [&](QRgb c) {
        return qRgb(clamp255(qRed(c) + red), clamp255(qGreen(c) + green), clamp255(qBlue(c) + blue));
    });
}

QImage Equalize(const QImage &picture)
{
    QImage out = rgb32(picture);
    std::array<std::array<long long, 256>, 3> histogram{};
    for (int y = 0; y < out.height(); ++y)
        for (const QRgb *c = row(std::as_const(out), y), *end = c + out.width(); c != end; ++c) {
            ++histogram[0][qRed(*c)];
            ++histogram[1][qGreen(*c)];
            ++histogram[2][qBlue(*c)];
        }
    const long long total = (long long)out.width() * out.height();
    std::array<std::array<int, 256>, 3> map{};
    for (int i = 0; i < 3; ++i) {
        long long running = 0, lowest = -1;
        for (int v = 0; v < 256; ++v) {
            running += histogram[i][v];
            if (lowest < 0 && running > 0)
                lowest = running;
            // The first occupied level maps to 0 and the top one to 255; e.g. levels 10, 10, 20,
            // 30 map to 0, 128 and 255. Levels below the first occupied never occur in the
            // picture. A channel with a single level is left as it is.
            map[i][v] = total == lowest ? v : clamp255(double(running - lowest) * 255.0 / double(total - lowest));
        }
    }
    for (int y = 0; y < out.height(); ++y) {
        QRgb *line = row(out, y);
        for (int x = 0; x < out.width(); ++x)
            line[x] = qRgb(map[0][qRed(line[x])], map[1][qGreen(line[x])], map[2][qBlue(line[x])]);
    }
    return out;
}

QImage BumpMap(const QImage &picture, int lightAngle, int depth)
{
    const QImage source = rgb32(picture);
    QImage out(source.size(), QImage::Format_RGB32);
    const double angle = lightAngle * std::numbers::pi / 180.0;
    // Angles count counter-clockwise from the right with y pointing down, so 0 lights from the
    // right, 90 from above and the initial 135 from the upper left.
    const double lx = std::cos(angle), ly = -std::sin(angle);
    const auto height = [&](int x, int y) {
        return qGray(row(source, std::clamp(y, 0, source.height() - 1))[std::clamp(x, 0, source.width() - 1)]);
    };
    for (int y = 0; y < source.height(); ++y) {
        QRgb *line = row(out, y);
        for (int x = 0; x < source.width(); ++x) {
            // A slope facing the light is brighter, one facing away darker.
            const double slopeX = height(x - 1, y) - height(x + 1, y);
            const double slopeY = height(x, y - 1) - height(x, y + 1);
            // Slopes are grey-level differences across two pixels, with edges clamped; e.g. depth
            // 100 and a slope of 51 along the light give a shade of 1.2.
            const double shade = 1.0 + percent(depth) * (slopeX * lx + slopeY * ly) / 255.0;
            const QRgb c = row(source, y)[x];
            line[x] = qRgb(clamp255(qRed(c) * shade), clamp255(qGreen(c) * shade), clamp255(qBlue(c) * shade));
        }
    }
    return out;
}

QImage Lens(const QImage &picture, int centreX, int centreY, int radius, int refraction)
{
    // Centres run over 0 to width - 1, so 100 percent is the last pixel; the radius is at least
    // one pixel.
    const double cx = percent(centreX) * (picture.width() - 1), cy = percent(centreY) * (picture.height() - 1);
    const double r = std::max(1.0, percent(radius) * std::min(picture.width(), picture.height()));
    const double power = std::max(1, refraction) / 100.0;
    return displaced(picture, [&](int x, int y) {
        const double dx = x - cx, dy = y - cy;
        const double d = std::hypot(dx, dy) / r;
        if (d >= 1.0 || d == 0.0)
            return std::pair<double, double>(x, y);
        // The source lies nearer the centre the stronger the lens; the rim stays where it is.
        const double scale = std::pow(d, power - 1.0);
        return std::pair<double, double>(cx + dx * scale, cy + dy * scale);
    });
}

QImage Wave(const QImage &picture, int amplitude, int waveLength, int phase)
{
    // E.g. amplitude 3 on a 200-pixel-wide picture shifts rows by up to 6 pixels, and wave length
    // 20 on a 100-row picture repeats every 20 rows.
    const double shift = percent(amplitude) * picture.width();
    const double length = std::max(1.0, percent(waveLength) * picture.height());
    const double start = phase * std::numbers::pi / 180.0;
    return displaced(picture, [&](int x, int y) {
        return std::pair<double, double>(x + shift * std::sin(2 * std::numbers::pi * y / length + start), y);
    });
}

QImage MorphFilter(const QImage &picture, Morph kind, int window)
{
    const QImage source = rgb32(picture);
    // Or-ing with 1 turns an even size into the next odd one, e.g. 4 into 5. Negatives stay
    // negative, and the max makes them 1.
    window = std::max(1, window | 1); // odd, so that the window has a centre
    if (window == 1)
        return source;
    switch (kind) {
    case Morph::Dilate: return extreme(source, window, true);
    case Morph::Erode: return extreme(source, window, false);
    // Opening erodes then dilates, which removes bright specks smaller than the window; closing
    // does the reverse for dark ones.
    case Morph::Open: return extreme(extreme(source, window, false), window, true);
    case Morph::Close: return extreme(extreme(source, window, true), window, false);
    }
    // Reached only by a value outside Morph's four.
    return source;
}

QImage UserFilter(const QImage &picture, const std::vector<int> &kernel, int divisor, int bias)
{
    const QImage source = rgb32(picture);
    // Any kernel that does not have exactly nine weights returns the picture unchanged in RGB32.
    if (kernel.size() != 9)
        return source;
    const double divide = divisor == 0 ? 1.0 : divisor;
    QImage out(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        QRgb *line = row(out, y);
        for (int x = 0; x < source.width(); ++x) {
            std::array<long long, 3> sum{0, 0, 0};
            for (int ky = 0; ky < 3; ++ky)
                for (int kx = 0; kx < 3; ++kx) {
                    const QRgb c = row(
                        source,
                        std::clamp(y + ky - 1, 0, source.height() - 1))[std::clamp(x + kx - 1, 0, source.width() - 1)];
                    // Weights apply unflipped, row by row from the row above, and edge pixels
                    // repeat. The table's initial kernel, 1 in the centre with divisor 1 and bias
                    // 0, keeps the picture as it is.
                    const int k = kernel[size_t(ky * 3 + kx)];
                    sum[0] += (long long)k * qRed(c);
                    sum[1] += (long long)k * qGreen(c);
                    sum[2] += (long long)k * qBlue(c);
                }
            line[x] = qRgb(clamp255(sum[0] / divide + bias), clamp255(sum[1] / divide + bias),
                           clamp255(sum[2] / divide + bias));
        }
    }
    return out;
}

QImage FrequencyFilter(const QImage &picture, bool highPass, int radius)
{
    const QImage source = rgb32(picture);
    if (source.isNull())
        return source;
    // The plane is padded to powers of two with the picture's edge pixels repeated.
    const int width = powerOfTwoFrom(source.width()), height = powerOfTwoFrom(source.height());
    // Radius becomes a fraction, from 0 to 1, of the normalised distance below.
    const double reach = std::clamp(radius, 0, 100) / 100.0;
    QImage out(source.size(), QImage::Format_RGB32);
    std::vector<Complex> plane(size_t(width) * height);
    for (int channel = 0; channel < 3; ++channel) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Padding repeats the last row and column; the plane is refilled whole for each
                // channel.
                const QRgb c = row(source, std::min(y, source.height() - 1))[std::min(x, source.width() - 1)];
                plane[size_t(y) * width + x] = channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c);
            }
        transform2D(plane, width, height, false);
        for (int v = 0; v < height; ++v)
            for (int u = 0; u < width; ++u) {
                // Distance from nought, 1 at the highest frequency of both directions.
                const double fu = double(std::min(u, width - u)) / width, fv = double(std::min(v, height - v)) / height;
                // Indices above half fold back as negative frequencies, and dividing by hypot(0.5,
                // 0.5) puts the far corner at 1. E.g. width 256, u = 64 and v = 0 give 0.25 /
                // 0.707, about 0.35.
                const double distance = std::hypot(fu, fv) / std::hypot(0.5, 0.5);
                const bool mean = u == 0 && v == 0;
                // A low pass with radius 0 leaves only the mean, a flat colour; a high pass with
                // radius 0 removes nothing.
                if (highPass ? (distance < reach && !mean) : distance > reach)
                    plane[size_t(v) * width + u] = 0;
            }
        transform2D(plane, width, height, true);
        // The inverse transform is unscaled, so dividing by the plane size restores the levels;
        // the padding is dropped.
        const double scale = 1.0 / (double(width) * height);
        for (int y = 0; y < source.height(); ++y) {
            QRgb *line = row(out, y);
            for (int x = 0; x < source.width(); ++x) {
                const int level = clamp255(plane[size_t(y) * width + x].real() * scale);
                // Channels are written in turn: red creates the pixel, then green and blue read it
                // back and add theirs. Red must therefore come first, because out starts unfilled.
                const QRgb c = channel == 0 ? qRgb(level, 0, 0) : line[x];
                line[x] = channel == 0 ? c : channel == 1 ? qRgb(qRed(c), level, 0) : qRgb(qRed(c), qGreen(c), level);
            }
        }
    }
    return out;
}

} // namespace PictureEffects

using namespace PictureEffects;

namespace {

EffectSetting number(const QString &label, int minimum, int maximum, int initial)
{
    // No choices means a number box.
    return {label, minimum, maximum, initial, {}};
}

EffectSetting choice(const QString &label, int initial, const QStringList &choices)
{
    // The value range is the index range, 0 to count - 1.
    return {label, 0, int(choices.size()) - 1, initial, choices};
}

} // namespace

// Values come in the same order as the settings, which is the order each apply reads v in.
std::vector<int> InitialSettings(const PictureEffect &effect)
{
    std::vector<int> values;
    for (const EffectSetting &setting : effect.settings)
        values.push_back(setting.initial);
    return values;
}

const std::vector<PictureEffect> &EffectPages()
{
    // The table is built once, on first call.
    static const std::vector<PictureEffect> pages = [] {
        std::vector<EffectSetting> kernel;
        for (int i = 0; i < 9; ++i)
            kernel.push_back(number(QStringLiteral("Weight %1").arg(i + 1), -99, 99, i == 4 ? 1 : 0));
        kernel.push_back(number(QStringLiteral("Divisor:"), -999, 999, 1));
        kernel.push_back(number(QStringLiteral("Bias:"), -255, 255, 0));
        // Choice values are indices, so the morph list must follow Morph's order: Dilate, Erode,
        // Open, Close.
        return std::vector<PictureEffect>{
            {QStringLiteral("User filter"), kernel,
             [](const QImage &p, const std::vector<int> &v) {
                 return UserFilter(p, std::vector<int>(v.begin(), v.begin() + 9), v[9], v[10]);
             },
             3},
            {QStringLiteral("Bump map"),
             {number(QStringLiteral("Light angle:"), 0, 359, 135), number(QStringLiteral("Depth:"), 0, 400, 100)},
             [](const QImage &p, const std::vector<int> &v) { return BumpMap(p, v[0], v[1]); },
             0},
            {QStringLiteral("Lens"),
             {number(QStringLiteral("Centre X (%):"), 0, 100, 50), number(QStringLiteral("Centre Y (%):"), 0, 100, 50),
              number(QStringLiteral("Radius (%):"), 1, 100, 40), number(QStringLiteral("Refraction:"), 100, 400, 200)},
             [](const QImage &p, const std::vector<int> &v) { return Lens(p, v[0], v[1], v[2], v[3]); },
             0},
            {QStringLiteral("Wave"),
             {number(QStringLiteral("Amplitude (%):"), 0, 25, 3),
              number(QStringLiteral("Wave length (%):"), 1, 100, 20), number(QStringLiteral("Phase:"), 0, 359, 0)},
             [](const QImage &p, const std::vector<int> &v) { return Wave(p, v[0], v[1], v[2]); },
             0},
            {QStringLiteral("Morph filters"),
             {choice(QStringLiteral("Filter:"), 0,
                     {QStringLiteral("Maximum (dilate)"), QStringLiteral("Minimum (erode)"), QStringLiteral("Opening"),
                      QStringLiteral("Closing")}),
              number(QStringLiteral("Window size:"), 1, 15, 3)},
             [](const QImage &p, const std::vector<int> &v) { return MorphFilter(p, Morph(v[0]), v[1]); },
             0},
            {QStringLiteral("Rotate"),
             {number(QStringLiteral("Angle:"), -359, 359, 0),
              choice(QStringLiteral("Antialiasing:"), 1, {QStringLiteral("No"), QStringLiteral("Yes")})},
             [](const QImage &p, const std::vector<int> &v) {
                 // The whole-degree angle turns counter-clockwise; choice 1 means antialiasing.
                 return PictureEdits::RotatePicture(p, v[0], v[1] != 0, Qt::white);
             },
             0},
        };
    }();
    return pages;
}

const std::vector<PictureEffect> &AdjustPages()
{
    // Built once. The FFT choice index 1 selects high pass, and Equalization has no settings, so
    // its apply ignores v.
    static const std::vector<PictureEffect> pages = {
        {QStringLiteral("Contrast"),
         {number(QStringLiteral("Contrast:"), -100, 100, 0), number(QStringLiteral("Brightness:"), -100, 100, 0)},
         [](const QImage &p, const std::vector<int> &v) { return Contrast(p, v[0], v[1]); },
         0},
        {QStringLiteral("HSV"),
         {number(QStringLiteral("Hue:"), -180, 180, 0), number(QStringLiteral("Saturation:"), -100, 100, 0),
          number(QStringLiteral("Value:"), -100, 100, 0)},
         [](const QImage &p, const std::vector<int> &v) { return ShiftHsv(p, v[0], v[1], v[2]); },
         0},
        {QStringLiteral("HSL"),
         {number(QStringLiteral("Hue:"), -180, 180, 0), number(QStringLiteral("Saturation:"), -100, 100, 0),
          number(QStringLiteral("Lightness:"), -100, 100, 0)},
         [](const QImage &p, const std::vector<int> &v) { return ShiftHsl(p, v[0], v[1], v[2]); },
         0},
        {QStringLiteral("RGB"),
         {number(QStringLiteral("Red:"), -255, 255, 0), number(QStringLiteral("Green:"), -255, 255, 0),
          number(QStringLiteral("Blue:"), -255, 255, 0)},
         [](const QImage &p, const std::vector<int> &v) { return ShiftRgb(p, v[0], v[1], v[2]); },
         0},
        {QStringLiteral("Equalization"), {}, [](const QImage &p, const std::vector<int> &) { return Equalize(p); }, 0},
        {QStringLiteral("FFT"),
         {choice(QStringLiteral("Filter:"), 0, {QStringLiteral("Low pass"), QStringLiteral("High pass")}),
          number(QStringLiteral("Radius (%):"), 0, 100, 30)},
         [](const QImage &p, const std::vector<int> &v) { return FrequencyFilter(p, v[0] == 1, v[1]); },
         0},
    };
    return pages;
}
