#pragma once
// Reading and writing picture files. Reading goes through QImage (every format the installed image
// plugins know); PNG, JPEG and BMP are written by Qt, GIF through giflib, since Qt reads GIF but
// cannot write it. A picture is encoded in memory first and then written in one step, so a failed
// write never leaves a half-written file behind.
#include <QImage>
#include <QString>

namespace PictureFiles {

enum class PictureFormat { Png, Jpeg, Gif, Bmp };

struct PictureRead {
    QImage image;   // null when the file could not be read
    QString error;  // why not, readable
    int frames = 1; // pictures in the file; more than one for an animation, of which only the first is read
};

// The picture in FileName.
PictureRead ReadPicture(const QString &fileName);

// The picture encoded in Format; JpegQuality (0 to 100) counts for JPEG only. Empty with Error set
// when it cannot be encoded.
QByteArray EncodePicture(const QImage &image, PictureFormat format, int jpegQuality = 75, QString *error = nullptr);

// The picture written to FileName, replacing a file of that name. False with Error set on failure;
// the old file, if any, is then left as it was.
bool WritePicture(const QImage &image, const QString &fileName, PictureFormat format, int jpegQuality = 75,
                  QString *error = nullptr);

// The format a file name's extension asks for (".gif", ".jpg", ".jpeg", ".bmp", else PNG).
PictureFormat FormatOfFileName(const QString &fileName);

} // namespace PictureFiles
