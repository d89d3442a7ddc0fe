#pragma once
// The background-sound markup of the sound dialog: an embed element for browsers that play embedded
// media and a bgsound element for those that know only that.
#include <QByteArray>
#include <QString>

namespace SoundMarkup {

// The sound files the dialog lists.
inline constexpr const char *SoundFileMask = "*.wav;*.mid;*.ra;*.ram;*.au";

// The two elements, joined by CR LF, naming SoundFile relative to the folder of PreviewFileName (the
// document's preview copy); without a preview copy yet the full path is kept as a file URL.
QByteArray BuildSoundMarkup(const QString &soundFile, const QString &previewFileName);

} // namespace SoundMarkup
