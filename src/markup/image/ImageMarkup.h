#pragma once
// The img element of the image dialog, optionally wrapped in a link, and its preview page. Field
// texts are escaped as attribute values, the addresses as URLs; the result is UTF-8 bytes with no
// line break.
#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

namespace ImageMarkup {

// The alignment entry that writes no align attribute.
inline const QString NoAlignment = QStringLiteral("Default (None)");

struct ImageOptions {
    QString source; // the picture's address as it goes into src
    bool includeSize = true;
    QString width;
    QString height;
    QString alt;
    QString border = QStringLiteral("0");
    QString align;  // the alignment box's text; empty while no entry was chosen
    QString linkTo; // empty for no link
    bool absolutePosition = false;
};

// The element to insert: [<a href="...">]<img src=... [width height] alt border [align] [style]>[</a>].
QByteArray BuildImageMarkup(const ImageOptions &options);

// The three-line page the dialog previews: the picture at PicturePath (a local path) with the size,
// alignment, border and link as chosen, but no alternate text; the link points nowhere real.
QByteArray BuildPreviewPage(const ImageOptions &options, const QString &picturePath);

// The alignment list, NoAlignment first, and the JPEG quality list.
const QStringList &AlignChoices();
const QStringList &JpegQualityChoices();

// Source scaled to fit Box keeping its aspect ratio; each side rounded to the nearest integer,
// halves to the even neighbour. A zero side gives a zero scale.
QSize FitSizeKeepAspect(QSize source, QSize box);
// The thumbnail's size: the fitted size, or Source itself when fitting would make it grow.
QSize ThumbnailSize(QSize source, QSize box);

enum class ThumbnailFormat { Gif, Jpeg };
inline const QString DefaultThumbnailPrefix = QStringLiteral("tn_");
// False for a prefix that would lead out of the picture's folder ("/", "\" or "..").
bool IsSafeThumbnailPrefix(const QString &prefix);
// The thumbnail's file: the picture's folder + prefix (DefaultThumbnailPrefix when empty) + the
// picture's name without extension + ".gif" or ".jpg".
QString ThumbnailPath(const QString &picturePath, const QString &prefix, ThumbnailFormat format);

} // namespace ImageMarkup
