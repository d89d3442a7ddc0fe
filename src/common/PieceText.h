#pragma once
// A text in pieces of other byte arrays, which it holds: a big text that is a few long ranges of
// what was read with a few new lines among them is written and compared without being joined
// into one array first (which would copy all of it, and touch as much fresh memory again).
#include <QByteArray>
#include <QByteArrayView>
#include <QList>

class PieceText
{
public:
    PieceText() = default;
    // The whole of Bytes, as one piece.
    explicit PieceText(const QByteArray &bytes);

    // Keeps Bytes (shared, not copied) for as long as the text lives: pieces may lie in it.
    void hold(const QByteArray &bytes);
    // Adds the bytes at the end; they must lie in what the text holds, or stay for as long as it
    // lives. A piece that starts where the last one ends in memory lengthens it.
    void append(QByteArrayView piece);

    const QList<QByteArrayView> &pieces() const { return m_pieces; }
    qsizetype size() const { return m_size; }
    // The whole text in one array: the array held, not a copy, when the text is all of one.
    QByteArray joined() const;

    // The same bytes, whatever the pieces: ranges that are the same memory are not compared.
    friend bool operator==(const PieceText &a, const PieceText &b);
    friend bool operator!=(const PieceText &a, const PieceText &b) { return !(a == b); }

private:
    QList<QByteArray> m_held;
    QList<QByteArrayView> m_pieces;
    qsizetype m_size = 0;
};
