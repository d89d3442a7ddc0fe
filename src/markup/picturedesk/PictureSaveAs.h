#pragma once
// Picture Desk's Save As step, in its parts: picking the name in the save dialog (starting in the
// picture's folder with its name) and writing the picture in the format of the name's extension,
// with its warnings and failure messages. SavePictureAs is the step on its own, as the file
// browser's "Convert Image Format..." runs it.
#include <QImage>
#include <QString>

class QWidget;

// The save dialog's file types, JPEG first.
extern const QString PictureSaveFilter;

// The name picked in the save dialog for ImageFile, with the chosen type's extension added when
// none of the known ones was typed; empty when the user cancelled.
QString ChoosePictureSaveName(const QString &imageFile, QWidget *owner);

// The picture written to Target in the format of its extension. Frames is how many pictures the
// source file held: more than one asks first whether to keep only the first (Cancel writes
// nothing). A failed write is reported and leaves any old file as it was. True when written.
bool WritePictureReported(const QImage &picture, const QString &target, int frames);

// The message for a picture file that could not be decoded.
void ReportUnreadablePicture(const QString &imageFile, const QString &error);

// The file written, or empty when the user cancelled, the picture could not be read or the file
// could not be written (the last two with a message). A missing picture does nothing. An animated
// picture is written as its first frame, after a warning the user may cancel.
QString SavePictureAs(const QString &imageFile, QWidget *owner);
