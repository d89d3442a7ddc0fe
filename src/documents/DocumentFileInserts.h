#pragma once
// Inserting a file into the active document as an image, a link or a background sound, linked
// relative to the document's own place.
#include <QByteArray>
#include <QString>

// An img element for the file (offering to copy it into the working folder first).
bool InsertImage(const QString &fileName, const QByteArray &alt, int border);
// Wraps the selection in a link to the file.
bool InsertLink(const QString &fileName);
// A background sound for the file.
bool InsertSound(const QString &fileName);
