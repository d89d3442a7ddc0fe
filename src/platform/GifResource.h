#pragma once
// Pictures built into the program (splash, about box, window background).
#include <QString>

class QLabel;

namespace GeneralUtils {

// Shows the built-in picture ":/pictures/<Name>.gif" in Image: animated when it has more than one
// frame, else as a still picture. False, and Image unchanged, when there is no such picture.
bool LoadGIFResource(const QString &name, QLabel *image);

} // namespace GeneralUtils
