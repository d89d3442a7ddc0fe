/*
 * Checks that Pack turns a list of byte strings into one block, each string followed by its own
 * NUL and the whole list by one more NUL, and that Unpack reverses it. Unpack yields the list only
 * once that closing empty string has arrived and returns nothing before then. The two tables list
 * the edge cases; the last test checks the round trip.
 */
#include "platform/InstanceBlock.h"

#include <gtest/gtest.h>

namespace {

// The size matters: built from the pointer alone, QByteArray stops at the first NUL, so the
// embedded terminators under test would be lost.
QByteArray bytes(const char *data, qsizetype size)
{
    return QByteArray(data, size);
}

} // namespace

TEST(InstanceBlock, PacksEachArgumentWithItsNulAndOneMoreNul)
{
    struct Case {
        const char *name;
        QList<QByteArray> arguments;
        QByteArray block;
    };
    // Worked length, "two in order": 9 bytes of "/x/b.html", a NUL, 9 more, a NUL, then the
    // closing NUL make 21.
    const Case cases[] = {
        {"no arguments", {}, bytes("\0", 1)},
        {"one", {"a.html"}, bytes("a.html\0\0", 8)},
        {"two in order", {"/x/b.html", "/x/a.html"}, bytes("/x/b.html\0/x/a.html\0\0", 21)},
        // An empty argument would end the block early and hide the ones after it.
        {"empty argument left out", {"a", "", "b"}, bytes("a\0b\0\0", 5)},
        {"only empty", {""}, bytes("\0", 1)},
        {"bytes above 127 kept", {"/t/\xc3\xa9t\xe9.html"}, bytes("/t/\xc3\xa9t\xe9.html\0\0", 14)},
        {"cut at an inner NUL", {bytes("ab\0cd", 5)}, bytes("ab\0\0", 4)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InstanceBlock::Pack(c.arguments), c.block);
    }
}

TEST(InstanceBlock, UnpacksUpToTheEmptyStringOnlyOnceComplete)
{
    struct Case {
        const char *name;
        QByteArray received;
        std::optional<QList<QByteArray>> strings;
    };
    // A nullopt row is an incomplete read, such as "a\0b\0", which still lacks the closing empty
    // string.
    const Case cases[] = {
        {"single NUL is an empty list", bytes("\0", 1), QList<QByteArray>{}},
        {"two strings", bytes("a\0b\0\0", 5), QList<QByteArray>{"a", "b"}},
        {"bytes above 127", bytes("\xff\x80\0\0", 4), QList<QByteArray>{bytes("\xff\x80", 2)}},
        {"trailing bytes after the end ignored", bytes("a\0\0junk", 7), QList<QByteArray>{"a"}},
        {"nothing yet", QByteArray(), std::nullopt},
        {"string without its NUL", QByteArray("a.html"), std::nullopt},
        {"last NUL missing", bytes("a\0b\0", 4), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InstanceBlock::Unpack(c.received), c.strings);
    }
}

TEST(InstanceBlock, RoundTripsArgumentsThatCarryNoNul)
{
    // The round trip holds only for non-empty arguments without an inner NUL, since Pack drops or
    // cuts the others; the 4096-byte entry checks that length is not limited.
    const QList<QByteArray> arguments = {"/home/u/My Pages/index.html", "relative\\back", bytes("\x01\x7f\xfe", 3),
                                         QByteArray(4096, 'x')};
    EXPECT_EQ(InstanceBlock::Unpack(InstanceBlock::Pack(arguments)), arguments);
}
