#pragma once
// Reading the log the cleaning program writes ("error.log"): its messages for the Messages list,
// and the text of the errors window.
#include "common/TidyMessageRow.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The messages and the summary: every line up to the first empty one. "line L column C - Level:
// text" gives the row L-1, the column C-1 and "Level: text"; other lines keep row and column 0.
QList<TidyMessageRow> ParseCleanerMessages(const QByteArray &log);

// What the cleaning program wrote to its error output, to stand before its log: its complaints about
// the option file (a Wrap that is not a number), less the one about the "quite" line, which the
// file carries on purpose. Every line ends in a line break.
QByteArray CleanerComplaints(const QByteArray &errorOutput);

// The errors window's text: two lines that say what happened, an empty line, then the log without
// the program's closing paragraphs (from the line "About HTML Tidy" on) and without trailing empty
// lines; lines joined by "\n".
QString CleanerErrorsText(const QByteArray &log);
