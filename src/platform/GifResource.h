#pragma once
// Pictures built into the program (splash, about box, window background).
#include <QImage>
#include <QString>

class QLabel;

namespace GeneralUtils {

// Shows the built-in picture ":/pictures/<Name>.gif" in Image: animated when it has more than one
// frame, else as a still picture. False, and Image unchanged, when there is no such picture.
bool LoadGIFResource(const QString &name, QLabel *image);

// The same in two steps, so that the decoding can run on another thread: the still picture
// ":/pictures/<Name>.gif" as an image (null when there is none or it is animated), decoded
// without loading Qt's GIF plugin, then shown in Image; a null Still leaves the picture to
// LoadGIFResource.
QImage ReadStillGIFResource(const QString &name);
bool ShowGIFResource(const QString &name, const QImage &still, QLabel *image);

// Decodes the still picture ":/pictures/<Name>.gif" ahead of its first use: the next
// ReadStillGIFResource of the name takes it. The start decodes the main window's background while
// the editor module loads.
void PrepareStillGIFResource(const QString &name);

// The main window's background picture.
inline QString MainWindowBackground()
{
    return QStringLiteral("BACKGROUND2");
}

} // namespace GeneralUtils
