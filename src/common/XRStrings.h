#pragma once
// The string routines of the companion tools (image-map editor, site-map generator). Most are the
// editor's own routines; the ones below with code of their own behave differently on purpose.
#include "common/StringUtils.h"

namespace XRStrings {

using StringUtils::CopyLeft;
using StringUtils::CopyMid;
using StringUtils::CountOccurrences;
using StringUtils::TrimAtNull;

// Start 1 (or below 1): the plain 1-based position. Any later Start: the position of Pattern inside
// the tail from character Start, counted within that tail. 0 when not found or Pattern is empty.
qsizetype PosInTail(const QByteArray &text, const QByteArray &pattern, qsizetype start);

// Text between the end of the first StartMark and the first EndMark, both searched from the start of
// Text (case-insensitively with IgnoreCase). Empty when either is missing or when that first EndMark
// begins before the StartMark ends: an earlier end mark is not skipped.
QByteArray TextBetween(const QByteArray &text, const QByteArray &startMark, const QByteArray &endMark, bool ignoreCase);

// Encodes Text for a URL (space as "+", other unsafe bytes as %XX) and then escapes & ' " > < for HTML.
QByteArray URLEncodeAndEscape(const QByteArray &text);

} // namespace XRStrings
