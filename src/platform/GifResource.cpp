#include "platform/GifResource.h"

#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QPixmap>

namespace {

// A movie that an earlier call gave the label is the label's own; drop it once it is replaced.
void releaseOwnMovie(QLabel *image)
{
    QMovie *old = image->movie();
    if (old && old->parent() == image)
        old->deleteLater();
}

} // namespace

namespace GeneralUtils {

bool LoadGIFResource(const QString &name, QLabel *image)
{
    if (!image)
        return false;
    const QString path = QStringLiteral(":/pictures/") + name + QStringLiteral(".gif");
    QImageReader reader(path);
    if (!reader.canRead())
        return false;
    if (reader.supportsAnimation() && reader.imageCount() > 1) {
        auto *movie = new QMovie(path, QByteArray(), image);
        if (!movie->isValid()) {
            delete movie;
            return false;
        }
        releaseOwnMovie(image);
        image->setMovie(movie);
        movie->start();
        return true;
    }
    const QPixmap picture = QPixmap::fromImage(reader.read());
    if (picture.isNull())
        return false;
    releaseOwnMovie(image);
    image->setPixmap(picture);
    return true;
}

} // namespace GeneralUtils
