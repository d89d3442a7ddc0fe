/*
 * Makes one thumbnail in a fixed order: prefix check, reading, sizing, colour conversion, scaling
 * and writing. Each step that fails returns at once with a readable message in error, so a
 * Thumbnail has ok, path and size set only after a successful write.
 */
#include "markup/image/ImageThumbnail.h"

#include "common/PictureFiles.h"

#include <QDir>

namespace ImageMarkup {

Thumbnail CreateThumbnail(const ThumbnailRequest &request)
{
    Thumbnail result;
    // The prefix is checked first, so a refused prefix returns before the picture is read.
    if (!IsSafeThumbnailPrefix(request.prefix)) {
        result.error = QStringLiteral("The thumbnail filename prefix may not contain \"/\", \"\\\" or \"..\".");
        return result;
    }
    const PictureFiles::PictureRead picture = PictureFiles::ReadPicture(request.picturePath);
    if (picture.image.isNull()) {
        result.error = QStringLiteral("The picture could not be read:\n\n")
                       + QDir::toNativeSeparators(request.picturePath) + QStringLiteral("\n\n") + picture.error;
        return result;
    }
    const QSize size = ThumbnailSize(picture.image.size(), request.box);
    // isEmpty holds when either side rounds to zero. For a 1x200 picture in a 50x50 box, p is 25
    // and the width 0.25 rounds to 0, giving 0x50.
    if (size.isEmpty()) {
        result.error = QStringLiteral("The picture is too small to make a thumbnail of.");
        return result;
    }
    // Qt scales a picture with a one-bit palette as black and white: the colours are scaled, not
    // the palette's indexes.
    const QImage colours = picture.image.colorCount() == 0
                               ? picture.image
                               : picture.image.convertToFormat(picture.image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                                               : QImage::Format_RGB32);
    // When the fitted size equals the picture's own, as for a picture smaller than the box, it is
    // written unscaled, though a paletted picture has still been converted.
    const QImage scaled = size == colours.size()
                              ? colours
                              : colours.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QString path = ThumbnailPath(request.picturePath, request.prefix, request.format);
    const PictureFiles::PictureFormat format = request.format == ThumbnailFormat::Gif
                                                   ? PictureFiles::PictureFormat::Gif
                                                   : PictureFiles::PictureFormat::Jpeg;
    QString error;
    // Errors from writing come back through error and are shown with the native form of the path.
    if (!PictureFiles::WritePicture(scaled, path, format, request.jpegQuality, &error)) {
        result.error = QStringLiteral("The thumbnail could not be written:\n\n") + QDir::toNativeSeparators(path)
                       + QStringLiteral("\n\n") + error;
        return result;
    }
    result.ok = true;
    result.path = path;
    // The size reported is that of the image actually written.
    result.size = scaled.size();
    return result;
}

} // namespace ImageMarkup
