#pragma once
// Puts a chosen background picture into the working folder, so that a new page that names it
// without a folder shows it. Done only once the dialog closed with OK.
#include <QString>

enum class PicturePlacement {
    Copied,       // the picture is now in the folder
    AlreadyThere, // the picture is the folder's own file, or the same bytes are there already
    Kept,         // a different file of that name is there and the user kept it
    Failed,       // no such folder or picture, or the copy failed (the page still names the picture)
};

// Copies Source into Folder under its own name. A different file of the same name is replaced
// only when the user agrees (asked through the prompt service).
PicturePlacement PlaceBackgroundPicture(const QString &source, const QString &folder);
