#pragma once
// The editor's text-slicing routines. Texts are byte strings (one byte a character); positions are
// 1-based and 0 means "not found". Case changes touch the ASCII letters only. No routine fails on a
// bad index: out-of-range requests give an empty string or the whole input.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace StringUtils {

// Case-sensitive search. Start 1 (or below 1) gives the plain position of the first occurrence.
// A Start of 2 or more searches the tail from character Start and returns the true position plus
// one: callers that search from a later start rely on that and correct for it. An empty Pattern is
// never found.
qsizetype PosFrom(const QByteArray &text, const QByteArray &pattern, qsizetype start);
// Position of the all-lower-case Pattern, else of the all-upper-case one; mixed case is not found.
qsizetype PosAnyCase(const QByteArray &text, const QByteArray &pattern);

// The first Count bytes (all of a shorter text), cut at the first NUL.
QByteArray CopyLeft(const QByteArray &text, qsizetype count);
// The last Count bytes; empty when Count is below 1 or longer than the text.
QByteArray CopyLast(const QByteArray &text, qsizetype count);
// Count bytes from Start; a Start beyond the end reads from 1. Empty when the range does not fit.
QByteArray CopyMid(const QByteArray &text, qsizetype start, qsizetype count);
// Shortens Text to the bytes before its first NUL.
void TrimAtNull(QByteArray &text);
// The part of Text without the blanks and control characters (bytes up to 32) at either end.
QByteArrayView TrimBlanks(QByteArrayView text);

// Text before the first Separator found from Start; the whole text when there is none.
QByteArray TextBefore(const QByteArray &text, const QByteArray &separator, qsizetype start);
// Text after the first byte of the first Separator found from Start; the whole text when there is
// none. A longer separator leaves its other bytes at the front.
QByteArray TextAfter(const QByteArray &text, const QByteArray &separator, qsizetype start);
// Text between the end of the first StartMark and the first EndMark after it; empty when either is
// missing.
QByteArray TextBetween(const QByteArray &text, const QByteArray &startMark, const QByteArray &endMark);

// Number of non-overlapping occurrences, counted left to right; 0 for an empty Pattern.
qsizetype CountOccurrences(const QByteArray &text, const QByteArray &pattern);
// 0-based index of the first item equal to Value without regard to ASCII case; -1 when none.
qsizetype FindStringIndex(const QList<QByteArray> &items, const QByteArray &value);

// Text padded with spaces to exactly Width (an odd extra space goes right); a longer text as is.
QByteArray CenterText(const QByteArray &text, qsizetype width);
// Upper-cases the first letter and every letter after "_" or one of Delimiters, lower-cases the rest.
// Empty Delimiters means the default set: double quote, space, ; : . ! ?
QByteArray ToProperCase(const QByteArray &text, const QByteArray &delimiters = {});
// Cuts Suffix off the end of Text as often as Text ends with it. An empty Suffix changes nothing.
QByteArray RemoveTrailing(const QByteArray &text, const QByteArray &suffix);
// Removes markup tags; an unclosed "<" swallows the rest and text before a stray ">" is dropped.
QByteArray StripTags(const QByteArray &text);

} // namespace StringUtils
