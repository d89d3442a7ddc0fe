/*
 * Reads pictures through QImageReader and encodes them in memory as PNG, JPEG, BMP or GIF;
 * WritePicture then hands the bytes to GeneralUtils::WriteFileText. GIF takes its own path:
 * toPalette cuts the picture to at most 256 colours, one of them transparent, and encodeGif feeds
 * that indexed image to giflib a line at a time, with giflib's output callback appending to a
 * QByteArray. For the other formats QImageWriter writes into a QBuffer, after any alpha has been
 * blended onto white for the formats that cannot hold it.
 */
#include "common/PictureFiles.h"

#include "common/GeneralUtils.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QImageWriter>

#include <gif_lib.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

namespace PictureFiles {

namespace {

// This is giflib's output callback. UserData is the QByteArray that encodeGif passed to EGifOpen,
// and returning the full length tells giflib that every byte was taken.
int appendToBuffer(GifFileType *gif, const GifByteType *bytes, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(bytes), length);
    return length;
}

QString gifError(int code)
{
    // GifErrorString can return null for a code it does not know, hence the fallback text.
    const char *text = GifErrorString(code);
    return QStringLiteral("GIF encoding failed: ") + QString::fromLatin1(text ? text : "unknown error");
}

// The picture in at most 256 colours: its own colours when it has so few, else a dithered reduction.
// Pixels that are more than half transparent all take one palette entry, which the file marks as
// transparent (TransparentIndex, -1 when there is none).
QImage toPalette(const QImage &image, int &transparentIndex)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // A pixel is clear when its alpha is below 128. Every other pixel counts as opaque with its
    // alpha forced to 0xff, so two colours that differ only in alpha share one entry.
    const auto clear = [](QRgb pixel) { return qAlpha(pixel) < 128; };
    QHash<QRgb, int> own;
    bool hasClear = false;
    // Scanning stops at the first row that ends with more than 256 colours found, which is enough
    // to know a reduction is needed; within that last row the count can grow well past 257.
    for (int y = 0; y < argb.height() && own.size() <= 256; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (clear(line[x]))
                hasClear = true;
            else if (!own.contains(line[x] | 0xff000000u))
                own.insert(line[x] | 0xff000000u, int(own.size()));
        }
    }
    QImage indexed;
    // One entry is kept back for the clear pixels, so 255 own colours plus transparency still fit
    // exactly, while 256 plus transparency go to dithering. Clear pixels are written as 0 here and
    // given the transparent index below.
    if (own.size() + (hasClear ? 1 : 0) <= 256) {
        QList<QRgb> table(own.size());
        for (auto it = own.cbegin(); it != own.cend(); ++it)
            table[it.value()] = it.key();
        indexed = QImage(argb.size(), QImage::Format_Indexed8);
        indexed.setColorTable(table);
        for (int y = 0; y < argb.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
            uchar *out = indexed.scanLine(y);
            for (int x = 0; x < argb.width(); ++x)
                out[x] = clear(line[x]) ? 0 : uchar(own.value(line[x] | 0xff000000u));
        }
    } else {
        // Alpha is dropped first, so Qt's dithered reduction to 256 colours works on the colours
        // alone.
        indexed = argb.convertToFormat(QImage::Format_RGB32)
                      .convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither | Qt::PreferDither);
    }
    transparentIndex = -1;
    if (!hasClear)
        return indexed;
    QList<QRgb> table = indexed.colorTable();
    // A full palette gives up its last entry to transparency; its pixels take the nearest other colour.
    uchar nearest = 255;
    // Only the dithered path can give 256 entries. For example, with 300 colours plus clear
    // pixels, entry 255 is dropped, the transparent entry takes index 255, and the former 255
    // pixels get whichever of entries 0 to 254 has the smallest summed red, green and blue
    // difference.
    if (table.size() == 256) {
        int best = INT_MAX;
        for (int i = 0; i < 255; ++i) {
            const int d = std::abs(qRed(table[i]) - qRed(table[255])) + std::abs(qGreen(table[i]) - qGreen(table[255]))
                          + std::abs(qBlue(table[i]) - qBlue(table[255]));
            if (d < best) {
                best = d;
                nearest = uchar(i);
            }
        }
        table.removeLast();
    }
    // The transparent entry goes straight after the kept colours: 10 own colours give index 10 and
    // an 11-entry table.
    transparentIndex = int(table.size());
    table.append(qRgba(0, 0, 0, 0));
    indexed.setColorTable(table);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        uchar *out = indexed.scanLine(y);
        for (int x = 0; x < argb.width(); ++x) {
            if (clear(line[x]))
                out[x] = uchar(transparentIndex);
            else if (out[x] == 255 && transparentIndex == 255)
                out[x] = nearest;
        }
    }
    return indexed;
}

