// Draws the program's built-in pictures into src/platform/pictures/.
// Build and run from the repository root:
//   g++ -std=c++20 -fPIC scripts/pictures/make-pictures.cpp $(pkg-config --cflags --libs Qt6Gui) -lgif -o /tmp/make-pictures
//   QT_QPA_PLATFORM=offscreen /tmp/make-pictures src/platform/pictures
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <gif_lib.h>

// Glyph canvases start fully transparent in ARGB32, so any pixel the painter leaves untouched
// stays see-through in the saved PNG.
static QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Opaque RGB32 because every pixel gets painted and the result only goes to saveGif: the sky
// covers rows 0–299 and the band rows 300–371, together the full height of 372.
static QImage aboutImage()
{
    QImage image(520, 372, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0, QColor(0x0b, 0x1f, 0x3a));
    sky.setColorAt(1, QColor(0x13, 0x4e, 0x6f));
    p.fillRect(0, 0, 520, 300, sky);
    // A faint grid of angle brackets behind everything.
    QFont motif(QStringLiteral("DejaVu Sans Mono"), 18, QFont::Bold);
    p.setFont(motif);
    p.setPen(QColor(255, 255, 255, 18));
    // Rows fall at y = 20, 64, 108 … 284, every 44 and below the sky's 300. (y / 44) % 2
    // alternates the row start between 0 and 30, so y = 20 starts at 0 and y = 64 at 30, which
    // staggers the brackets. An alpha of 18 out of 255 keeps them faint.
    for (int y = 20; y < 300; y += 44)
        for (int x = (y / 44) % 2 * 30; x < 520; x += 70)
            p.drawText(x, y, QStringLiteral("</>"));
    // Title and tag line.
    QFont title(QStringLiteral("DejaVu Sans"), 30, QFont::Bold);
    p.setFont(title);
    p.setPen(QColor(0xff, 0xc8, 0x3d));
    p.drawText(QRect(24, 22, 480, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Velvor"));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 16));
    p.setPen(Qt::white);
    // This heading sits at a fixed x of 180 on the title's row rather than after a measured title
    // width, so its gap from the title depends on how wide the title renders in this font.
    p.drawText(QRect(180, 30, 320, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("HTML Editor"));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 9, -1, true));
    p.setPen(QColor(0xb8, 0xd8, 0xe8));
    p.drawText(QRect(26, 74, 480, 20), Qt::AlignLeft,
               QStringLiteral("Write the page. See the page. Publish the page."));
    // A frame where the credits scroll.
    p.setPen(QPen(QColor(0xff, 0xc8, 0x3d), 2));
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRectF(130, 114, 353, 157), 6, 6);
    // A light band below for the address and the button.
    QLinearGradient band(0, 300, 0, 372);
    band.setColorAt(0, QColor(0xdc, 0xe9, 0xf2));
    band.setColorAt(1, QColor(0xf6, 0xfa, 0xfc));
    p.fillRect(0, 300, 520, 72, band);
    p.fillRect(0, 298, 520, 2, QColor(0xff, 0xc8, 0x3d));
    return image;
}

