/*
 * Builds HTML tags for a file and inserts them into the shown active document through InsertText
 * or InsertTagPair. Each routine returns false and inserts nothing without a workspace or a shown
 * active record. Links are made relative to GetDocumentLinkBase(-1), the active document's base.
 */
#include "documents/DocumentFileInserts.h"

#include "common/GeneralUtils.h"
#include "documents/DocumentSaving.h"
#include "documents/DocumentText.h"
#include "documents/DocumentWorkspace.h"
#include "documents/VisualEditorBridge.h"
#include "documents/WorkingFolderCopy.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QSize>

namespace {

QByteArray attribute(const QByteArray &name, const QByteArray &value)
{
    // attribute("src", "a.png") gives ` src="a.png"`, with a leading space; the value goes in as
    // it is, without escaping.
    return ' ' + name + "=\"" + value + '"';
}

QByteArray linkSource(const QString &fileName)
{
    return GeneralUtils::MakeRelativeURL(fileName, GetDocumentLinkBase(-1)).toUtf8();
}

} // namespace

bool InsertImage(const QString &fileName, const QByteArray &alt, int border)
{
    DocumentWorkspace *ws = Workspace();
    if (!ws || !ws->ShownActiveRecord())
        return false;
    // The size is read from the file as given, before any copy. An unreadable image gives a size
    // of 0 or below, and the width and height attributes are then left out.
    const QSize size = QImageReader(fileName).size();
    QString source = fileName;
    // A false answer ends the insert with nothing inserted; the tag links to source as it stands
    // after this call.
    if (!OfferCopyIntoWorkingFolder(source))
        return false;

    QByteArray tag = "<img" + attribute("src", linkSource(source));
    if (size.width() > 0)
        tag += attribute("width", QByteArray::number(size.width()));
    if (size.height() > 0)
        tag += attribute("height", QByteArray::number(size.height()));
    tag += attribute("alt", alt) + attribute("border", QByteArray::number(border));
    VisualEditorBridge *visual = ws->ActiveVisualEditor();
    // In the visual editor the image is given absolute positioning.
    if (visual)
        tag += attribute("style", "Z-INDEX: 100; POSITION: absolute;");
    tag += '>';
    if (visual) {
        // Pending events are run before each visual-editor call, so each call acts on the editor's
        // state after the previous step; the tag then goes in at the insertion point.
        QCoreApplication::processEvents();
        visual->EscapeSelection();
        QCoreApplication::processEvents();
        visual->MoveInsertionPointToStart();
    }
    InsertText(tag);
    return true;
}

bool InsertLink(const QString &fileName)
{
    if (!Workspace() || !Workspace()->ShownActiveRecord())
        return false;
    InsertTagPair("<a" + attribute("href", linkSource(fileName)) + '>', "</a>");
    return true;
}

bool InsertSound(const QString &fileName)
{
    if (!Workspace() || !Workspace()->ShownActiveRecord())
        return false;
    const QByteArray source = linkSource(fileName);
    // Both an embed element (hidden) and a bgsound element point at the same source, each followed
    // by CRLF.
    InsertText("<embed" + attribute("src", source) + attribute("hidden", "True") + ">\r\n<bgsound"
               + attribute("src", source) + ">\r\n");
    return true;
}
