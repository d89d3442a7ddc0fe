#pragma once
// The edits Picture Desk makes to a picture, free of widgets: turning it, grey, negative, fewer
// colours, counting colours, and the text of its properties box. Each takes a picture and gives
// the edited copy.
#include <QColor>
#include <QImage>
#include <QString>

#include <functional>

namespace PictureEdits {

// Turned by Angle degrees, a positive angle counter-clockwise. The picture grows to hold the turned
// corners, which are filled with Background. Quarter turns move pixels exactly.
QImage RotatePicture(const QImage &picture, double angle, bool antialias, const QColor &background = Qt::white);

QImage ConvertToGray(const QImage &picture);
QImage Negative(const QImage &picture);

// At most Colors colours (1 to 256), chosen to suit the picture; with Dither the error of each pixel
// is spread to its neighbours. Fewer than one colour changes nothing. Progress, when given, hears
// the percentage done as the rows are worked through.
QImage ReduceColors(const QImage &picture, int colors, bool dither, const std::function<void(int)> &progress = {});

// The number of different colours in the picture.
int CountColors(const QImage &picture);

struct PictureFacts {
    QString formatName;
    QSize size;
    int bitsPerSample = 8;
    int dpiHeight = 96;
    int dpiWidth = 96;
    int colors = 0;
};

// The properties box text: format, height and width, bits per sample, resolution and colour count,
// each name followed by tabs and its value.
QString PropertiesText(const PictureFacts &facts);

} // namespace PictureEdits
