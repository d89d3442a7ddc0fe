/*
 * Tests how picture files are classified and read. DetectGraphicType decides by extension, and for
 * GIF and bitmap names it also needs the matching signature. ReadGraphic decodes the file and
 * fills the picture information: type, file name, size, colour count and a zoom reset to 1. When
 * decoding fails it leaves the image and the information as they were. Each test writes its files
 * into a TempTree and makes most pictures in memory by encoding a single-colour QImage through
 * Qt's writers.
 */
#include "imagemap/GraphicLoader.h"
#include "support/TempTree.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// A 1 x 1 GIF with a global colour table of two entries, and the same picture with a local
// colour table instead.
const QByteArray GifWithGlobalTable = QByteArray::fromHex("474946383961"
                                                          "01000100"
                                                          "800000"
                                                          "000000ffffff"
                                                          "2c"
                                                          "00000000"
                                                          "01000100"
                                                          "00"
                                                          "02"
                                                          "024401"
                                                          "00"
                                                          "3b");
const QByteArray GifWithLocalTable = QByteArray::fromHex("474946383961"
                                                         "01000100"
                                                         "000000"
                                                         "2c"
                                                         "00000000"
                                                         "01000100"
                                                         "80"
                                                         "000000ffffff"
                                                         "02"
                                                         "024401"
                                                         "00"
                                                         "3b");

// Encodes the image in the named Qt format into memory; if Qt cannot write that format the test is
// marked failed, but the bytes written so far are still returned.
QByteArray Encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

// A picture of one colour in the given pixel format, so the cases differ only in size, format and
// encoder.
QImage Filled(int w, int h, QImage::Format format)
{
    QImage image(w, h, format);
    image.fill(Qt::darkCyan);
    return image;
}

} // namespace

TEST(GraphicLoader, DetectsTypesByExtensionAndSignature)
{
    TempTree tree;
    // A directory named like a picture, to show that a folder is not taken for a picture file.
    tree.makeDir(QStringLiteral("folder.png"));
    struct Case {
        const char *name;
        QByteArray bytes;
        TGraphicType type;
    };
    // GIF and bitmap names need both the extension and a matching signature, either read ignoring
    // case. png, jpe, jpg and jpeg follow the extension alone, whatever the bytes, and other or
    // missing extensions are unknown.
    const Case cases[] = {
        {"map.gif", "GIF89a....", gtGIF},
        {"map.bmp", "GIF89a....", gtUnknown},
        {"lower.gif", "gif89a", gtGIF},
        {"fake.gif", "PNG", gtUnknown},
        {"pic.bmp", "BM......", gtBitmap},
        {"PIC2.BMP", "bm", gtBitmap},
        {"any.png", "not a picture at all", gtPNG},
        {"any.jpe", "\x89PNG", gtJPEG},
        {"any.jpg", "", gtJPEG},
        {"any.JPEG", "x", gtJPEG},
        {"notes.txt", "GIF89a", gtUnknown},
        {"noextension", "GIF89a", gtUnknown},
    };
    for (const Case &c : cases) {
        const QString path = tree.write(QString::fromLatin1(c.name), c.bytes);
        EXPECT_EQ(GraphicLoader::DetectGraphicType(path), c.type) << c.name;
    }
    // A missing file and a folder both give unknown, not the type their extension suggests.
    EXPECT_EQ(GraphicLoader::DetectGraphicType(tree.path(QStringLiteral("missing.png"))), gtUnknown);
    EXPECT_EQ(GraphicLoader::DetectGraphicType(tree.path(QStringLiteral("folder.png"))), gtUnknown);
}

