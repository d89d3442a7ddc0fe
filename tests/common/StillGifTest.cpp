/*
 * Checks DecodeStillGif against Qt's own GIF reader: a picture with a single frame must give the
 * same pixels, and anything else a null image. Test pictures are built in memory with giflib:
 * writeGif writes the screen description, an optional graphics control block and each frame's rows
 * in stored order, and appendBytes collects the output into a QByteArray. readWithQt decodes the
 * same bytes with Qt, and expectSamePixels compares the two results pixel by pixel. The program's
 * own GIF pictures are checked the same way, and animated ones must decode to nothing.
 */
#include "common/StillGif.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// How a test picture is written: a 4-colour palette on a screen, one or more frames.
struct Frame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool interlaced = false;
    // A palette index, or NO_TRANSPARENT_COLOR for none; any other value makes writeGif emit a
    // control block.
    int transparent = NO_TRANSPARENT_COLOR;
};

struct Picture {
    int screenWidth = 0;
    int screenHeight = 0;
    // Palette index of the screen background, seen where no frame covers the screen.
    int background = 0;
    std::vector<Frame> frames;
};

// Output callback for EGifOpen: UserData is the QByteArray given there, and returning the length
// reports every byte as written.
int appendBytes(GifFileType *gif, const GifByteType *data, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(data), length);
    return length;
}

// Rows in the order an interlaced picture stores them.
std::vector<int> rowOrder(int height, bool interlaced)
{
    std::vector<int> rows;
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    // The four interlace passes; for height 19 they give rows 0, 8, 16, then 4, 12, then 2, 6, 10,
    // 14, 18, then the nine odd rows, 19 rows in all.
    for (const auto &[start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
        for (int y = start; y < height; y += step)
            rows.push_back(y);
    return rows;
}

QByteArray writeGif(const Picture &picture)
{
    GifColorType colours[4] = {{200, 10, 10}, {10, 200, 10}, {10, 10, 200}, {250, 250, 250}};
    // A 4-colour global palette, matching the 2 bits of colour resolution given to the screen
    // description.
    ColorMapObject *map = GifMakeMapObject(4, colours);
    QByteArray bytes;
    int error = 0;
    GifFileType *gif = EGifOpen(&bytes, appendBytes, &error);
    // Asks for GIF89, which the graphics control extension needs.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, picture.screenWidth, picture.screenHeight, 2, picture.background, map);
    for (const Frame &frame : picture.frames) {
        // A control block is written for transparency, and before every frame when there are
        // several; the delay is 10.
        if (frame.transparent != NO_TRANSPARENT_COLOR || picture.frames.size() > 1) {
            GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 10, frame.transparent};
            GifByteType extension[4];
            EGifGCBToExtension(&control, extension);
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
        }
        // No frame palette, so each frame uses the global one.
        EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced, nullptr);
        for (const int y : rowOrder(frame.height, frame.interlaced)) {
            std::vector<GifPixelType> line(frame.width);
            for (int x = 0; x < frame.width; ++x)
                line[x] = GifPixelType((x / 2 + y * 3) % 4); // every colour, in diagonal bands
            EGifPutLine(gif, line.data(), frame.width);
        }
    }
    // Closing flushes the remaining bytes through appendBytes; errors are not checked.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return bytes;
}

QImage readWithQt(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The format is forced to GIF rather than guessed.
    QImageReader reader(&buffer, "gif");
    return reader.read();
}

// Same size and the same colour in every pixel (transparent pixels compare as transparent, whatever
// colour they carry).
void expectSamePixels(const QImage &decoded, const QImage &expected)
{
    ASSERT_FALSE(decoded.isNull());
    ASSERT_EQ(decoded.size(), expected.size());
    // Both results must agree on whether they carry an alpha channel.
    EXPECT_EQ(decoded.hasAlphaChannel(), expected.hasAlphaChannel());
    const QImage a = decoded.convertToFormat(QImage::Format_ARGB32);
    const QImage b = expected.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb left = a.pixel(x, y);
            const QRgb right = b.pixel(x, y);
            // Two transparent pixels match whatever colour they hold.
            if (qAlpha(left) == 0 && qAlpha(right) == 0)
                continue;
            ASSERT_EQ(left, right) << "at " << x << "," << y;
        }
}

} // namespace

// Every kind of still picture comes out as Qt's own GIF reader shows it.
TEST(StillGif, DecodesAsQtsReaderDoes)
{
    const struct {
        const char *name;
        Picture picture;
    } cases[] = {
        {"whole screen", {9, 7, 0, {{0, 0, 9, 7}}}},
        {"transparent colour", {9, 7, 0, {{0, 0, 9, 7, false, 3}}}},
        {"interlaced", {5, 19, 0, {{0, 0, 5, 19, true}}}},
        {"frame inside the screen, on the background", {12, 10, 2, {{3, 2, 5, 4}}}},
        {"frame inside the screen, transparent", {12, 10, 2, {{3, 2, 5, 4, false, 1}}}},
        {"frame reaching past the screen", {6, 6, 0, {{4, 4, 5, 5}}}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const QByteArray bytes = writeGif(row.picture);
        expectSamePixels(DecodeStillGif(bytes), readWithQt(bytes));
    }
}

// The program's own pictures, which start-up and the main window show with it.
TEST(StillGif, TheProgramsPicturesAsQtsReaderShowsThem)
{
    const QDir folder(QStringLiteral(VELVOR_SOURCE_DIR "/src/platform/pictures"));
    const QStringList names = folder.entryList({QStringLiteral("*.gif")}, QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "gif");
        // An animated file must give a null image rather than one of its frames.
        if (reader.imageCount() > 1) {
            EXPECT_TRUE(DecodeStillGif(bytes).isNull());
            continue;
        }
        expectSamePixels(DecodeStillGif(bytes), readWithQt(bytes));
    }
}

TEST(StillGif, AnythingButOneWholePictureGivesNothing)
{
    // A valid 4 by 4 still, cut to its first half for the "cut short" case.
    const QByteArray still = writeGif({4, 4, 0, {{0, 0, 4, 4}}});
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"no GIF", QByteArray("<html><body>not a picture</body></html>")},
        {"cut short", still.left(still.size() / 2)},
        {"two frames", writeGif({4, 4, 0, {{0, 0, 4, 4}, {0, 0, 4, 4}}})},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(DecodeStillGif(row.bytes).isNull());
    }
}
