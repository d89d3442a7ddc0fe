/*
 * Decodes a GIF with giflib from memory and paints its one frame onto a canvas the size of the
 * logical screen. ByteSource and readBytes feed giflib from the byte array through DGifOpen's read
 * callback. GifCloser, held by the unique_ptr, calls DGifCloseFile on each return once the file is
 * open. The frame's palette, transparent index and placement then decide each pixel, and anything
 * unexpected ends in a null image.
 */
#include "common/StillGif.h"

#include <gif_lib.h>

#include <cstring>
#include <memory>

namespace {

// Qt's colour for a palette entry that is transparent or missing.
constexpr QRgb transparentWhite = 0x00ffffff;

// Holds only a reference, so the bytes must outlive the decoder; DecodeStillGif keeps both on its
// stack.
struct ByteSource {
    const QByteArray &bytes;
    qsizetype position = 0;
};

// Copies at most Length bytes from the current position and advances it. Near the end it returns
// the shorter count, and 0 once the bytes are used up.
int readBytes(GifFileType *gif, GifByteType *buffer, int length)
{
    auto *source = static_cast<ByteSource *>(gif->UserData);
    const qsizetype count = std::min<qsizetype>(length, source->bytes.size() - source->position);
    if (count <= 0)
        return 0;
    std::memcpy(buffer, source->bytes.constData() + source->position, size_t(count));
    source->position += count;
    return int(count);
}

struct GifCloser {
    void operator()(GifFileType *gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

} // namespace

QImage DecodeStillGif(const QByteArray &bytes)
{
    ByteSource source{bytes};
    int error = 0;
    const std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, readBytes, &error));
    if (!gif || DGifSlurp(gif.get()) != GIF_OK || gif->ImageCount != 1)
        return QImage();
    const SavedImage &frame = gif->SavedImages[0];
    const GifImageDesc &place = frame.ImageDesc;
    // A frame's own palette takes precedence over the screen's global one.
    const ColorMapObject *map = place.ColorMap ? place.ColorMap : gif->SColorMap;
    const int width = gif->SWidth;
    const int height = gif->SHeight;
    if (!map || width <= 0 || height <= 0 || place.Width <= 0 || place.Height <= 0 || !frame.RasterBits)
        return QImage();

    // Preset to no transparency before the call, whose result is not checked.
    GraphicsControlBlock control{};
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif.get(), 0, &control);
    const int transparent = control.TransparentColor;
    // A transparent index, or one past the palette's end, gives the transparent white instead of
    // reading outside Colors.
    const auto colour = [&](int index) {
        if (index == transparent || index >= map->ColorCount)
            return transparentWhite;
        const GifColorType &entry = map->Colors[index];
        return qRgb(entry.Red, entry.Green, entry.Blue);
    };

    QImage image(width, height, transparent != NO_TRANSPARENT_COLOR ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return QImage();
    // Pixels the frame leaves unwritten keep this 0 when the frame covers the whole screen.
    image.fill(0);
    // A picture smaller than its screen stands on the transparent colour, else on the background.
    const bool coversScreen = place.Left == 0 && place.Top == 0 && place.Width >= width && place.Height >= height;
    if (!coversScreen) {
        if (transparent != NO_TRANSPARENT_COLOR)
            image.fill(transparentWhite);
        else if (gif->SColorMap)
            image.fill(colour(gif->SBackGroundColor));
    }
    for (int row = 0; row < place.Height; ++row) {
        // The slurp has put the rows of an interlaced picture in their places already.
        const int y = place.Top + row;
        if (y < 0 || y >= height)
            continue;
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // RasterBits is row-major, Width bytes per row. The offset is computed in qsizetype so the
        // product cannot overflow int on large frames.
        const GifByteType *indexes = frame.RasterBits + qsizetype(row) * place.Width;
        for (int column = 0; column < place.Width; ++column) {
            const int x = place.Left + column;
            // Transparent indexes are skipped, so the fill beneath shows through.
            if (x < width && indexes[column] != transparent)
                line[x] = colour(indexes[column]);
        }
    }
    return image;
}
