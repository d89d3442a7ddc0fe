/*
 * Saves a picture under a new name and format. ChoosePictureSaveName runs a non-native save dialog
 * that opens in the picture's folder and completes a missing extension. WritePictureReported
 * optionally warns about lost animation frames, then writes in the format of the target name,
 * showing any error. SavePictureAs chains reading, choosing and writing, and returns the target or
 * an empty string. All messages go through AskQuestion with the "Picture Desk" title.
 */
#include "markup/picturedesk/PictureSaveAs.h"

#include "common/PictureFiles.h"
#include "platform/PromptService.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

// The order of the types matters: the first type is the initial selection, and withExtension takes
// each type's first pattern.
const QString PictureSaveFilter = QStringLiteral("JPEG (JPG) (*.jpg *.jpeg);;Gif (GIF) (*.gif);;Portable Network "
                                                 "Graphics (PNG) (*.png);;Windows Bitmap (BMP) (*.bmp)");

namespace {

void warn(const QString &text)
{
    AskQuestion(text, QStringLiteral("Picture Desk"), PromptButton::Ok, PromptIcon::Warning);
}

// A name typed without one of the offered extensions gets the first extension of the chosen type.
QString withExtension(const QString &fileName, const QString &chosenFilter)
{
    // The suffix is compared in lower case, so "PHOTO.JPG" is kept as it is. "photo.tiff" with the
    // JPEG type chosen becomes "photo.tiff.jpg".
    static const QStringList known = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),
                                      QStringLiteral("png"), QStringLiteral("bmp")};
    if (known.contains(QFileInfo(fileName).suffix().toLower()))
        return fileName;
    // Takes the first "*.word" of the chosen filter, so "JPEG (JPG) (*.jpg *.jpeg)" gives "jpg". A
    // filter with no pattern falls back to "png".
    const QRegularExpressionMatch first = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(chosenFilter);
    return fileName + QLatin1Char('.') + (first.hasMatch() ? first.captured(1) : QStringLiteral("png"));
}

} // namespace

QString ChoosePictureSaveName(const QString &imageFile, QWidget *owner)
{
    QFileDialog dialog(owner, QStringLiteral("Save As"), QFileInfo(imageFile).absolutePath(), PictureSaveFilter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(QFileInfo(imageFile).fileName());
    // An empty result stands for cancel, and callers test isEmpty.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return withExtension(dialog.selectedFiles().constFirst(), dialog.selectedNameFilter());
}

bool WritePictureReported(const QImage &picture, const QString &target, int frames)
{
    // The frames after the first cannot be carried over; the user may still keep the file as it is.
    if (frames > 1
        && AskQuestion(
               QStringLiteral("The picture is animated (%1 frames); only its first frame is kept in:\n\n").arg(frames)
                   + QDir::toNativeSeparators(target),
               QStringLiteral("Picture Desk"), PromptButton::Ok | PromptButton::Cancel, PromptIcon::Warning)
               != PromptButton::Ok)
        return false;
    QString error;
    // The format comes from the target's name and the quality argument is 90. The error text from
    // WritePicture is shown beneath the path.
    if (!PictureFiles::WritePicture(picture, target, PictureFiles::FormatOfFileName(target), 90, &error)) {
        warn(QStringLiteral("The picture could not be written:\n\n") + QDir::toNativeSeparators(target)
             + QStringLiteral("\n\n") + error);
        return false;
    }
    return true;
}

void ReportUnreadablePicture(const QString &imageFile, const QString &error)
{
    warn(QStringLiteral("The picture could not be read:\n\n") + QDir::toNativeSeparators(imageFile)
         + QStringLiteral("\n\n") + error);
}

QString SavePictureAs(const QString &imageFile, QWidget *owner)
{
    // A path that is not an existing file returns empty with no message.
    if (!QFileInfo(imageFile).isFile())
        return {};
    // A null image counts as unreadable and is reported with the read's own error text.
    const PictureFiles::PictureRead picture = PictureFiles::ReadPicture(imageFile);
    if (picture.image.isNull()) {
        ReportUnreadablePicture(imageFile, picture.error);
        return {};
    }
    const QString target = ChoosePictureSaveName(imageFile, owner);
    // Both cancelling the name and a refused or failed write end with an empty result. Only the
    // write path shows a message.
    if (target.isEmpty() || !WritePictureReported(picture.image, target, picture.frames))
        return {};
    return target;
}
