#pragma once
// Files used by a page from outside the working folder (pictures, sounds): the offer to copy
// them into the working folder first, so they are uploaded with the pages.
#include <QString>

// When FileName lies outside WorkingFolder and [Prompts] Image of brisk.ini is 1 (the default),
// asks whether to copy it there. Yes copies it (a different file of the same name there is
// replaced only after a second question) and FileName becomes the copy; No keeps FileName.
// False when the user cancels or the copy fails (with a message): nothing is to be inserted.
bool OfferCopyIntoWorkingFolder(QString &fileName);
