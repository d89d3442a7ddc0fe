#pragma once
// Making the thumbnail of a picture: a smaller copy that fits a box, keeping its aspect ratio,
// written beside the picture as GIF or JPEG under a prefixed name.
#include "markup/image/ImageMarkup.h"

#include <QSize>
#include <QString>

namespace ImageMarkup {

struct ThumbnailRequest {
    QString picturePath; // the original picture, never an earlier thumbnail
    QString prefix;      // empty: DefaultThumbnailPrefix
    ThumbnailFormat format = ThumbnailFormat::Jpeg;
    QSize box{50, 50};
    int jpegQuality = 65;
};

struct Thumbnail {
    bool ok = false;
    QString path;  // the file written
    QSize size;    // its size in pixels
    QString error; // why nothing was written, readable
};

// Reads the picture, scales it down to fit the box (a picture smaller than the box keeps its size)
// and writes it to ThumbnailPath, replacing a file of that name. A prefix that would lead out of
// the picture's folder is refused; on any failure nothing is written.
Thumbnail CreateThumbnail(const ThumbnailRequest &request);

} // namespace ImageMarkup
