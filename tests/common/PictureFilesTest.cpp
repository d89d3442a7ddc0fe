// Pictures written in each format and read back from real files: the size and the colours survive,
// GIF keeps transparency and copes with more than 256 colours, and a failed write leaves no file.
#include "common/PictureFiles.h"
#include "support/TableRows.h"
#include "support/TempTree.h"

#include <QFile>
#include <QImageReader>

#include <gtest/gtest.h>

using namespace PictureFiles;

namespace {

// Four coloured quarters, so a swapped or shifted picture shows.
QImage quarters(QSize size)
{
    // Red, green, white and blue quarters split at half the width and height; for 40 by 30 the
    // split falls at x 20 and y 15, so each sample point below lies well inside one quarter.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const bool right = x >= size.width() / 2, lower = y >= size.height() / 2;
            image.setPixel(x, y,
                           right ? (lower ? qRgb(0, 0, 255) : qRgb(0, 255, 0))
                                 : (lower ? qRgb(255, 255, 255) : qRgb(255, 0, 0)));
        }
    return image;
}

// Only red, green and blue are compared, so alpha plays no part; a tolerance of 0 asks for the
// exact colour.
bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace

TEST(PictureFiles, EachFormatIsWrittenAndReadBack)
{
    struct Row {
        PictureFormat format;
        const char *fileName;
        const char *readerFormat;
        int tolerance; // JPEG is lossy
    };
    // One row per format; only JPEG gets a tolerance, since it is the only lossy one.
    const Row table[] = {
        {PictureFormat::Png, "a.png", "png", 0},
        {PictureFormat::Gif, "a.gif", "gif", 0},
        {PictureFormat::Bmp, "a.bmp", "bmp", 0},
        {PictureFormat::Jpeg, "a.jpg", "jpeg", 24},
    };
    TempTree tree;
    const QImage image = quarters(QSize(40, 30));
    for (const Row &row : table) {
        SCOPED_TRACE(RowLabel(table, row));
        const QString path = tree.path(QString::fromLatin1(row.fileName));
        QString error;
        // Quality 90 is passed for every format; the error text is printed only when the write
        // fails.
        ASSERT_TRUE(WritePicture(image, path, row.format, 90, &error)) << row.fileName << " " << error.toStdString();
        // The format must also be found again from the file name alone.
        EXPECT_EQ(FormatOfFileName(path), row.format);
        // Checks that Qt's reader names the written file's format as the one asked for.
        EXPECT_EQ(QImageReader(path).format(), QByteArray(row.readerFormat)) << row.fileName;
        const PictureRead read = ReadPicture(path);
        ASSERT_FALSE(read.image.isNull()) << row.fileName;
        EXPECT_EQ(read.image.size(), image.size()) << row.fileName;
        // One point per quarter, five pixels in from the picture's edges, where JPEG blurring
        // between quarters does not reach.
        for (QPoint p : {QPoint(5, 5), QPoint(35, 5), QPoint(5, 25), QPoint(35, 25)})
            EXPECT_TRUE(near(read.image.pixel(p), image.pixel(p), row.tolerance))
                << row.fileName << " at " << p.x() << "," << p.y() << ": " << std::hex << read.image.pixel(p);
    }
}

