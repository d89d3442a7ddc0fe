#pragma once
// Recognises and decodes the pictures an image map can be drawn on (JPEG, bitmap, GIF, PNG) and
// fills the picture information the editor shows.
#include "imagemap/AreawrightTypes.h"

#include <QImage>
#include <QString>

namespace GraphicLoader {

// gtPNG for ".png" and gtJPEG for ".jpg", ".jpeg", ".jpe" whatever they hold; gtBitmap for ".bmp"
// starting with "BM" and gtGIF for ".gif" starting with "GIF" (either case); gtUnknown for any other
// file and for a missing one.
TGraphicType DetectGraphicType(const QString &FileName);

// Decodes the file as `type` dictates (no guessing from the content) into `image` and updates
// `info` (type, absolute path, size, colour count, zoom 1.0). Returns false, leaving both
// untouched, when the file cannot be decoded as that type.
// The colour count: JPEG 256 when grayscale else 2^24; GIF the size of its global colour table
// (kept as it was when the file has none); PNG 256 for bit depths up to 8, 2^24 for 16; bitmap
// its palette size, 2^24 without a palette.
// When the picture is larger than the decoder takes (QImageReader's allocation limit), `why`
// receives a sentence that gives its size; it stays empty for a file that is not a picture.
bool ReadGraphic(const QString &FileName, TGraphicType type, QImage &image, TGraphicFileInfo &info,
                 QString *why = nullptr);

} // namespace GraphicLoader
