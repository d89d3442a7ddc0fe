#pragma once
// A GIF of one picture decoded without Qt's image plugins, the way Qt's own GIF reader shows it:
// 32-bit pixels, with an alpha channel when the picture has a transparent colour. Start-up shows
// its splash with it while the editor module is being loaded, which would hold up the loading of
// the GIF plugin.
#include <QByteArray>
#include <QImage>

// The picture; a null image when the bytes are no GIF, are damaged or hold more than one picture.
QImage DecodeStillGif(const QByteArray &bytes);
