#pragma once
// The line ends of markup rebuilt from the visual editor, as the original wrote them. The browser
// gives every line break back as one LF, and the rebuilt markup writes them all in the page's
// style (the first line end of the page); a page of mixed line ends would so see the lone LFs (or
// the CR LFs) of an edited element change that the user never touched.
//
// The text of both, with each line end counted as one break, is compared from its start and from
// its end: a break within the part alike before the first difference or after the last one takes
// the original's line end at the same place. The breaks of the differing part between take the
// original's line ends there in order when it holds as many; otherwise the line end of the
// original's nearest break before it (after it when there is none before).
#include <QByteArray>
#include <QByteArrayView>

#include <utility>

// Rebuilt and Original: bytes of the page (line ends CR LF, LF or CR).
QByteArray WithOriginalLineEnds(const QByteArray &rebuilt, QByteArrayView original);

// The lengths of the bytes that Was and Now start with alike, and then of those they end with
// alike (no more than the rest of the shorter).
std::pair<qsizetype, qsizetype> SameEnds(QByteArrayView was, QByteArrayView now);
