// The record of a write in place tells a whole copy of the old bytes from a part of one, and a file
// as a write or a putting back left it when cut short from a file someone else changed since.
#include "common/KeptCopyRecord.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using KeptCopyRecord::FileState;
constexpr qsizetype recordBlock = KeptCopyRecord::BlockSize;

QByteArray filledText(const char *line, qsizetype size)
{
    QByteArray text;
    while (text.size() < size)
        text += line;
    return text.left(size);
}

KeptCopyRecord::Record recordOf(const QByteArray &oldBytes, const QByteArray &newBytes)
{
    // The new bytes in pieces that straddle the blocks, as a settings file is written.
    QList<QByteArrayView> pieces;
    for (qsizetype at = 0; at < newBytes.size(); at += 1000)
        pieces << QByteArrayView(newBytes).sliced(at, std::min<qsizetype>(1000, newBytes.size() - at));
    const std::optional<KeptCopyRecord::Record> record =
        KeptCopyRecord::Parse(KeptCopyRecord::Header("/site/page.html", oldBytes, pieces) + oldBytes);
    EXPECT_TRUE(record.has_value());
    return record.value_or(KeptCopyRecord::Record{});
}

// What a forward write of New over Old leaves when cut after Written bytes (the file grows as it
// is written past the old end).
QByteArray cutForward(const QByteArray &oldBytes, const QByteArray &newBytes, qsizetype written)
{
    return newBytes.left(written) + oldBytes.mid(written);
}

// What putting Old back block by block from the last leaves over Mixed when cut in the block at
// Block, after Written bytes of it.
QByteArray cutPuttingBack(const QByteArray &mixed, const QByteArray &oldBytes, qsizetype block, qsizetype written)
{
    QByteArray file = mixed.left(oldBytes.size());
    if (file.size() < oldBytes.size())
        file += oldBytes.mid(file.size());
    for (qsizetype begin = (oldBytes.size() - 1) / recordBlock * recordBlock; begin > block * recordBlock;
         begin -= recordBlock)
        file.replace(begin, std::min(recordBlock, oldBytes.size() - begin), oldBytes.mid(begin, recordBlock));
    file.replace(block * recordBlock, written, oldBytes.mid(block * recordBlock, written));
    return file;
}

} // namespace

TEST(KeptCopyRecord, TellsWhatAFileIsFromTheRecord)
{
    const QByteArray oldBytes = filledText("<p>the old text of the page</p>\n", 10 * recordBlock + 123);
    const QByteArray longer = filledText("<P>THE NEW, LONGER TEXT</P>\n", 13 * recordBlock + 7);
    const QByteArray shorter = filledText("<P>NEW</P>\n", 4 * recordBlock + 50);
    struct Case {
        const char *name;
        const QByteArray &newBytes;
        std::function<QByteArray(const QByteArray &newBytes)> file;
        FileState state;
    };
    const QByteArray mixedLonger = cutForward(oldBytes, longer, 5 * recordBlock + 999);
    const QByteArray mixedShorter = cutForward(oldBytes, shorter, 2 * recordBlock + 17);
    const Case cases[] = {
        {"the old bytes", longer, [&](const QByteArray &) { return oldBytes; }, FileState::Old},
        {"the new bytes", longer, [](const QByteArray &n) { return n; }, FileState::New},
        {"shorter new bytes", shorter, [](const QByteArray &n) { return n; }, FileState::New},
        {"cut in the first bytes", longer, [&](const QByteArray &n) { return cutForward(oldBytes, n, 5); },
         FileState::Mixed},
        {"cut at a block's end", longer,
         [&](const QByteArray &n) { return cutForward(oldBytes, n, 3 * recordBlock); }, FileState::Mixed},
        {"cut inside a block", longer, [&](const QByteArray &) { return mixedLonger; }, FileState::Mixed},
        {"cut past the old end", longer,
         [&](const QByteArray &n) { return cutForward(oldBytes, n, 12 * recordBlock + 5); }, FileState::Mixed},
        {"shorter new bytes, not yet cut to length", shorter,
         [&](const QByteArray &n) { return cutForward(oldBytes, n, n.size()); }, FileState::Mixed},
        {"putting back cut in the mixed block", longer,
         [&](const QByteArray &) { return cutPuttingBack(mixedLonger, oldBytes, 5, 100); }, FileState::Mixed},
        {"putting back cut further on", longer,
         [&](const QByteArray &) { return cutPuttingBack(mixedLonger, oldBytes, 2, 3000); }, FileState::Mixed},
        {"putting back over shorter new bytes, cut", shorter,
         [&](const QByteArray &) { return cutPuttingBack(mixedShorter, oldBytes, 1, 10); }, FileState::Mixed},
        {"putting back's own growth cut", shorter,
         [&](const QByteArray &n) { return n + oldBytes.mid(n.size(), 100); }, FileState::Mixed},
        {"one byte changed in a new block", longer,
         [&](const QByteArray &) {
             QByteArray file = mixedLonger;
             file[recordBlock + 3] = '!';
             return file;
         },
         FileState::Other},
        {"one byte changed in an old block", longer,
         [&](const QByteArray &) {
             QByteArray file = mixedLonger;
             file[8 * recordBlock + 3] = '!';
             return file;
         },
         FileState::Other},
        {"a byte added at the end", longer, [&](const QByteArray &) { return mixedLonger + 'x'; }, FileState::Other},
        {"the new bytes and one more", longer, [](const QByteArray &n) { return n + 'x'; }, FileState::Other},
        {"the mix cut short", longer, [&](const QByteArray &) { return mixedLonger.left(4 * recordBlock); },
         FileState::Other},
        {"written anew by another program", longer,
         [&](const QByteArray &) { return filledText("another program's text\n", oldBytes.size()); }, FileState::Other},
        {"emptied", longer, [](const QByteArray &) { return QByteArray(); }, FileState::Other},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const KeptCopyRecord::Record record = recordOf(oldBytes, c.newBytes);
        ASSERT_TRUE(record.whole());
        EXPECT_EQ(KeptCopyRecord::StateOf(c.file(c.newBytes), record), c.state);
    }
}

// A record cut anywhere while it was written is told as such: its header is not read, or its old
// bytes are not whole.
TEST(KeptCopyRecord, ARecordCutShortIsNeverWhole)
{
    const QByteArray oldBytes = filledText("<p>old</p>\n", 3 * recordBlock + 10);
    const QByteArray bytes = KeptCopyRecord::Header("/site/page.html", oldBytes, {"<P>NEW</P>"}) + oldBytes;
    ASSERT_TRUE(KeptCopyRecord::Parse(bytes)->whole());
    for (qsizetype length = 0; length < bytes.size(); length += length < 200 ? 1 : 97) {
        SCOPED_TRACE(length);
        const QByteArray cut = bytes.left(length);
        const std::optional<KeptCopyRecord::Record> record = KeptCopyRecord::Parse(cut);
        EXPECT_TRUE(KeptCopyRecord::StartsAsRecord(cut));
        EXPECT_FALSE(record && record->whole());
    }
    // Old bytes as long as they were but changed are not the copy either.
    QByteArray changed = bytes;
    changed[changed.size() - 5] = '!';
    EXPECT_FALSE(KeptCopyRecord::Parse(changed)->whole());
    EXPECT_FALSE(KeptCopyRecord::StartsAsRecord("velvor kept copy 1\nanother form"));
}
