#include "documents/DocumentCaptions.h"

#include "documents/DocumentWorkspace.h"
#include "platform/StartupGlobals.h"

#include <QFileInfo>

// Sets the captions from a record's file name through the workspace and its host. Both routines do
// nothing without a workspace.
void UpdateTabCaption(int index)
{
    DocumentWorkspace *ws = Workspace();
    if (!ws)
        return;
    // -1 stands for the active tab; an index without a record changes nothing.
    if (index == -1)
        index = ws->ActiveIndex();
    const TDocumentRec *record = ws->Record(index);
    if (!record)
        return;
    ws->SetTabCaption(index, QFileInfo(record->FileName).fileName());
    if (index == ws->ActiveIndex())
        SetWindowCaption(record->FileName);
}

void SetWindowCaption(const QString &fileName)
{
    // An empty name, as before any document is named, shows the maker's address in its place.
    if (DocumentWorkspace *ws = Workspace())
        ws->Host().SetWindowCaption(ProductTitle + QStringLiteral(" - ")
                                    + (fileName.isEmpty() ? MakerWebAddress : fileName));
}
