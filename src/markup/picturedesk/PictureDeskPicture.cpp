/*
 * Holds the desk's picture along with its format name, frame count, bit depth and a bounded undo
 * stack of earlier images. Load replaces all of these and empties the stack. Apply pushes the
 * current image before taking an edit, and Undo pops it back. ImageForSaving turns the bit depth
 * into pixels only at save time, and Facts gathers what the properties box shows.
 */
#include "markup/picturedesk/PictureDeskPicture.h"

#include "common/PictureFiles.h"

#include <QImageReader>
#include <QPainter>

#include <cmath>

namespace {

int bitsOf(const QImage &image)
{
    // Formats whose storage depth differs from their colour bits are mapped by hand, e.g. RGB32
    // stores 32 bits but counts as 24.
    switch (image.format()) {
    case QImage::Format_RGB16: return 16;
    case QImage::Format_RGB32:
    case QImage::Format_RGB888: return 24;
    default: return image.depth();
    }
}

QString formatNameOf(const QString &fileName)
{
    const QByteArray format = QImageReader(fileName).format();
    return format.isEmpty() ? QString() : QString::fromLatin1(format).toUpper();
}

int dotsPerInch(int dotsPerMeter)
{
    // There are 0.0254 metres to an inch, so e.g. 3780 dots per metre gives 96.012, rounded to 96.
    return int(std::lround(dotsPerMeter * 0.0254));
}

} // namespace

bool TPictureDeskPicture::Load(const QString &fileName, QString *error)
{
    const PictureFiles::PictureRead read = PictureFiles::ReadPicture(fileName);
    if (read.image.isNull()) {
        if (error)
            *error = read.error;
        return false;
    }
    m_image = read.image;
    m_frames = read.frames;
    m_formatName = formatNameOf(fileName);
    m_bitsPerSample = bitsOf(read.image);
    m_undo.clear();
    return true;
}

void TPictureDeskPicture::Saved(const QString &fileName)
{
    m_formatName = formatNameOf(fileName);
    m_frames = 1;
}

void TPictureDeskPicture::Apply(const QImage &edited)
{
    if (edited.isNull())
        return;
    m_undo.push_back(m_image);
    // Once more than UndoLevels images are kept, the oldest is dropped.
    if (int(m_undo.size()) > UndoLevels)
        m_undo.erase(m_undo.begin());
    m_image = edited;
}

void TPictureDeskPicture::Undo()
{
    if (m_undo.empty())
        return;
    m_image = m_undo.back();
    m_undo.pop_back();
}

QImage TPictureDeskPicture::ImageForSaving() const
{
    if (m_bitsPerSample == 16)
        return m_image.convertToFormat(QImage::Format_RGB16).convertToFormat(QImage::Format_RGB32);
    if (m_bitsPerSample != 24)
        return m_image;
    // True colour has no transparency: what was transparent becomes white.
    QImage opaque(m_image.size(), QImage::Format_RGB888);
    // The resolution is copied so the saved picture keeps its dots per inch.
    opaque.setDotsPerMeterX(m_image.dotsPerMeterX());
    opaque.setDotsPerMeterY(m_image.dotsPerMeterY());
    opaque.fill(Qt::white);
    QPainter(&opaque).drawImage(0, 0, m_image);
    return opaque;
}

PictureEdits::PictureFacts TPictureDeskPicture::Facts() const
{
    PictureEdits::PictureFacts facts;
    facts.formatName = m_formatName;
    facts.size = m_image.size();
    facts.bitsPerSample = m_bitsPerSample;
    facts.dpiHeight = dotsPerInch(m_image.dotsPerMeterY());
    facts.dpiWidth = dotsPerInch(m_image.dotsPerMeterX());
    facts.colors = PictureEdits::CountColors(m_image);
    return facts;
}