// The image-map editor's about picture: a small scene with a rectangle, a circle and a polygon
// marked on it as areas, each with its corner handles.
static QImage areaWrightAboutImage()
{
    QImage image(320, 180, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 120);
    sky.setColorAt(0, QColor(0x3d, 0x7e, 0xc4));
    sky.setColorAt(1, QColor(0xb9, 0xdc, 0xf2));
    p.fillRect(0, 0, 320, 120, sky);
    p.fillRect(0, 120, 320, 60, QColor(0x4c, 0x8a, 0x3b));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xd8, 0x4a));
    p.drawEllipse(QPointF(250, 48), 24, 24);
    p.setBrush(QColor(0x6b, 0x5a, 0x7d));
    p.drawPolygon(QPolygonF({QPointF(20, 120), QPointF(90, 40), QPointF(150, 120)}));
    p.setBrush(QColor(0xd9, 0x5b, 0x43));
    p.drawRect(QRectF(170, 88, 56, 50));
    // The areas, as the editor draws them: outlines with square handles.
    const auto handle = [&p](QPointF at) { p.drawRect(QRectF(at.x() - 3, at.y() - 3, 6, 6)); };
    // The handle lambda draws a 6×6 square centred on a point, from 3 before to 3 after it in x
    // and y. It uses whatever pen and brush the painter holds when called. Outlines come first,
    // with a dashed pen and no brush.
    p.setPen(QPen(Qt::white, 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF({QPointF(20, 120), QPointF(90, 40), QPointF(150, 120)}));
    p.drawRect(QRectF(170, 88, 56, 50));
    p.drawEllipse(QPointF(250, 48), 28, 28);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    // Handles go on last so they sit on top. Three mark the polygon's vertices and four the
    // rectangle's corners (170 + 56 = 226, 88 + 50 = 138). Four mark the corners of the radius-28
    // area circle's bounding square (250 ± 28 gives 222 and 278, 48 ± 28 gives 20 and 76), which
    // runs 4 pixels outside the radius-24 disc.
    for (const QPointF at :
         {QPointF(20, 120), QPointF(90, 40), QPointF(150, 120), QPointF(170, 88), QPointF(226, 88), QPointF(170, 138),
          QPointF(226, 138), QPointF(222, 20), QPointF(278, 20), QPointF(222, 76), QPointF(278, 76)})
        handle(at);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 15, QFont::Bold));
    p.setPen(Qt::white);
    p.drawText(QRect(0, 146, 320, 30), Qt::AlignCenter, QStringLiteral("Velvor Area Wright"));
    return image;
}

// A 15-pixel disc on a 16×18 canvas. The half-pixel offsets put the one-pixel pen on pixel
// centres, and the gradient centre (6, 6) sits up and left of the disc's centre (8, 9).
static QImage helpGlyph()
{
    QImage image = canvas(16, 18);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient ball(6, 6, 10);
    ball.setColorAt(0, QColor(0x6f, 0xa8, 0xff));
    ball.setColorAt(1, QColor(0x1d, 0x4f, 0xb8));
    p.setBrush(ball);
    p.setPen(QColor(0x12, 0x34, 0x80));
    p.drawEllipse(QRectF(0.5, 1.5, 15, 15));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 1, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
    return image;
}

// Every point is a fraction of r. For browseGlyph's rect (1.5, 1.5, 15, 14), the tab runs along y
// 3.6 to x 7.5 and slopes to x 9 at y 5.7. The lighter front starts at y 7.38 and, with 0.42 +
// 0.58 of the height, ends exactly at the bottom. The painter is left holding the outline pen and
// the front brush.
static void drawFolder(QPainter &p, QRectF r)
{
    QPainterPath back;
    back.moveTo(r.left(), r.top() + r.height() * 0.15);
    back.lineTo(r.left() + r.width() * 0.4, r.top() + r.height() * 0.15);
    back.lineTo(r.left() + r.width() * 0.5, r.top() + r.height() * 0.3);
    back.lineTo(r.right(), r.top() + r.height() * 0.3);
    back.lineTo(r.right(), r.bottom());
    back.lineTo(r.left(), r.bottom());
    back.closeSubpath();
    p.setPen(QColor(0x9a, 0x6b, 0x00));
    p.setBrush(QColor(0xf2, 0xc1, 0x4e));
    p.drawPath(back);
    p.setBrush(QColor(0xff, 0xdb, 0x7a));
    p.drawRect(QRectF(r.left(), r.top() + r.height() * 0.42, r.width(), r.height() * 0.58));
}

static QImage browseGlyph()
{
    QImage image = canvas(18, 17);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawFolder(p, QRectF(1.5, 1.5, 15, 14));
    return image;
}

static QImage snippetPicture()
{
    QImage image = canvas(48, 48);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x55, 0x55, 0x55));
    p.setBrush(Qt::white);
    QPainterPath page;
    page.moveTo(8, 3);
    page.lineTo(32, 3);
    page.lineTo(41, 12);
    page.lineTo(41, 45);
    page.lineTo(8, 45);
    page.closeSubpath();
    p.drawPath(page);
    p.drawLine(32, 3, 32, 12);
    p.drawLine(32, 12, 41, 12);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x1d, 0x6f, 0xb8));
    p.drawText(QRect(8, 18, 33, 20), Qt::AlignCenter, QStringLiteral("</>"));
    return image;
}

