#pragma once
// Picture Desk's Save As step on its own, as the file browser's "Convert Image Format..." runs it:
// the picture is read, the user picks a name in the save dialog (starting in the picture's folder
// with its name), and the picture is written in the format of the chosen name's extension.
#include <QString>

class QWidget;

// The save dialog's file types, JPEG first.
extern const QString PictureSaveFilter;

// The file written, or empty when the user cancelled, the picture could not be read or the file
// could not be written (the last two with a message). A missing picture does nothing. An animated
// picture is written as its first frame, after a warning the user may cancel.
QString SavePictureAs(const QString &imageFile, QWidget *owner);
