#pragma once
// The picture Picture Desk works on, free of widgets: the image with the facts its file gave (format,
// frames, bits per sample, resolution), its undo levels, and the image as it is to be saved.
#include "markup/picturedesk/PictureEdits.h"

#include <QImage>
#include <QString>

#include <vector>

class TPictureDeskPicture
{
public:
    static constexpr int UndoLevels = 10;

    // Reads FileName; false with Error set when it is no picture (the picture held stays as it was).
    bool Load(const QString &fileName, QString *error);
    // After the picture was written to FileName: its format is that of the file, and it has one frame.
    void Saved(const QString &fileName);

    bool IsEmpty() const { return m_image.isNull(); }
    const QImage &Image() const { return m_image; }
    int Frames() const { return m_frames; }

    // Replaces the image by an edited one, keeping the old one as an undo level.
    void Apply(const QImage &edited);
    bool CanUndo() const { return !m_undo.empty(); }
    void Undo();

    // The bits per sample the picture is saved with (16 for high colour, 24 for true colour); the
    // pixels shown are not changed by setting it.
    int BitsPerSample() const { return m_bitsPerSample; }
    void SetBitsPerSample(int bits) { m_bitsPerSample = bits; }
    // The image as it is written: in high colour its levels are those of 5-6-5 bits.
    QImage ImageForSaving() const;

    PictureEdits::PictureFacts Facts() const;

private:
    QImage m_image;
    QString m_formatName;
    int m_frames = 1;
    int m_bitsPerSample = 24;
    std::vector<QImage> m_undo;
};