TEST(PictureFiles, GifKeepsTransparencyAndTakesManyColours)
{
    TempTree tree;
    // The left 8 by 8 half becomes opaque red and the right half stays transparent.
    QImage clear(16, 8, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            clear.setPixel(x, y, qRgba(200, 30, 30, 255));
    ASSERT_TRUE(WritePicture(clear, tree.path(QStringLiteral("clear.gif")), PictureFormat::Gif));
    const QImage back = ReadPicture(tree.path(QStringLiteral("clear.gif"))).image;
    ASSERT_EQ(back.size(), clear.size());
    // A point in the transparent half must come back with alpha 0, and one in the opaque half with
    // its exact colour.
    EXPECT_EQ(qAlpha(back.pixel(12, 4)), 0);
    EXPECT_EQ(back.pixel(3, 4), qRgba(200, 30, 30, 255));

    // 256 colours and transparency: no opaque pixel turns transparent.
    QImage full(17, 16, QImage::Format_ARGB32);
    // The 16 by 16 square gets x*16 and y*16 as red and green, so 256 distinct opaque colours,
    // while column 16 stays transparent: 257 colours in all, one more than a GIF palette holds.
    full.fill(Qt::transparent);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            full.setPixel(x, y, qRgba(x * 16, y * 16, 77, 255));
    ASSERT_TRUE(WritePicture(full, tree.path(QStringLiteral("full.gif")), PictureFormat::Gif));
    const QImage fullBack = ReadPicture(tree.path(QStringLiteral("full.gif"))).image;
    ASSERT_EQ(fullBack.size(), full.size());
    int opaque = 0;
    for (int y = 0; y < 16; ++y) {
        EXPECT_EQ(qAlpha(fullBack.pixel(16, y)), 0);
        for (int x = 0; x < 16; ++x)
            opaque += qAlpha(fullBack.pixel(x, y)) == 255;
    }
    // Every one of the 256 opaque pixels must still be opaque, so the transparent entry took no
    // opaque colour's place.
    EXPECT_EQ(opaque, 256);

    // A gradient of 65536 colours is reduced to a palette, not refused.
    QImage gradient(256, 256, QImage::Format_RGB32);
    // Red follows x and green follows y, so all 256 times 256 pixels differ in colour.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            gradient.setPixel(x, y, qRgb(x, y, 128));
    ASSERT_TRUE(WritePicture(gradient, tree.path(QStringLiteral("many.gif")), PictureFormat::Gif));
    const QImage many = ReadPicture(tree.path(QStringLiteral("many.gif"))).image;
    ASSERT_EQ(many.size(), gradient.size());
    // The palette reduction moves colours, hence the wide tolerance of 64.
    EXPECT_TRUE(near(many.pixel(200, 40), gradient.pixel(200, 40), 64));
}

TEST(PictureFiles, JpegQualityAndTransparencyCount)
{
    // The (x*y)%256 term adds fine detail, so the quality setting visibly changes the encoded
    // size.
    const QImage gradient = [] {
        QImage image(128, 128, QImage::Format_RGB32);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
                image.setPixel(x, y, qRgb(x * 2, (x * y) % 256, y * 2));
        return image;
    }();
    // A lower quality must give fewer bytes.
    EXPECT_LT(EncodePicture(gradient, PictureFormat::Jpeg, 20).size(),
              EncodePicture(gradient, PictureFormat::Jpeg, 95).size());
    // What was transparent turns white in a JPEG, not black.
    QImage clear(8, 8, QImage::Format_ARGB32);
    // A wholly transparent picture; JPEG holds no alpha, so the result must be near white within
    // 8.
    clear.fill(Qt::transparent);
    QImage back;
    ASSERT_TRUE(back.loadFromData(EncodePicture(clear, PictureFormat::Jpeg, 90), "jpeg"));
    EXPECT_TRUE(near(back.pixel(4, 4), qRgb(255, 255, 255), 8)) << std::hex << back.pixel(4, 4);
}

TEST(PictureFiles, FailuresLeaveNoFileAndSayWhy)
{
    TempTree tree;
    // The name is taken by a folder: nothing is written, and a reason is given.
    tree.makeDir(QStringLiteral("taken.png"));
    // The same error string is reused, so it is cleared between the cases.
    QString error;
    EXPECT_FALSE(
        WritePicture(quarters(QSize(4, 4)), tree.path(QStringLiteral("taken.png")), PictureFormat::Png, 75, &error));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    // A null image cannot be written, and no file of that name may remain afterwards.
    EXPECT_FALSE(WritePicture(QImage(), tree.path(QStringLiteral("none.gif")), PictureFormat::Gif, 75, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(tree.exists(QStringLiteral("none.gif")));
    // An existing picture is replaced whole.
    const QString path = tree.path(QStringLiteral("old.gif"));
    ASSERT_TRUE(WritePicture(quarters(QSize(30, 30)), path, PictureFormat::Gif));
    // A smaller picture over a larger one at the same path: reading back 6 by 4 shows the whole
    // file was replaced.
    ASSERT_TRUE(WritePicture(quarters(QSize(6, 4)), path, PictureFormat::Gif));
    EXPECT_EQ(ReadPicture(path).image.size(), QSize(6, 4));
    // A file that is no picture, or not there, reads as nothing with a reason.
    tree.write(QStringLiteral("broken.png"), "\x89PNG\r\n\x1a\nnot really");
    // A file that starts like a PNG but holds no picture, and a file that does not exist, both
    // give a null image and a reason.
    for (const QString &name : {QStringLiteral("broken.png"), QStringLiteral("missing.jpg")}) {
        const PictureRead read = ReadPicture(tree.path(name));
        EXPECT_TRUE(read.image.isNull()) << name.toStdString();
        EXPECT_FALSE(read.error.isEmpty()) << name.toStdString();
    }
}
