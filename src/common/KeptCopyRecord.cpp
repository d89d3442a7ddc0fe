/*
 * Builds the record that a write in place leaves, reads it back, and judges from it what state the
 * file is in. Header writes, in order, the magic, the path's length and bytes, the old size and
 * digest, the new total size, the block size, and then one digest for each block of the new bytes.
 * Parse reads the same fields in the same order through RecordReader. It rejects a header that is
 * cut short or that names another block size, and it takes everything after the header as the old
 * bytes. StateOf compares a file's bytes with the old bytes and the new block digests. All numbers
 * are big-endian.
 */
#include "common/KeptCopyRecord.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <algorithm>

namespace KeptCopyRecord {

namespace {

// Parse and StartsAsRecord recognise a record only by this exact prefix, so bytes with any other
// prefix are never taken for a record.
const QByteArray recordMagic = QByteArrayLiteral("velvor kept copy 2\n");
// Tells a changed byte from an unchanged one at several times the speed of SHA-256.
constexpr QCryptographicHash::Algorithm recordDigest = QCryptographicHash::Blake2b_256;

qsizetype digestSize()
{
    return QCryptographicHash::hashLength(recordDigest);
}

void appendNumber32(QByteArray &bytes, quint32 value)
{
    char number[4];
    qToBigEndian<quint32>(value, number);
    bytes.append(number, 4);
}

void appendNumber64(QByteArray &bytes, quint64 value)
{
    char number[8];
    qToBigEndian<quint64>(value, number);
    bytes.append(number, 8);
}

// Rounds up: with blocks of 4096 bytes, a size of 4097 gives 2 blocks, 4096 gives 1 and 0 gives 0.
quint64 blockCountOf(quint64 size, quint64 blockSize)
{
    return (size + blockSize - 1) / blockSize;
}

// Reads the header's fields in order, each only when the bytes hold it whole.
class RecordReader
{
public:
    explicit RecordReader(const QByteArray &bytes) : m_bytes(bytes) {}
    bool number32(quint32 &value) { return take(4, [&](const char *at) { value = qFromBigEndian<quint32>(at); }); }
    bool number64(quint64 &value) { return take(8, [&](const char *at) { value = qFromBigEndian<quint64>(at); }); }
    bool bytes(quint64 size, QByteArray &value)
    {
        return take(size, [&](const char *at) { value = QByteArray(at, qsizetype(size)); });
    }
    qsizetype at() const { return m_at; }

private:
    template <typename Use>
    bool take(quint64 size, Use use)
    {
        // The comparison is done in 64 unsigned bits, so a huge size read from a damaged record
        // fails here instead of overflowing m_at. m_at never passes the size of the bytes, so the
        // subtraction cannot go negative.
        if (size > quint64(m_bytes.size() - m_at))
            return false;
        use(m_bytes.constData() + m_at);
        m_at += qsizetype(size);
        return true;
    }
    // Only a reference: the bytes must outlive the reader.
    const QByteArray &m_bytes;
    qsizetype m_at = 0;
};

} // namespace

QByteArray Header(const QByteArray &path, QByteArrayView oldBytes, const QList<QByteArrayView> &newBytes)
{
    QByteArray header = recordMagic;
    appendNumber32(header, quint32(path.size()));
    header.append(path);
    appendNumber64(header, quint64(oldBytes.size()));
    header.append(QCryptographicHash::hash(oldBytes, recordDigest));
    quint64 newSize = 0;
    for (const QByteArrayView piece : newBytes)
        newSize += quint64(piece.size());
    appendNumber64(header, newSize);
    appendNumber32(header, quint32(BlockSize));
    // The digest of each block of the new bytes, which come in pieces of any length.
    QCryptographicHash block(recordDigest);
    qsizetype inBlock = 0;
    for (QByteArrayView piece : newBytes) {
        while (!piece.isEmpty()) {
            // Takes no more than what fills the current block, so blocks start every BlockSize
            // bytes of the new bytes however the pieces are cut. For example, pieces of 3000 and
            // 3000 bytes give one digest of bytes 0 to 4095 and one of the last 1904.
            const qsizetype taken = std::min(piece.size(), BlockSize - inBlock);
            block.addData(piece.first(taken));
            piece = piece.sliced(taken);
            inBlock += taken;
            if (inBlock == BlockSize) {
                header.append(block.result());
                block.reset();
                inBlock = 0;
            }
        }
    }
    // A shorter last block gets its own digest. Empty new bytes give no digests at all.
    if (inBlock > 0)
        header.append(block.result());
    return header;
}

bool Record::whole() const
{
    // A copy that was cut short fails the size test first, so the digest is computed only when the
    // lengths agree.
    return quint64(oldBytes.size()) == oldSize && QCryptographicHash::hash(oldBytes, recordDigest) == oldDigest;
}

std::optional<Record> Parse(const QByteArray &bytes)
{
    if (!bytes.startsWith(recordMagic))
        return std::nullopt;
    RecordReader reader(bytes);
    QByteArray magic;
    Record record;
    quint32 pathSize = 0;
    quint32 blockSize = 0;
    if (!reader.bytes(quint64(recordMagic.size()), magic) || !reader.number32(pathSize)
        || !reader.bytes(pathSize, record.path) || !reader.number64(record.oldSize)
        || !reader.bytes(quint64(digestSize()), record.oldDigest) || !reader.number64(record.newSize)
        || !reader.number32(blockSize) || blockSize != quint32(BlockSize))
        return std::nullopt;
    const quint64 blocks = blockCountOf(record.newSize, BlockSize);
    // Each digest takes up digestSize bytes of the record, so a block count that could not fit in
    // it marks a damaged newSize. Failing here keeps such a count from driving a huge loop.
    if (blocks > quint64(bytes.size()) / quint64(digestSize()))
        return std::nullopt;
    for (quint64 i = 0; i < blocks; ++i) {
        QByteArray digest;
        if (!reader.bytes(quint64(digestSize()), digest))
            return std::nullopt;
        record.newBlockDigests.append(digest);
    }
    // Whatever follows the digests; this can be fewer than oldSize bytes, which whole() detects.
    record.oldBytes = bytes.mid(reader.at());
    return record;
}

bool StartsAsRecord(QByteArrayView bytes)
{
    // The second test accepts bytes shorter than the magic that match its start, such as a record
    // cut off after five bytes. Empty bytes match as well.
    return bytes.startsWith(recordMagic) || QByteArrayView(recordMagic).startsWith(bytes);
}

bool SizeFits(quint64 size, const Record &record)
{
    // Any state but Other lies between the two sizes: an old size of 10000 and a new size of 6000
    // admit sizes from 6000 to 10000.
    return size >= std::min(record.oldSize, record.newSize) && size <= std::max(record.oldSize, record.newSize);
}

FileState StateOf(QByteArrayView current, const Record &record)
{
    // Tested first, so a file equal to the old bytes counts as Old even where it would also pass
    // as Mixed.
    if (current == QByteArrayView(record.oldBytes))
        return FileState::Old;
    const quint64 size = quint64(current.size());
    if (!SizeFits(size, record))
        return FileState::Other;
    const quint64 blocks = blockCountOf(size, BlockSize);
    const auto range = [&](quint64 block) {
        const quint64 begin = block * quint64(BlockSize);
        // The file's last block is shorter when its size is not a multiple of BlockSize.
        return current.sliced(qsizetype(begin), qsizetype(std::min(size, begin + quint64(BlockSize)) - begin));
    };
    // A new block is a whole block of the new bytes: the file holds all of it.
    const auto isNew = [&](quint64 block) {
        if (block >= quint64(record.newBlockDigests.size()))
            return false;
        const quint64 begin = block * quint64(BlockSize);
        const QByteArrayView bytes = range(block);
        // The length test fails a short last block of the file unless the new bytes also end at
        // that point.
        return quint64(bytes.size()) == std::min(record.newSize - begin, quint64(BlockSize))
               && QCryptographicHash::hash(bytes, recordDigest) == record.newBlockDigests[qsizetype(block)];
    };
    const auto isOld = [&](quint64 block) {
        const quint64 begin = block * quint64(BlockSize);
        const QByteArrayView bytes = range(block);
        // A block that reaches past the old size cannot be old. This test also keeps the slice
        // inside the old bytes.
        return begin + quint64(bytes.size()) <= record.oldSize
               && bytes == QByteArrayView(record.oldBytes).sliced(qsizetype(begin), bytes.size());
    };
    // boundary ends at the first block that is not new, which is the one block allowed to be
    // mixed.
    quint64 boundary = 0;
    while (boundary < blocks && isNew(boundary))
        ++boundary;
    // When all blocks are new but the size differs from newSize, the loop below has no blocks to
    // test, so the result is Mixed.
    if (boundary == blocks && size == record.newSize)
        return FileState::New;
    // Starts after the boundary block, which may hold anything. Every later block must equal the
    // old bytes at the same place.
    for (quint64 block = boundary + 1; block < blocks; ++block)
        if (!isOld(block))
            return FileState::Other;
    return FileState::Mixed;
}

} // namespace KeptCopyRecord