TEST(GraphicLoader, FillsThePictureInformation)
{
    TempTree tree;
    struct Case {
        const char *name;
        QByteArray bytes;
        TGraphicType type;
        int width;
        int height;
        int colors;
    };
    // The colour counts are fixed per case: 256 for the grey JPEG, 16777216 for the true-colour
    // JPEG, the bitmap and the 64-bit PNG, and 2 from the GIF's table.
    const Case cases[] = {
        {"rgb.png", Encoded(Filled(30, 20, QImage::Format_RGB32), "PNG"), gtPNG, 30, 20, 256},
        {"deep.png", Encoded(Filled(3, 2, QImage::Format_RGBA64), "PNG"), gtPNG, 3, 2, 16777216},
        {"colour.jpg", Encoded(Filled(16, 8, QImage::Format_RGB32), "JPEG"), gtJPEG, 16, 8, 16777216},
        {"grey.jpeg", Encoded(Filled(8, 16, QImage::Format_Grayscale8), "JPEG"), gtJPEG, 8, 16, 256},
        {"table.gif", GifWithGlobalTable, gtGIF, 1, 1, 2},
        {"true.bmp", Encoded(Filled(5, 4, QImage::Format_RGB32), "BMP"), gtBitmap, 5, 4, 16777216},
    };
    for (const Case &c : cases) {
        const QString path = tree.write(QString::fromLatin1(c.name), c.bytes);
        QImage image;
        TGraphicFileInfo info;
        // Zoom starts at 4 so the check below shows that reading a picture resets it to 1.
        info.Zoom = 4.0;
        // ASSERT stops at the first file that fails to read and names it.
        ASSERT_TRUE(GraphicLoader::ReadGraphic(path, GraphicLoader::DetectGraphicType(path), image, info)) << c.name;
        EXPECT_EQ(info.GraphicType, c.type) << c.name;
        // FileName takes the path exactly as it was passed.
        EXPECT_EQ(info.FileName, path) << c.name;
        EXPECT_EQ(info.Width, c.width) << c.name;
        EXPECT_EQ(info.Height, c.height) << c.name;
        EXPECT_EQ(image.size(), QSize(c.width, c.height)) << c.name;
        EXPECT_EQ(info.ColorCount, c.colors) << c.name;
        EXPECT_EQ(info.Zoom, 1.0) << c.name;
    }
}

TEST(GraphicLoader, AGifWithoutAGlobalTableKeepsTheEarlierColourCount)
{
    TempTree tree;
    const QString path = tree.write(QStringLiteral("local.gif"), GifWithLocalTable);
    QImage image;
    TGraphicFileInfo info;
    // An earlier count of 77 must survive, because this GIF's only colour table is a local one.
    info.ColorCount = 77;
    ASSERT_TRUE(GraphicLoader::ReadGraphic(path, gtGIF, image, info));
    EXPECT_EQ(info.ColorCount, 77);
}

TEST(GraphicLoader, UndecodableFilesChangeNothing)
{
    TempTree tree;
    const QByteArray png = Encoded(Filled(4, 4, QImage::Format_RGB32), "PNG");
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // The cases are a PNG signature followed by junk, real PNG bytes under a JPEG name, and a GIF
    // header with nothing after it.
    const Case cases[] = {
        {"broken.png", "\x89PNG\r\n\x1a\n but then nothing useful"},
        {"png-inside.jpg", png}, // the extension decides the decoder
        {"empty.gif", "GIF89a"},
    };
    for (const Case &c : cases) {
        const QString path = tree.write(QString::fromLatin1(c.name), c.bytes);
        // A 2 x 2 image and an old FileName go in, so the test can see that a failed read leaves
        // both unchanged.
        QImage image(2, 2, QImage::Format_RGB32);
        TGraphicFileInfo info;
        info.FileName = QStringLiteral("/old.png");
        EXPECT_FALSE(GraphicLoader::ReadGraphic(path, GraphicLoader::DetectGraphicType(path), image, info)) << c.name;
        EXPECT_EQ(info.FileName, QStringLiteral("/old.png")) << c.name;
        EXPECT_EQ(image.size(), QSize(2, 2)) << c.name;
    }
}
