// The effects and adjustments of Picture Desk's previews dialog on small pictures whose pixels are
// known: neutral settings keep the picture, and each effect does what its page says.
#include "markup/picturedesk/PictureEffects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace PictureEffects;

namespace {

QImage colourful()
{
    QImage image(24, 16, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 10, y * 15, (x * y * 7) % 256));
    return image;
}

// The largest difference of one channel between the two pictures.
int largestDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max(
                {largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

const PictureEffect &page(const std::vector<PictureEffect> &pages, const QString &name)
{
    return *std::find_if(pages.begin(), pages.end(), [&](const PictureEffect &e) { return e.page == name; });
}

} // namespace

TEST(PictureEffects, ThePagesAreTheDialogsOwnAndTheirSettingsFitTheirEffects)
{
    QStringList effects, adjust;
    for (const PictureEffect &e : EffectPages())
        effects << e.page;
    for (const PictureEffect &e : AdjustPages())
        adjust << e.page;
    EXPECT_EQ(effects, (QStringList{"User filter", "Bump map", "Lens", "Wave", "Morph filters", "Rotate"}));
    EXPECT_EQ(adjust, (QStringList{"Contrast", "HSV", "HSL", "RGB", "Equalization", "FFT"}));
    // Every page runs with its initial settings, also on the smallest picture.
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(qRgb(10, 20, 30));
    for (const auto *pages : {&EffectPages(), &AdjustPages()})
        for (const PictureEffect &e : *pages) {
            for (const EffectSetting &s : e.settings) {
                EXPECT_LE(s.minimum, s.initial) << qPrintable(e.page);
                EXPECT_GE(s.maximum, s.initial) << qPrintable(e.page);
            }
            EXPECT_FALSE(e.apply(dot, InitialSettings(e)).isNull()) << qPrintable(e.page);
            EXPECT_FALSE(e.apply(colourful(), InitialSettings(e)).isNull()) << qPrintable(e.page);
        }
}

TEST(PictureEffects, NeutralSettingsKeepThePicture)
{
    struct Case {
        const std::vector<PictureEffect> *pages;
        const char *page;
        std::vector<int> settings;
        int tolerance; // the colour models round through fractions
    };
    const Case cases[] = {
        {&EffectPages(), "User filter", {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}, 0},
        {&EffectPages(), "Bump map", {135, 0}, 0},
        {&EffectPages(), "Lens", {50, 50, 40, 100}, 0},
        {&EffectPages(), "Wave", {0, 20, 0}, 0},
        {&EffectPages(), "Morph filters", {0, 1}, 0},
        {&EffectPages(), "Rotate", {0, 1}, 0},
        {&AdjustPages(), "Contrast", {0, 0}, 0},
        {&AdjustPages(), "HSV", {0, 0, 0}, 1},
        {&AdjustPages(), "HSL", {0, 0, 0}, 1},
        {&AdjustPages(), "RGB", {0, 0, 0}, 0},
        {&AdjustPages(), "FFT", {0, 100}, 1},
        {&AdjustPages(), "FFT", {1, 0}, 1},
    };
    const QImage picture = colourful();
    for (const Case &c : cases)
        EXPECT_LE(largestDifference(page(*c.pages, c.page).apply(picture, c.settings), picture), c.tolerance) << c.page;
}

TEST(PictureEffects, EachEffectChangesThePictureAsItsPageSays)
{
    QImage grey(4, 4, QImage::Format_RGB32);
    grey.fill(qRgb(100, 150, 200));
    // Colour shifts and contrast, clamped at the ends.
    EXPECT_EQ(ShiftRgb(grey, 20, -200, 100).pixel(0, 0), qRgb(120, 0, 255));
    EXPECT_EQ(Contrast(grey, -100, 0).pixel(1, 1), qRgb(128, 128, 128));
    EXPECT_EQ(Contrast(grey, 0, 20).pixel(1, 1), qRgb(151, 201, 251));
    EXPECT_EQ(Contrast(grey, 100, 0).pixel(1, 1), qRgb(72, 172, 255));
    // Hue turned half round gives the opposite colour; no value leaves black.
    QImage red(2, 2, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    EXPECT_EQ(ShiftHsv(red, 180, 0, 0).pixel(0, 0), qRgb(0, 255, 255));
    EXPECT_EQ(ShiftHsv(red, 0, 0, -100).pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(ShiftHsl(red, 0, 0, 100).pixel(0, 0), qRgb(255, 255, 255));

    // Equalization spreads a narrow range of levels over the whole range.
    QImage narrow(16, 1, QImage::Format_RGB32);
    for (int x = 0; x < 16; ++x)
        narrow.setPixel(x, 0, qRgb(100 + x, 100 + x, 100 + x));
    const QImage spread = Equalize(narrow);
    EXPECT_EQ(qRed(spread.pixel(0, 0)), 0);
    EXPECT_EQ(qRed(spread.pixel(15, 0)), 255);

    // One white dot on black: dilating grows it to the window, eroding removes it, opening too.
    QImage dot(7, 7, QImage::Format_RGB32);
    dot.fill(Qt::black);
    dot.setPixel(3, 3, qRgb(255, 255, 255));
    const auto whites = [](const QImage &image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == qRgb(255, 255, 255);
        return n;
    };
    EXPECT_EQ(whites(MorphFilter(dot, Morph::Dilate, 3)), 9);
    EXPECT_EQ(whites(MorphFilter(dot, Morph::Erode, 3)), 0);
    EXPECT_EQ(whites(MorphFilter(dot, Morph::Open, 3)), 0);
    EXPECT_EQ(whites(MorphFilter(dot, Morph::Close, 3)), 1);
    // A kernel that takes the left neighbour moves the picture one pixel right.
    const QImage picture = colourful();
    const QImage moved = UserFilter(picture, {0, 0, 0, 1, 0, 0, 0, 0, 0}, 1, 0);
    EXPECT_EQ(moved.pixel(5, 3), picture.pixel(4, 3));
    EXPECT_EQ(UserFilter(grey, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 9, 10).pixel(2, 2), qRgb(110, 160, 210));

    // A low pass takes a fine checkerboard to its mean grey; a high pass keeps a flat picture's brightness.
    QImage checker(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            checker.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const QImage smooth = FrequencyFilter(checker, false, 10);
    for (const QPoint at : {QPoint(0, 0), QPoint(3, 4), QPoint(7, 7)})
        EXPECT_NEAR(qRed(smooth.pixel(at)), 128, 1) << at.x() << "," << at.y();
    EXPECT_LE(largestDifference(FrequencyFilter(grey, true, 50), grey), 1);
    // Odd sizes are padded and cropped back.
    EXPECT_EQ(FrequencyFilter(colourful().copy(0, 0, 13, 7), false, 50).size(), QSize(13, 7));

    // The lens magnifies round its centre and leaves what lies outside it.
    const QImage lensed = Lens(picture, 50, 50, 25, 300);
    EXPECT_EQ(lensed.pixel(0, 0), picture.pixel(0, 0));
    EXPECT_NE(lensed.pixel(13, 8), picture.pixel(13, 8));
    // The wave shifts rows sideways but keeps the columns' order within a row.
    const QImage waved = Wave(picture, 10, 50, 90);
    EXPECT_NE(waved, picture.convertToFormat(QImage::Format_RGB32));
    // Bump mapping lights a slope facing the light and darkens one facing away.
    QImage ramp(9, 3, QImage::Format_RGB32);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 3; ++y)
            ramp.setPixel(x, y, qRgb(100 + x * 10, 100 + x * 10, 100 + x * 10));
    EXPECT_LT(qRed(BumpMap(ramp, 0, 200).pixel(4, 1)), qRed(ramp.pixel(4, 1)));
    EXPECT_GT(qRed(BumpMap(ramp, 180, 200).pixel(4, 1)), qRed(ramp.pixel(4, 1)));
}
