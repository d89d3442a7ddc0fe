// Thumbnails written beside real pictures and read back: the size that fits the box, the format and
// name asked for, and no file at all when the prefix or the write is refused.
#include "markup/image/ImageThumbnail.h"
#include "support/TableRows.h"
#include "support/TempTree.h"

#include <QDir>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

using namespace ImageMarkup;

namespace {

// Saves a dark cyan picture of the given size at name inside tree, creating its folders first, and
// returns the full path. A failed save is recorded as a failure, but the path is still returned.
QString writePicture(const TempTree &tree, const QString &name, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QDir().mkpath(QFileInfo(tree.path(name)).absolutePath());
    const QString path = tree.path(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

} // namespace

TEST(ImageThumbnail, IsWrittenAtTheSizeThatFitsTheBox)
{
    struct Row {
        QSize picture;
        QSize box;
        ThumbnailFormat format;
        QSize expected;
    };
    // Columns are picture size, box, format, and the size expected on disk. For example, 100 by
    // 1000 in a 10 by 1000 box scales by 10/100 to 10 by 100, and 64 by 48 in 50 by 50 gives a
    // height of 37.5, written as 38.
    const Row table[] = {
        {{400, 200}, {50, 50}, ThumbnailFormat::Jpeg, {50, 25}},
        {{400, 200}, {50, 50}, ThumbnailFormat::Gif, {50, 25}},
        {{30, 20}, {50, 50}, ThumbnailFormat::Gif, {30, 20}}, // never grows
        {{200, 100}, {100, 50}, ThumbnailFormat::Jpeg, {100, 50}},
        {{64, 48}, {50, 50}, ThumbnailFormat::Jpeg, {50, 38}}, // 37.5 rounds to the even 38
        {{100, 1000}, {10, 1000}, ThumbnailFormat::Gif, {10, 100}},
    };
    for (const Row &row : table) {
        SCOPED_TRACE(RowLabel(table, row));
        // A fresh tree for each row, so files from one row never meet the next.
        TempTree tree;
        const QString picture = writePicture(tree, QStringLiteral("pics/cat.png"), row.picture);
        ThumbnailRequest request;
        request.picturePath = picture;
        // The prefix goes before the picture's base name and the format picks the extension,
        // giving small_cat.gif or small_cat.jpg beside the picture.
        request.prefix = QStringLiteral("small_");
        request.format = row.format;
        request.box = row.box;
        const Thumbnail thumbnail = CreateThumbnail(request);
        const bool gif = row.format == ThumbnailFormat::Gif;
        ASSERT_TRUE(thumbnail.ok) << thumbnail.error.toStdString();
        EXPECT_EQ(thumbnail.path,
                  tree.path(gif ? QStringLiteral("pics/small_cat.gif") : QStringLiteral("pics/small_cat.jpg")));
        EXPECT_EQ(thumbnail.size, row.expected);
        QImageReader reader(thumbnail.path);
        // The file on disk must read back in the format that was asked for.
        EXPECT_EQ(reader.format(), gif ? QByteArray("gif") : QByteArray("jpeg"));
        // The pixels are decoded, so the written image, not only the reported size, must match.
        EXPECT_EQ(reader.read().size(), row.expected) << row.picture.width() << "x" << row.picture.height();
    }
}

TEST(ImageThumbnail, EmptyPrefixMeansTnAndAnExistingThumbnailIsReplaced)
{
    TempTree tree;
    const QString picture = writePicture(tree, QStringLiteral("cat.png"), QSize(80, 80));
    // A file already at tn_cat.jpg must be replaced by the new thumbnail.
    tree.write(QStringLiteral("tn_cat.jpg"), "old bytes");
    ThumbnailRequest request;
    request.picturePath = picture;
    // A cleared prefix falls back to tn_.
    request.prefix.clear();
    const Thumbnail thumbnail = CreateThumbnail(request);
    ASSERT_TRUE(thumbnail.ok) << thumbnail.error.toStdString();
    EXPECT_EQ(thumbnail.path, tree.path(QStringLiteral("tn_cat.jpg")));
    // 80 by 80 with the request's default box comes out 50 by 50.
    EXPECT_EQ(QImage(thumbnail.path).size(), QSize(50, 50));
}

TEST(ImageThumbnail, RefusedPrefixesAndFailedWritesLeaveNoFile)
{
    TempTree tree;
    const QString picture = writePicture(tree, QStringLiteral("site/pics/cat.png"), QSize(80, 40));
    // Each prefix leads out of the folder, holds a separator, or is absolute. Each is refused with
    // an empty path and an error that mentions the prefix.
    for (const char *prefix : {"../", "..", "a/b", "/tmp/", "x\\y"}) {
        ThumbnailRequest request;
        request.picturePath = picture;
        request.prefix = QString::fromLatin1(prefix);
        const Thumbnail thumbnail = CreateThumbnail(request);
        EXPECT_FALSE(thumbnail.ok) << prefix;
        EXPECT_TRUE(thumbnail.path.isEmpty()) << prefix;
        EXPECT_TRUE(thumbnail.error.contains(QStringLiteral("prefix"))) << prefix;
    }
    // Neither the parent folder nor the picture's folder gains a file from the refused requests.
    EXPECT_EQ(QDir(tree.path(QStringLiteral("site"))).entryList(QDir::Files).size(), 0);
    EXPECT_EQ(QDir(tree.path(QStringLiteral("site/pics"))).entryList(QDir::Files),
              QStringList{QStringLiteral("cat.png")});

    // The thumbnail's name is taken by a folder: the write fails and says where.
    tree.makeDir(QStringLiteral("site/pics/tn_cat.gif"));
    // With its default prefix, the request names tn_cat.gif, which is the folder made above.
    ThumbnailRequest request;
    request.picturePath = picture;
    request.format = ThumbnailFormat::Gif;
    const Thumbnail blocked = CreateThumbnail(request);
    EXPECT_FALSE(blocked.ok);
    EXPECT_TRUE(blocked.path.isEmpty());
    // The error names the blocked path with native separators.
    EXPECT_TRUE(blocked.error.contains(QDir::toNativeSeparators(tree.path(QStringLiteral("site/pics/tn_cat.gif")))));

    // A picture that cannot be read gives a reason, not a thumbnail.
    tree.write(QStringLiteral("site/pics/bad.png"), "not a picture");
    // The request keeps the GIF format, so a thumbnail would have been named tn_bad.gif.
    request.picturePath = tree.path(QStringLiteral("site/pics/bad.png"));
    const Thumbnail unreadable = CreateThumbnail(request);
    EXPECT_FALSE(unreadable.ok);
    EXPECT_FALSE(tree.exists(QStringLiteral("site/pics/tn_bad.gif")));
}

// Whatever the picture's own format (a palette of two colours or of one bit, grey, with an alpha
// channel), the thumbnail shows its colours.
TEST(ImageThumbnail, KeepsThePicturesColoursWhateverItsFormat)
{
    // Both palette entries hold the colour, so the picture shows it whichever index the pixels
    // use.
    const auto mono = [](QRgb colour) {
        QImage image(400, 200, QImage::Format_Mono);
        image.setColorTable({colour, colour});
        image.fill(0);
        return image;
    };
    const auto filled = [](QImage::Format format, QRgb colour) {
        QImage image(400, 200, format);
        image.fill(QColor::fromRgba(colour));
        return image;
    };
    QImage palette(400, 200, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(200, 30, 30), qRgb(30, 200, 30)});
    // Every pixel takes index 1, the second colour, so green is expected.
    palette.fill(1);
    const struct {
        const char *name;
        QImage picture;
        const char *file;
        QRgb expected;
    } cases[] = {
        {"one-bit palette PNG of blue", mono(qRgb(0, 0, 255)), "blue.png", qRgb(0, 0, 255)},
        {"one-bit palette BMP of orange", mono(qRgb(255, 128, 0)), "orange.bmp", qRgb(255, 128, 0)},
        {"eight-bit palette PNG", palette, "green.png", qRgb(30, 200, 30)},
        {"grey PNG", filled(QImage::Format_Grayscale8, qRgb(90, 90, 90)), "grey.png", qRgb(90, 90, 90)},
        {"true colour PNG", filled(QImage::Format_RGB32, qRgb(10, 120, 220)), "rgb.png", qRgb(10, 120, 220)},
        {"red PNG with an alpha channel", filled(QImage::Format_ARGB32, qRgba(255, 0, 0, 255)), "red.png",
         qRgb(255, 0, 0)},
    };
    // Each source picture is written both as a JPEG and as a GIF thumbnail.
    for (const auto &c : cases) {
        for (const ThumbnailFormat format : {ThumbnailFormat::Jpeg, ThumbnailFormat::Gif}) {
            const bool gif = format == ThumbnailFormat::Gif;
            SCOPED_TRACE(std::string(c.name) + (gif ? " as GIF" : " as JPEG"));
            TempTree tree;
            const QString path = tree.path(QString::fromLatin1(c.file));
            // QImage::save picks the file format from the extension, so each row's picture is
            // stored as PNG or BMP.
            ASSERT_TRUE(c.picture.save(path));
            ThumbnailRequest request;
            request.picturePath = path;
            request.format = format;
            const Thumbnail thumbnail = CreateThumbnail(request);
            ASSERT_TRUE(thumbnail.ok) << thumbnail.error.toStdString();
            const QImage written(thumbnail.path);
            ASSERT_FALSE(written.isNull());
            // The middle pixel is sampled, and each channel may differ from the expected colour by
            // up to 8.
            const QRgb middle = written.pixel(written.width() / 2, written.height() / 2);
            EXPECT_NEAR(qRed(middle), qRed(c.expected), 8);
            EXPECT_NEAR(qGreen(middle), qGreen(c.expected), 8);
            EXPECT_NEAR(qBlue(middle), qBlue(c.expected), 8);
        }
    }
}
