/*
 * Builds the img element and its preview page from the dialog's options, and does the size
 * arithmetic and file naming for thumbnails. Each attribute comes from a small helper that begins
 * with a space and escapes the value, so the pieces are simply concatenated. Text values go
 * through the attribute escaping and addresses through the URL escaping. The alignment and JPEG
 * quality lists are function-local statics built on first use. FitSizeKeepAspect scales by the
 * smaller of two percentage ratios, ThumbnailSize keeps the source when that would enlarge it, and
 * ThumbnailPath names the file beside the picture.
 */
#include "markup/image/ImageMarkup.h"

#include "common/HtmlEntities.h"

#include <QFileInfo>

#include <cmath>

namespace ImageMarkup {

namespace {

// The leading space lets attributes be appended one after another; the value is turned into UTF-8
// before escaping.
QByteArray attribute(const char *name, const QString &value)
{
    return QByteArray(" ") + name + "=\"" + HtmlEntities::encodeAttribute(value.toUtf8()) + '"';
}

QByteArray urlAttribute(const char *name, const QString &url)
{
    return QByteArray(" ") + name + "=\"" + HtmlEntities::encodeUrlAttribute(url.toUtf8()) + '"';
}

QByteArray sizeAttributes(const ImageOptions &options)
{
    // With includeSize off neither side is written, whatever the texts hold; with it on, an empty
    // width still writes width="".
    return options.includeSize ? attribute("width", options.width) + attribute("height", options.height) : QByteArray();
}

// An alignment list with nothing chosen yet has an empty text, which is not NoAlignment, so it
// still writes an (empty) align attribute.
QByteArray alignAttribute(const ImageOptions &options)
{
    return options.align != NoAlignment ? attribute("align", options.align) : QByteArray();
}

QByteArray wrapInLink(const QByteArray &image, const QString &href, bool linked)
{
    // The href gets the same URL escaping as src.
    return linked ? "<a" + urlAttribute("href", href) + '>' + image + "</a>" : image;
}

} // namespace

QByteArray BuildImageMarkup(const ImageOptions &options)
{
    // The order is fixed: src, size, alt, border, align. Alt and border are always written, even
    // when their text is empty.
    QByteArray image = "<img" + urlAttribute("src", options.source) + sizeAttributes(options)
                       + attribute("alt", options.alt) + attribute("border", options.border) + alignAttribute(options);
    if (options.absolutePosition)
        image += " style=\"Z-INDEX: 100; POSITION: absolute;\"";
    image += '>';
    // A link is added only when linkTo is non-empty.
    return wrapInLink(image, options.linkTo, !options.linkTo.isEmpty());
}

QByteArray BuildPreviewPage(const ImageOptions &options, const QString &picturePath)
{
    QString url = QStringLiteral("file://") + picturePath;
    url.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Here align comes before border, and alt is left out.
    const QByteArray image = "<img" + urlAttribute("src", url) + sizeAttributes(options) + alignAttribute(options)
                             + attribute("border", options.border) + '>';
    // Only whether linkTo is empty matters here; the href is always the same fixed name.
    return "<html><body>\n" + wrapInLink(image, QStringLiteral("foo.html"), !options.linkTo.isEmpty())
           + "\n</body></html>";
}

const QStringList &AlignChoices()
{
    // NoAlignment comes first, so index 0 is the entry that writes no align attribute.
    static const QStringList choices = {NoAlignment,
                                        QStringLiteral("left"),
                                        QStringLiteral("right"),
                                        QStringLiteral("top"),
                                        QStringLiteral("bottom"),
                                        QStringLiteral("middle"),
                                        QStringLiteral("absmiddle"),
                                        QStringLiteral("texttop"),
                                        QStringLiteral("baseline"),
                                        QStringLiteral("absbottom")};
    return choices;
}

const QStringList &JpegQualityChoices()
{
    static const QStringList choices = {QStringLiteral("65"), QStringLiteral("70"), QStringLiteral("75"),
                                        QStringLiteral("80"), QStringLiteral("85"), QStringLiteral("90"),
                                        QStringLiteral("95")};
    return choices;
}

QSize FitSizeKeepAspect(QSize source, QSize box)
{
    // Ratios are percentages of the source. For source 200x100 in a 50x50 box, px is 25 and py is
    // 50, p is 25, and the result is 50x25. A zero source side gives 0, so p is 0 and the result
    // is 0x0.
    const double px = source.width() == 0 ? 0.0 : double(box.width()) / source.width() * 100.0;
    const double py = source.height() == 0 ? 0.0 : double(box.height()) / source.height() * 100.0;
    const double p = px > py ? py : px;
    // std::nearbyint rounds halves to the even neighbour in the default rounding mode.
    return {int(std::nearbyint(source.width() / 100.0 * p)), int(std::nearbyint(source.height() / 100.0 * p))};
}

QSize ThumbnailSize(QSize source, QSize box)
{
    const QSize fitted = FitSizeKeepAspect(source, box);
    // Both sides must grow for the source to be kept. For source 20x10 in a 50x50 box the fit is
    // 50x25, so 20x10 is returned.
    const bool wouldGrow = source.width() < fitted.width() && source.height() < fitted.height();
    return wouldGrow ? source : fitted;
}

bool IsSafeThumbnailPrefix(const QString &prefix)
{
    // Only these substrings are checked; an empty prefix passes and later takes the default.
    return !prefix.contains(QLatin1Char('/')) && !prefix.contains(QLatin1Char('\\'))
           && !prefix.contains(QStringLiteral(".."));
}

QString ThumbnailPath(const QString &picturePath, const QString &prefix, ThumbnailFormat format)
{
    const QFileInfo picture(picturePath);
    const QString usedPrefix = prefix.isEmpty() ? DefaultThumbnailPrefix : prefix;
    const QString extension = format == ThumbnailFormat::Gif ? QStringLiteral(".gif") : QStringLiteral(".jpg");
    // For a bare file name QFileInfo gives ".", so the thumbnail goes to "./". A folder that
    // already ends in a slash, such as "/", gets no second one.
    QString folder = picture.path();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // completeBaseName drops only the last extension: photo.big.png with the default prefix gives
    // tn_photo.big.jpg.
    return folder + usedPrefix + picture.completeBaseName() + extension;
}

} // namespace ImageMarkup
