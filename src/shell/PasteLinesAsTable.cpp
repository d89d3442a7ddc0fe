/*
 * Builds the opening markup of a table from pasted text, with one row of one cell for each
 * non-empty line; empty lines add nothing.
 */
#include "shell/PasteLinesAsTable.h"

#include <QList>

QByteArray LinesAsTableStart(const QByteArray &text)
{
    QByteArray normalised = text;
    normalised.replace("\r\n", "\n");
    normalised.replace('\r', '\n');
    QByteArray table = QByteArrayLiteral("<table>");
    for (const QByteArray &line : normalised.split('\n'))
        if (!line.isEmpty())
            table += "<tr><td>" + line + "</td></tr>";
    return table;
}
