#include "imagemap/GraphicLoader.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <optional>

namespace GraphicLoader {

namespace {

constexpr qint32 TrueColorCount = 16777216; // 2 to the 24th

QByteArray FileStart(const QString &fileName, qint64 count)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(count);
}

const char *DecoderFormat(TGraphicType type)
{
    switch (type) {
    case gtJPEG: return "jpeg";
    case gtBitmap: return "bmp";
    case gtGIF: return "gif";
    case gtPNG: return "png";
    case gtUnknown: break;
    }
    return nullptr;
}

// Entries of the global colour table named in the logical screen descriptor; none without one.
std::optional<qint32> GifGlobalColorCount(const QString &fileName)
{
    const QByteArray head = FileStart(fileName, 13);
    if (head.size() < 13)
        return std::nullopt;
    const auto packed = quint8(head[10]);
    if (!(packed & 0x80))
        return std::nullopt;
    return qint32(1) << ((packed & 0x07) + 1);
}

// The bit depth field of the PNG header chunk (signature 8 bytes, chunk length and type 8, width
// and height 8, then the bit depth).
qint32 PngColorCount(const QString &fileName)
{
    const QByteArray head = FileStart(fileName, 25);
    const int bitDepth = head.size() == 25 ? quint8(head[24]) : 8;
    return bitDepth == 16 ? TrueColorCount : 256;
}

qint32 JpegColorCount(const QImage &image)
{
    return image.format() == QImage::Format_Grayscale8 ? 256 : TrueColorCount;
}

qint32 BitmapColorCount(const QImage &image)
{
    return image.colorCount() > 0 ? image.colorCount() : TrueColorCount;
}

// A photograph of tens of megapixels is refused by the decoder's allocation limit; saying so tells
// the user to scale it down rather than that it is broken. Four bytes a pixel, as it is decoded.
QString TooLargeText(QSize size)
{
    const qint64 limitMegabytes = QImageReader::allocationLimit();
    if (!size.isValid() || limitMegabytes <= 0 || qint64(size.width()) * size.height() * 4 <= limitMegabytes << 20)
        return {};
    return QStringLiteral("It is %1 x %2 pixels, more than the %3 MB a picture may take once decoded.")
        .arg(size.width())
        .arg(size.height())
        .arg(limitMegabytes);
}

} // namespace

TGraphicType DetectGraphicType(const QString &FileName)
{
    const QFileInfo fileInfo(FileName);
    if (!fileInfo.isFile())
        return gtUnknown;
    const QString ext = fileInfo.suffix().toUpper();
    if (ext == QLatin1String("PNG"))
        return gtPNG;
    if (ext == QLatin1String("BMP"))
        return FileStart(FileName, 2).toUpper() == "BM" ? gtBitmap : gtUnknown;
    if (ext == QLatin1String("GIF"))
        return FileStart(FileName, 3).toUpper() == "GIF" ? gtGIF : gtUnknown;
    if (ext == QLatin1String("JPG") || ext == QLatin1String("JPEG") || ext == QLatin1String("JPE"))
        return gtJPEG;
    return gtUnknown;
}

bool ReadGraphic(const QString &FileName, TGraphicType type, QImage &image, TGraphicFileInfo &info, QString *why)
{
    const char *format = DecoderFormat(type);
    if (!format)
        return false;
    QImageReader reader(FileName, format);
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    QImage decoded = reader.read();
    if (decoded.isNull()) {
        if (why)
            *why = TooLargeText(size);
        return false;
    }

    TGraphicFileInfo next = info;
    next.GraphicType = type;
    next.FileName = QFileInfo(FileName).absoluteFilePath();
    next.Width = decoded.width();
    next.Height = decoded.height();
    next.Zoom = 1.0;
    switch (type) {
    case gtJPEG: next.ColorCount = JpegColorCount(decoded); break;
    case gtBitmap: next.ColorCount = BitmapColorCount(decoded); break;
    case gtGIF: next.ColorCount = GifGlobalColorCount(FileName).value_or(info.ColorCount); break;
    case gtPNG: next.ColorCount = PngColorCount(FileName); break;
    case gtUnknown: break;
    }
    image = std::move(decoded);
    info = next;
    return true;
}

} // namespace GraphicLoader