QByteArray encodeGif(const QImage &image, QString *error)
{
    int transparentIndex = -1;
    const QImage indexed = toPalette(image, transparentIndex);
    const QList<QRgb> table = indexed.colorTable();
    // giflib wants a power of two colours, at least two.
    int mapSize = 2;
    // For example, 11 entries give 16, a one-entry table (an all-clear picture) gives 2, and 256
    // stays 256; the padding entries are black.
    while (mapSize < table.size())
        mapSize *= 2;
    std::vector<GifColorType> colours(mapSize, GifColorType{0, 0, 0});
    for (int i = 0; i < table.size(); ++i)
        colours[i] = GifColorType{GifByteType(qRed(table[i])), GifByteType(qGreen(table[i])),
                                  GifByteType(qBlue(table[i]))};
    // The unique_ptr frees the map on every return, which comes after the file has been closed.
    std::unique_ptr<ColorMapObject, void (*)(ColorMapObject *)> map(GifMakeMapObject(mapSize, colours.data()),
                                                                    GifFreeMapObject);
    if (!map) {
        if (error)
            *error = gifError(E_GIF_ERR_NOT_ENOUGH_MEM);
        return {};
    }

    QByteArray bytes;
    int code = 0;
    GifFileType *gif = EGifOpen(&bytes, appendToBuffer, &code);
    if (!gif) {
        if (error)
            *error = gifError(code);
        return {};
    }
    // GIF89a is needed for the graphics control extension that carries the transparent index.
    EGifSetGifVersion(gif, true);
    // The arguments are colour resolution 8, background index 0, and the map as the global colour
    // table.
    bool ok = EGifPutScreenDesc(gif, indexed.width(), indexed.height(), 8, 0, map.get()) == GIF_OK;
    if (ok && transparentIndex >= 0) {
        // Disposal unspecified, no user input, zero delay, plus the transparent index, packed into
        // the 4-byte extension block.
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, transparentIndex};
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    // Each row is copied out because EGifPutLine takes a non-const pointer.
    std::vector<GifPixelType> line(indexed.width());
    for (int y = 0; ok && y < indexed.height(); ++y) {
        std::copy_n(indexed.constScanLine(y), indexed.width(), line.data());
        ok = EGifPutLine(gif, line.data(), indexed.width()) == GIF_OK;
    }
    // The error is read before closing because EGifCloseFile frees gif. A failed put reports its
    // own error; only when every put succeeded does a failing close give the code.
    const int failure = gif->Error;
    if (EGifCloseFile(gif, &code) != GIF_OK && ok) {
        ok = false;
    } else if (!ok) {
        code = failure;
    }
    if (!ok) {
        if (error)
            *error = gifError(code);
        return {};
    }
    return bytes;
}

} // namespace

// The frame count is asked only of formats that animate, and a count below 1 still means one
// picture. read() decodes only the first image.
PictureRead ReadPicture(const QString &fileName)
{
    QImageReader reader(fileName);
    PictureRead result;
    if (reader.supportsAnimation())
        result.frames = std::max(1, reader.imageCount());
    result.image = reader.read();
    if (result.image.isNull())
        result.error = reader.errorString();
    return result;
}

QByteArray EncodePicture(const QImage &image, PictureFormat format, int jpegQuality, QString *error)
{
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("There is no picture to write.");
        return {};
    }
    if (format == PictureFormat::Gif)
        return encodeGif(image, error);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Any other format, in effect PNG, is written as PNG.
    const char *name = format == PictureFormat::Jpeg ? "jpeg" : format == PictureFormat::Bmp ? "bmp" : "png";
    QImageWriter writer(&buffer, name);
    if (format == PictureFormat::Jpeg)
        writer.setQuality(std::clamp(jpegQuality, 0, 100));
    // JPEG has no transparency: what was transparent becomes white, not black.
    QImage source = image;
    // BMP is flattened onto white too; only PNG keeps alpha. With premultiplied pixels each
    // channel becomes c·a/255 + 255 − a: half-clear black (a = 128) gives grey 127, and a fully
    // clear pixel of any colour gives white.
    if (format != PictureFormat::Png && image.hasAlphaChannel()) {
        source = QImage(image.size(), QImage::Format_RGB32);
        source.fill(Qt::white);
        QImage over = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < source.height(); ++y) {
            auto *target = reinterpret_cast<QRgb *>(source.scanLine(y));
            const auto *pixel = reinterpret_cast<const QRgb *>(over.constScanLine(y));
            for (int x = 0; x < source.width(); ++x) {
                const int a = qAlpha(pixel[x]);
                target[x] = qRgb(qRed(pixel[x]) + 255 - a, qGreen(pixel[x]) + 255 - a, qBlue(pixel[x]) + 255 - a);
            }
        }
    }
    if (!writer.write(source)) {
        if (error)
            *error = writer.errorString();
        return {};
    }
    return bytes;
}

bool WritePicture(const QImage &image, const QString &fileName, PictureFormat format, int jpegQuality, QString *error)
{
    const QByteArray bytes = EncodePicture(image, format, jpegQuality, error);
    // Every failure of EncodePicture yields an empty array with Error already set, so nothing is
    // then written.
    if (bytes.isEmpty())
        return false;
    return GeneralUtils::WriteFileText(bytes, fileName, error);
}

PictureFormat FormatOfFileName(const QString &fileName)
{
    // The suffix after the last dot, lower-cased, decides: "Photo.JPG" gives JPEG, while no suffix
    // or an unknown one gives PNG.
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == QLatin1String("gif"))
        return PictureFormat::Gif;
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return PictureFormat::Jpeg;
    if (extension == QLatin1String("bmp"))
        return PictureFormat::Bmp;
    return PictureFormat::Png;
}

} // namespace PictureFiles
