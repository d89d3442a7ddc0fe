#pragma once
// The effects and adjustments of Picture Desk's previews dialog, as a table: each page names its
// effect, lists its few settings (all whole numbers) and gives the pixel work that applies them.
// Settings that depend on the picture's size are in percent of it, so a small preview shows what
// the whole picture will get.
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct EffectSetting {
    QString label;
    int minimum = 0;
    int maximum = 100;
    int initial = 0;
    QStringList choices; // a choice list instead of a number box; the value is the choice's index
};

struct PictureEffect {
    QString page;
    std::vector<EffectSetting> settings;
    std::function<QImage(const QImage &, const std::vector<int> &)> apply;
    // The first GridColumns * GridColumns settings are shown as a square without labels (a kernel).
    int gridColumns = 0;
};

// The pages of "Effects..." and of "Image Adjust...".
const std::vector<PictureEffect> &EffectPages();
const std::vector<PictureEffect> &AdjustPages();

// The settings' initial values.
std::vector<int> InitialSettings(const PictureEffect &effect);

namespace PictureEffects {

// Contrast -100..100 (0 keeps it, -100 makes the picture flat grey), brightness -100..100.
QImage Contrast(const QImage &picture, int contrast, int brightness);
// Hue turned by Hue degrees; saturation and value (or lightness) moved by -100..100 percent.
QImage ShiftHsv(const QImage &picture, int hue, int saturation, int value);
QImage ShiftHsl(const QImage &picture, int hue, int saturation, int lightness);
// Each channel moved by -255..255.
QImage ShiftRgb(const QImage &picture, int red, int green, int blue);
// Each channel's levels spread over the whole range by its histogram.
QImage Equalize(const QImage &picture);
// Lit from LightAngle degrees as if the brightness were height; Depth 0 changes nothing.
QImage BumpMap(const QImage &picture, int lightAngle, int depth);
// A magnifying lens centred at (CentreX, CentreY) percent, its radius in percent of the shorter side;
// Refraction 100 changes nothing, more magnifies.
QImage Lens(const QImage &picture, int centreX, int centreY, int radius, int refraction);
// Rows shifted along a sine: amplitude in percent of the width, wave length in percent of the height.
QImage Wave(const QImage &picture, int amplitude, int waveLength, int phase);
enum class Morph { Dilate, Erode, Open, Close };
// Maximum (dilate) or minimum (erode) over a square Window pixels wide, or one after the other.
QImage MorphFilter(const QImage &picture, Morph kind, int window);
// A 3 x 3 convolution (row by row), each sum divided by Divisor (0 counts as 1) plus Bias.
QImage UserFilter(const QImage &picture, const std::vector<int> &kernel, int divisor, int bias);

// Through the Fourier transform: the frequencies farther from nought than Radius percent of the
// highest (low pass) or nearer (high pass, which keeps the mean brightness) are taken out.
QImage FrequencyFilter(const QImage &picture, bool highPass, int radius);

} // namespace PictureEffects
