/*
 * Shows built-in GIF pictures in labels: as a QMovie when the file has several frames, otherwise
 * as a pixmap. Still pictures can also be decoded ahead of time and parked in a mutex-guarded
 * cache keyed by name. PrepareStillGIFResource fills that cache and ReadStillGIFResource takes
 * entries out. A movie this code gives a label is parented to the label and scheduled for deletion
 * once something replaces it.
 */
#include "platform/GifResource.h"

#include "common/StillGif.h"
#include "platform/Pictures.h"

#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QMutex>
#include <QPixmap>

namespace {

QString resourcePath(const QString &name)
{
    // Registers the resources before any path is built, so the first call already finds the file.
    InitPictureResources();
    return QStringLiteral(":/pictures/") + name + QStringLiteral(".gif");
}

bool isAnimated(QImageReader &reader)
{
    return reader.supportsAnimation() && reader.imageCount() > 1;
}

// A movie that an earlier call gave the label is the label's own; drop it once it is replaced.
void releaseOwnMovie(QLabel *image)
{
    QMovie *old = image->movie();
    // Movies parented elsewhere are left to their owners.
    if (old && old->parent() == image)
        old->deleteLater();
}

// Still pictures decoded ahead of their first use, by name.
struct PreparedPictures {
    QMutex mutex;
    QHash<QString, QImage> stills;
};

PreparedPictures &preparedPictures()
{
    static PreparedPictures prepared;
    return prepared;
}

QImage decodeStill(const QString &name)
{
    // Decoded here rather than by Qt's plugin, which is loaded on its first use.
    QFile file(resourcePath(name));
    if (file.open(QIODevice::ReadOnly)) {
        // A null result from the own decoder falls back to QImageReader below.
        const QImage still = DecodeStillGif(file.readAll());
        if (!still.isNull())
            return still;
    }
    QImageReader reader(resourcePath(name));
    // Returns null for animated files, so ShowGIFResource hands them to LoadGIFResource.
    if (!reader.canRead() || isAnimated(reader))
        return QImage();
    return reader.read();
}

bool showStill(const QImage &still, QLabel *image)
{
    const QPixmap picture = QPixmap::fromImage(still);
    if (picture.isNull())
        return false;
    releaseOwnMovie(image);
    image->setPixmap(picture);
    return true;
}

} // namespace

namespace GeneralUtils {

bool LoadGIFResource(const QString &name, QLabel *image)
{
    if (!image)
        return false;
    const QString path = resourcePath(name);
    QImageReader reader(path);
    if (!reader.canRead())
        return false;
    if (isAnimated(reader)) {
        auto *movie = new QMovie(path, QByteArray(), image);
        // Deleted before the label is touched, so a failure leaves the label as it was.
        if (!movie->isValid()) {
            delete movie;
            return false;
        }
        releaseOwnMovie(image);
        image->setMovie(movie);
        movie->start();
        return true;
    }
    return showStill(reader.read(), image);
}

QImage ReadStillGIFResource(const QString &name)
{
    {
        PreparedPictures &prepared = preparedPictures();
        const QMutexLocker lock(&prepared.mutex);
        const auto found = prepared.stills.constFind(name);
        if (found != prepared.stills.cend()) {
            const QImage still = *found;
            // Each prepared picture is served once; a later read of the same name decodes again.
            prepared.stills.erase(found);
            return still;
        }
    }
    return decodeStill(name);
}

void PrepareStillGIFResource(const QString &name)
{
    const QImage still = decodeStill(name);
    if (still.isNull())
        return;
    PreparedPictures &prepared = preparedPictures();
    const QMutexLocker lock(&prepared.mutex);
    prepared.stills.insert(name, still);
}

bool ShowGIFResource(const QString &name, const QImage &still, QLabel *image)
{
    if (!image)
        return false;
    return still.isNull() ? LoadGIFResource(name, image) : showStill(still, image);
}

} // namespace GeneralUtils
