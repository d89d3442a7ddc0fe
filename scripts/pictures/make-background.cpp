// Draws the main window's background picture (shown while no document is open) into
// src/platform/pictures/background.gif. Build and run from the repository root:
//   g++ -std=c++20 -fPIC scripts/pictures/make-background.cpp $(pkg-config --cflags --libs Qt6Gui) -lgif -o /tmp/make-background
//   QT_QPA_PLATFORM=offscreen /tmp/make-background src/platform/pictures/background.gif
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gif_lib.h>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const int width = 640;
    const int height = 400;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(0x2a, 0x16, 0x44));
    painter.setPen(QColor(255, 199, 60));
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 30, QFont::Bold));
    painter.drawText(QRect(0, 130, width, 60), Qt::AlignCenter, QStringLiteral("Velvor HTML Editor"));
    painter.setPen(QColor(220, 210, 240));
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 13));
    painter.drawText(QRect(0, 200, width, 40), Qt::AlignCenter,
                     QStringLiteral("Open a page or start a new one from the File menu."));
    painter.end();

    // GIF: one frame of at most 256 colours.
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QList<QRgb> colours = indexed.colorTable();
    while (colours.size() < 256)
        colours.append(0);
    int error = 0;
    GifFileType *gif = EGifOpenFileName(argv[1], false, &error);
    if (!gif)
        return 1;
    ColorMapObject *map = GifMakeMapObject(256, nullptr);
    for (int i = 0; i < 256; ++i) {
        map->Colors[i].Red = qRed(colours[i]);
        map->Colors[i].Green = qGreen(colours[i]);
        map->Colors[i].Blue = qBlue(colours[i]);
    }
    EGifPutScreenDesc(gif, width, height, 8, 0, map);
    EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
    for (int y = 0; y < height; ++y)
        EGifPutLine(gif, const_cast<GifPixelType *>(indexed.constScanLine(y)), width);
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return 0;
}
