#pragma once
// The [Upload] settings of brisk.ini (IniPath):
//   CompressOnUpload     1: HTML files are compressed on the way (default 0)
//   ShowCompleteMessage  1: the summary is shown when an upload ends (default 1)
//   ScrambleKey          the key of the profile passwords as three numbers from 0 to 65535,
//                        "start,multiplier,addend"; missing or malformed: DefaultScrambleKey.
//                        Changing it makes the passwords already stored unreadable.
#include "publishing/profiles/PasswordScrambler.h"

#include <QString>

namespace UploadSettings {

inline const QString Section = QStringLiteral("Upload");

bool CompressOnUpload();
bool ShowCompleteMessage();
ScrambleKey ProfileScrambleKey();

// The text form of a key, and back; *ok is false (and the key zero) when the text is no key.
QString ScrambleKeyText(const ScrambleKey &key);
ScrambleKey ParseScrambleKey(const QString &text, bool *ok);

} // namespace UploadSettings
