// Picture Desk's edits on small pictures whose every pixel is known.
#include "markup/picturedesk/PictureEdits.h"

#include "NumberedPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace PictureEdits;

namespace {

// Builds a 64 by 64 picture whose channels follow x and y, e.g. pixel (10, 50) gets red 40, green
// 200 and blue (10+50)*2 = 120; red takes 64 values and green takes 64 values, so there are 4096
// different red and green pairs.
QImage gradient()
{
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) * 2));
    return image;
}

} // namespace

TEST(PictureEdits, QuarterTurnsMoveEveryPixelExactly)
{
    const QImage picture = numberedPicture(3, 2);
    const QImage left = RotatePicture(picture, 90, false);
    // A quarter turn swaps the sides, so the 3 by 2 picture becomes 2 wide and 3 high.
    ASSERT_EQ(left.size(), QSize(2, 3));
    // Counter-clockwise: the top-right pixel comes to the top-left, the top-left to the bottom-left.
    EXPECT_EQ(left.pixel(0, 0), picture.pixel(2, 0));
    EXPECT_EQ(left.pixel(0, 2), picture.pixel(0, 0));
    // Counter-clockwise, new (x, y) takes old (oldWidth-1-y, x): (1, 2) takes (3-1-2, 1) = (0, 1).
    EXPECT_EQ(left.pixel(1, 2), picture.pixel(0, 1));
    // -90 turns clockwise, so new (0, 0) takes old (0, oldHeight-1) = (0, 1).
    EXPECT_EQ(RotatePicture(picture, -90, false).pixel(0, 0), picture.pixel(0, 1));
    struct Pair {
        double first, second;
    };
    // Each pair adds up to zero or a whole turn (180 then 180 is 360, -90 then -270 is -360), so
    // the result must equal the start exactly.
    for (const Pair &p : {Pair{90, -90}, Pair{180, -180}, Pair{270, -270}, Pair{-90, -270}, Pair{180, 180}})
        EXPECT_EQ(RotatePicture(RotatePicture(picture, p.first, false), p.second, false)
                      .convertToFormat(QImage::Format_RGB32),
                  picture)
            << p.first << " then " << p.second;
    // A half turn is the same as mirroring both ways.
    EXPECT_EQ(RotatePicture(picture, 180, false).convertToFormat(QImage::Format_RGB32), picture.mirrored(true, true));
}

TEST(PictureEdits, AnyAngleGrowsThePictureAndFillsTheCornersWithTheBackground)
{
    // A black 20 by 20 square turned by 45 degrees spans 20 times the square root of 2, about 28.3
    // pixels, hence the range 28 to 30 below.
    QImage square(20, 20, QImage::Format_RGB32);
    square.fill(Qt::black);
    // The same bounds hold with and without smoothing.
    for (bool antialias : {false, true}) {
        const QImage turned = RotatePicture(square, 45, antialias, Qt::white);
        EXPECT_GE(turned.width(), 28) << antialias;
        EXPECT_LE(turned.width(), 30) << antialias;
        // The corner lies outside the turned square and gets the white background; the centre
        // stays inside the black.
        EXPECT_EQ(turned.pixel(0, 0), qRgb(255, 255, 255)) << antialias;
        EXPECT_EQ(turned.pixel(turned.width() / 2, turned.height() / 2), qRgb(0, 0, 0)) << antialias;
    }
}

TEST(PictureEdits, GreyAndNegative)
{
    const QImage picture = gradient();
    const QImage grey = ConvertToGray(picture);
    ASSERT_EQ(grey.size(), picture.size());
    // The corners and one inside point must each come out with equal red, green and blue.
    for (QPoint p : {QPoint(0, 0), QPoint(63, 0), QPoint(10, 50), QPoint(63, 63)}) {
        const QRgb c = grey.pixel(p);
        EXPECT_TRUE(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c)) << p.x() << "," << p.y();
    }
    QImage red(2, 2, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    // Each channel becomes 255 minus itself: (255, 0, 0) turns into (0, 255, 255).
    EXPECT_EQ(PictureEdits::Negative(red).pixel(1, 1), qRgb(0, 255, 255));
    EXPECT_EQ(PictureEdits::Negative(PictureEdits::Negative(picture)), picture);
}

TEST(PictureEdits, ReducingColoursKeepsAtMostTheNumberAskedFor)
{
    const QImage picture = gradient();
    // The gradient's 4096 red and green pairs make more than 1000 colours certain.
    ASSERT_GT(CountColors(picture), 1000);
    for (int colors : {2, 8, 16, 256}) {
        for (bool dither : {false, true}) {
            const QImage reduced = ReduceColors(picture, colors, dither);
            EXPECT_EQ(reduced.size(), picture.size());
            EXPECT_LE(CountColors(reduced), colors) << colors << " " << dither;
            // At least min(colors, 2) colours remain, so the reduction never collapses the picture
            // to a single colour.
            EXPECT_GE(CountColors(reduced), std::min(colors, 2)) << colors << " " << dither;
        }
    }
    // Two colours of a black and white picture stay black and white.
    QImage halves(8, 8, QImage::Format_RGB32);
    // Left half black, right half white: exactly two colours.
    halves.fill(Qt::white);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            halves.setPixel(x, y, qRgb(0, 0, 0));
    EXPECT_EQ(ReduceColors(halves, 2, false), halves);
    // Asking for zero colours returns the picture unchanged, dithering or not.
    EXPECT_EQ(ReduceColors(picture, 0, true), picture);
}

TEST(PictureEdits, PropertiesTextNamesEachFact)
{
    PictureFacts facts;
    facts.formatName = QStringLiteral("PNG");
    facts.size = QSize(640, 480);
    facts.bitsPerSample = 8;
    facts.dpiHeight = 72;
    facts.dpiWidth = 96;
    facts.colors = 1234;
    // Height comes before width and the dots-per-inch height before its width; the tab counts
    // align the values, and blank lines split the groups.
    EXPECT_EQ(PropertiesText(facts), QStringLiteral("Format\t\t\tPNG\n\nHeight\t\t\t480\nWidth\t\t\t640\n\n"
                                                    "Bits Per Sample\t\t8\nDots Per Inch Height\t72\n"
                                                    "Dots Per Inch Width\t96\n\nColors\t\t\t1234"));
}

TEST(PictureEdits, ReducingColoursReportsItsProgressUpToTheEnd)
{
    std::vector<int> heard;
    // The callback receives each progress percentage in the order it is reported.
    ReduceColors(gradient(), 16, true, [&](int percent) { heard.push_back(percent); });
    // At least ten reports, starting at 0, ending at 100 and never going down.
    ASSERT_GE(heard.size(), 10u);
    EXPECT_EQ(heard.front(), 0);
    EXPECT_EQ(heard.back(), 100);
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
}
