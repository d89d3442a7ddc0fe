/*
 * Copies a picture into a folder, with checks in a fixed order. Bad inputs fail first. A picture
 * already in the folder, by canonical path or by identical bytes, returns AlreadyThere. Only a
 * different existing file brings up a Yes/No prompt before it is overwritten.
 */
#include "shell/newdocument/BackgroundPicture.h"

#include "common/GeneralUtils.h"
#include "platform/PromptService.h"

#include <QDir>
#include <QFileInfo>

PicturePlacement PlaceBackgroundPicture(const QString &source, const QString &folder)
{
    const QFileInfo picture(source);
    if (source.isEmpty() || folder.isEmpty() || !picture.isFile() || !QFileInfo(folder).isDir())
        return PicturePlacement::Failed;
    const QString target = GeneralUtils::AddTrailingBackslash(folder) + picture.fileName();
    const QFileInfo existing(target);
    // Comparing canonical paths catches the same file reached through another spelling or a link,
    // so it is never copied onto itself.
    if (existing.exists() && existing.canonicalFilePath() == picture.canonicalFilePath())
        return PicturePlacement::AlreadyThere;

    QByteArray bytes;
    if (!GeneralUtils::ReadFileText(source, bytes))
        return PicturePlacement::Failed;
    if (existing.exists()) {
        QByteArray present;
        // A same-named file with identical content counts as already placed, and no prompt
        // appears.
        if (existing.isFile() && GeneralUtils::ReadFileText(target, present) && present == bytes)
            return PicturePlacement::AlreadyThere;
        const PromptButton answer = AskQuestion(
            QStringLiteral("A different file named \"%1\" is already in the folder\n%2\n\n"
                           "Replace it with the picture you chose?")
                .arg(picture.fileName(), QDir::toNativeSeparators(folder)),
            QStringLiteral("Confirm Replace"), PromptButton::Yes | PromptButton::No);
        if (answer != PromptButton::Yes)
            return PicturePlacement::Kept;
    }
    return GeneralUtils::WriteFileText(bytes, target) ? PicturePlacement::Copied : PicturePlacement::Failed;
}