static QImage workingPicture()
{
    QImage image = canvas(48, 48);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawFolder(p, QRectF(3, 8, 38, 34));
    // The pen is set again because drawFolder leaves its outline pen behind. The three strokes
    // form an arrow with its head at (44, 20) and 9-pixel barbs to (44, 11) and (35, 20), reaching
    // past the folder's top right at (41, 8).
    p.setPen(QPen(QColor(0x1d, 0x8f, 0x3a), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(30, 6), QPointF(44, 20));
    p.drawLine(QPointF(44, 20), QPointF(44, 11));
    p.drawLine(QPointF(44, 20), QPointF(35, 20));
    return image;
}

static QImage programPicture()
{
    QImage image = canvas(48, 48);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x33, 0x33, 0x33));
    p.setBrush(QColor(0xee, 0xf2, 0xf6));
    p.drawRoundedRect(QRectF(3, 6, 42, 34), 3, 3);
    p.setBrush(QColor(0x1d, 0x4f, 0xb8));
    p.drawRect(QRectF(3, 6, 42, 7));
    p.setPen(QPen(QColor(0xc0, 0x30, 0x30), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(QRectF(16, 18, 16, 16));
    // The diagonal runs from 4 pixels up-left to 4 pixels down-right of the ring's centre (24,
    // 26), inside its radius of 8.
    p.drawLine(QPointF(20, 22), QPointF(28, 30));
    return image;
}

// QImage reads GIF but cannot write it: giflib writes the 256-colour form.
static bool saveGif(const QImage &source, const QString &path)
{
    // Qt picks at most 256 colours and error-diffuses the rest, so each pixel becomes one byte
    // indexing the colour table.
    const QImage image = source.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
    ColorMapObject *map = GifMakeMapObject(256, nullptr);
    const QList<QRgb> table = image.colorTable();
    // The map always has 256 slots. Slots past Qt's table are filled with black, and no pixel
    // refers to them.
    for (int i = 0; i < 256; ++i) {
        const QRgb rgb = i < table.size() ? table[i] : 0;
        map->Colors[i] = {GifByteType(qRed(rgb)), GifByteType(qGreen(rgb)), GifByteType(qBlue(rgb))};
    }
    int error = 0;
    // False skips the existence test, so an about picture from an earlier run is overwritten.
    GifFileType *gif = EGifOpenFileName(path.toLocal8Bit().constData(), false, &error);
    // One global map with 8 bits of colour resolution and background index 0, then a single
    // full-size, non-interlaced image with no local map, so every pixel uses the global map.
    bool ok = gif && EGifPutScreenDesc(gif, image.width(), image.height(), 8, 0, map) == GIF_OK
              && EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) == GIF_OK;
    // Rows go out top to bottom and stop at the first failure. Only width bytes of each scan line
    // are passed, leaving out any row padding. The const_cast only meets giflib's non-const
    // parameter.
    for (int y = 0; ok && y < image.height(); ++y)
        ok = EGifPutLine(gif, const_cast<GifByteType *>(image.constScanLine(y)), image.width()) == GIF_OK;
    // Closing runs even after a failure and comes first in the expression, so the existing ok
    // cannot short-circuit it away. The result is true only if every step and the close succeeded;
    // the map is freed on every path.
    if (gif)
        ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    GifFreeMapObject(map);
    return ok;
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    struct Out {
        const char *name;
        QImage image;
    };
    const Out outputs[] = {
        {"help-glyph.png", helpGlyph()},   {"browse-glyph.png", browseGlyph()},
        {"snippet.png", snippetPicture()}, {"working-folder.png", workingPicture()},
        {"program.png", programPicture()},
    };
    // The first PNG that fails to save ends the run with 1; pictures already written stay on disk.
    for (const Out &out : outputs)
        if (!out.image.save(folder + QLatin1Char('/') + QLatin1String(out.name), "PNG"))
            return 1;
    // With &&, aw-about.gif is written only after about.gif succeeded, and exit code 0 needs all
    // seven files.
    return saveGif(aboutImage(), folder + QStringLiteral("/about.gif"))
                   && saveGif(areaWrightAboutImage(), folder + QStringLiteral("/aw-about.gif"))
               ? 0
               : 1;
}
