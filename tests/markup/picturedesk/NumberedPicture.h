#pragma once

#include <QImage>

// Every pixel a different colour, so that a pixel moved wrongly shows.
inline QImage numberedPicture(int width = 5, int height = 3)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 40, y * 60, 200));
    return image;
}
