#pragma once
// Whether Qt Multimedia's media player can be made here. On this platform the player runs on
// GStreamer, and Qt 6.4 builds its pipeline without checking that GStreamer has the elements it
// links: with the plugin packages missing, making a QMediaPlayer ends the program (SIGSEGV). The
// check asks GStreamer (loaded at run time, the library Qt's backend uses) for those elements
// first.
#include <QStringList>

namespace MediaBackendCheck {

// The GStreamer elements the media player needs that are not there; empty when all are, or when
// Qt Multimedia was told to use another backend (QT_MEDIA_BACKEND). Without GStreamer itself,
// the one entry names the library. Asked once: the answer is kept for the run.
QStringList MissingPlayerElements();

} // namespace MediaBackendCheck
