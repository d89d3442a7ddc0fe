#pragma once
// The Code Cleaner command's work: the document's text goes through the cleaning program (tidy)
// in a private run folder that is removed however the run ends.
#include "common/PageCharset.h"
#include "common/TidyMessageRow.h"

#include <QByteArray>
#include <QList>

// Shows the options dialog; on OK the cleaner runs on a copy of DocumentText. True when the
// cleaner cleaned it (exit status 0, or 1 with warnings): DocumentText then holds the cleaned
// text. With errors (status 2) or a stopped run the document stays as it is and the errors window
// says why. Messages receives the cleaner's messages whenever it ran.
// Charset is the document's encoding; without it, the one its bytes give. The page's characters
// come back in it, and its charset declaration as written (CleansInOwnCharset). A UTF-8
// byte-order mark is set aside for the run and stays in front of the cleaned text.
bool ExecuteCodeCleaner(QByteArray &DocumentText, QList<TidyMessageRow> &Messages);
bool ExecuteCodeCleaner(QByteArray &DocumentText, QList<TidyMessageRow> &Messages, const PageCharset &Charset);
