#pragma once
// The record a write in place leaves in the backup folder while it runs: the file's name, what
// tells a whole copy of its old bytes from a part of one (their length and digest), what tells the
// new bytes block by block (their length and one digest a block), then the old bytes.
//
// A write in place and the putting back of old bytes both change the file one block after another
// in one direction, so a run killed at any moment leaves the file as its new blocks up to some
// block, that block mixed, and its old blocks after it. Read at the next start, the record tells
// such a file from one another program changed since: only the first is the program's to mend.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

namespace KeptCopyRecord {

// The unit in which the file is compared with its new bytes: a page of the system's memory, the
// unit a write cut short by the end of its process stops at.
constexpr qsizetype BlockSize = 4096;

// The record's bytes before the old bytes, which follow it.
QByteArray Header(const QByteArray &path, QByteArrayView oldBytes, const QList<QByteArrayView> &newBytes);

struct Record {
    QByteArray path;
    quint64 oldSize = 0;
    QByteArray oldDigest;
    quint64 newSize = 0;
    // One digest a block of the new bytes, in order.
    QList<QByteArray> newBlockDigests;
    // What followed the header: the old bytes, or the part of them written before the run ended.
    QByteArray oldBytes;

    // The old bytes are all there, as they were: the copy may be put back.
    bool whole() const;
};

// Nothing for bytes that are no record, or one whose header was cut short.
std::optional<Record> Parse(const QByteArray &bytes);
// The bytes begin as a record does (or are the beginning of one): a record, perhaps cut short.
bool StartsAsRecord(QByteArrayView bytes);

enum class FileState {
    Old,   // the old bytes: the file was not changed
    New,   // the new bytes: the write ended whole
    Mixed, // new blocks, at most one mixed block, old blocks: what a write or a putting back left
    Other, // anything else: changed since by someone else
};
// What Current (the file's bytes now) is, for a whole record.
FileState StateOf(QByteArrayView current, const Record &record);
// Whether a file of this size can be anything but Other (so that a bigger one need not be read).
bool SizeFits(quint64 size, const Record &record);

} // namespace KeptCopyRecord
