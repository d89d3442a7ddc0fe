/*
 * Guards a save against overwriting a version that another program wrote after the document was
 * read. Each document record holds a read stamp and a seen stamp. The read stamp is taken when the
 * file was last read or written. The seen stamp is the last disk state the user was told about.
 * ConfirmOverwriteOfOutsideChange compares the disk now against the read stamp and asks only when
 * they differ.
 */
#include "documents/OverwriteCheck.h"

#include "documents/DocumentWorkspace.h"
#include "platform/PromptService.h"

namespace {

PromptButton askOverwriteOutsideChange(const QString &fileName, QWidget *parent)
{
    return ShowPrompt(
        {.text = QStringLiteral("The following file has been changed by another program since it was opened:\n\n%1\n\n"
                                "Do you want to overwrite it?\n\n"
                                "YES: Overwrite the file with the text in the editor.\n"
                                "NO: Keep the other version and cancel the save.")
                     .arg(fileName),
         .caption = QStringLiteral("File Changed"),
         .icon = PromptIcon::Warning,
         .buttons = PromptButton::Yes | PromptButton::No,
         .defaultButton = PromptButton::No,
         .parent = parent});
}

} // namespace

void NoteDocumentFileState(TDocumentRec &record)
{
    // Both stamps start equal, so the activation check does not treat the document's own write as
    // an outside change.
    record.ReadStamp = TakeDiskStamp(record.FileName);
    record.SeenStamp = record.ReadStamp;
}

bool DiskStampApplies(const TDocumentRec &record)
{
    return !record.Untitled && record.ReadStamp.known() && record.ReadStamp.fileName == record.FileName;
}

bool ConfirmOverwriteOfOutsideChange(int index)
{
    DocumentWorkspace *ws = Workspace();
    TDocumentRec *record = ws ? ws->Record(index) : nullptr;
    if (!record || !DiskStampApplies(*record))
        return true;
    const DiskStamp now = TakeDiskStamp(record->FileName);
    // A file that is gone is simply written again: no other version is lost.
    if (!now.exists || now.sameFileAs(record->ReadStamp))
        return true;
    // The seen stamp moves on too, so CheckDocumentsChangedOutside does not ask about this same
    // change again.
    record->SeenStamp = now;
    return askOverwriteOutsideChange(record->FileName, ws->Host().Window()) == PromptButton::Yes;
}
