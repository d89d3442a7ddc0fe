// A text in pieces compares by its bytes, whatever the pieces and wherever they lie, and joins to
// the same bytes.
#include "common/PieceText.h"

#include <gtest/gtest.h>

namespace {

// The pieces of Bytes cut at these places, each in memory of its own.
PieceText cut(const QByteArray &bytes, const QList<qsizetype> &at)
{
    PieceText text;
    qsizetype from = 0;
    for (const qsizetype to : at + QList<qsizetype>{bytes.size()}) {
        const QByteArray piece = bytes.sliced(from, to - from);
        text.hold(piece);
        text.append(piece);
        from = to;
    }
    return text;
}

// The same pieces in Bytes itself: they follow each other, so they make one.
PieceText inPlace(const QByteArray &bytes, const QList<qsizetype> &at)
{
    PieceText text;
    text.hold(bytes);
    qsizetype from = 0;
    for (const qsizetype to : at + QList<qsizetype>{bytes.size()}) {
        text.append(QByteArrayView(bytes).sliced(from, to - from));
        from = to;
    }
    return text;
}

TEST(PieceTextTest, ComparesAndJoinsByTheBytes)
{
    const QByteArray source = "abcabc[S]\r\nK=1\r\n";
    const QByteArray copy(source.constData(), source.size()); // the same bytes elsewhere
    QByteArray other = source;
    other[14] = '2';
    // Pieces of one memory that follow each other are one piece.
    EXPECT_EQ(inPlace(source, {3, 6, 11}).pieces().size(), 1);
    EXPECT_EQ(cut(source, {3, 6, 11}).pieces().size(), 4);
    struct Case {
        const char *name;
        PieceText a;
        PieceText b;
        bool equal;
    };
    PieceText halves; // "abc" twice, from the same memory: the same bytes, not the same places
    halves.hold(source);
    halves.append(QByteArrayView(source).first(3));
    halves.append(QByteArrayView(source).first(3));
    halves.append(QByteArrayView(source).sliced(6));
    PieceText shorter = cut(source, {});
    shorter.append("x");
    const Case cases[] = {
        {"pieces cut elsewhere", cut(source, {2, 9}), cut(source, {5}), true},
        {"pieces and the whole of the same memory", inPlace(source, {4, 8}), PieceText(source), true},
        {"pieces and the same bytes elsewhere", cut(source, {4}), inPlace(copy, {1, 12}), true},
        {"a piece repeated from the same memory", halves, PieceText(copy), true},
        {"one byte other", cut(source, {7}), cut(other, {3, 15}), false},
        {"one byte other in the last piece", cut(source, {3, 6, 11}), cut(other, {3, 6, 11}), false},
        {"longer", shorter, PieceText(source), false},
        {"empty", PieceText(), PieceText(QByteArray()), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
        EXPECT_EQ(c.a.joined() == c.b.joined(), c.equal);
        EXPECT_EQ(c.a.size(), c.a.joined().size());
    }
    // Joining what is one whole array gives that array, not a copy.
    EXPECT_EQ(PieceText(source).joined().constData(), source.constData());
    EXPECT_EQ(halves.joined(), "abcabc" + source.sliced(6));
}

} // namespace
