/*
 * Builds a text as a list of views into byte arrays it keeps alive, merging views that touch in
 * memory. It hands the text out either as the one held array it exactly covers or as a fresh
 * concatenation. Comparison walks both piece lists in step and skips memcmp where both views point
 * at the same memory.
 */
#include "common/PieceText.h"

#include <algorithm>
#include <cstring>

PieceText::PieceText(const QByteArray &bytes)
{
    // The array is held first, so the piece appended next lies in memory the text keeps.
    hold(bytes);
    append(bytes);
}

void PieceText::hold(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    // The same array twice (a document holds the bytes it was read from once) is held once.
    if (!m_held.isEmpty() && m_held.back().constData() == bytes.constData())
        return;
    m_held.append(bytes);
}

void PieceText::append(QByteArrayView piece)
{
    if (piece.isEmpty())
        return;
    m_size += piece.size();
    if (!m_pieces.isEmpty()) {
        QByteArrayView &last = m_pieces.back();
        // For example, appending bytes 0 to 99 and then 100 to 199 of one array leaves a single
        // piece of 200.
        if (last.data() + last.size() == piece.data()) {
            last = QByteArrayView(last.data(), last.size() + piece.size());
            return;
        }
    }
    m_pieces.append(piece);
}

QByteArray PieceText::joined() const
{
    // Only a single piece with the same start and size as a held array returns that array without
    // copying.
    if (m_pieces.size() == 1) {
        for (const QByteArray &held : m_held)
            if (held.constData() == m_pieces.front().data() && held.size() == m_pieces.front().size())
                return held;
    }
    QByteArray bytes;
    bytes.reserve(m_size);
    for (const QByteArrayView piece : m_pieces)
        bytes.append(piece);
    return bytes;
}

bool operator==(const PieceText &a, const PieceText &b)
{
    if (a.m_size != b.m_size)
        return false;
    // Both walked at once, a stretch at a time: as long as the shorter of the two pieces at hand.
    qsizetype pieceA = 0, pieceB = 0, offsetA = 0, offsetB = 0;
    while (pieceA < a.m_pieces.size() && pieceB < b.m_pieces.size()) {
        const QByteArrayView x = a.m_pieces[pieceA].sliced(offsetA);
        const QByteArrayView y = b.m_pieces[pieceB].sliced(offsetB);
        const qsizetype length = std::min(x.size(), y.size());
        // Equal sizes mean both lists run out together, so reaching the end means every stretch
        // matched.
        if (x.data() != y.data() && std::memcmp(x.data(), y.data(), size_t(length)) != 0)
            return false;
        offsetA += length;
        offsetB += length;
        if (offsetA == a.m_pieces[pieceA].size()) {
            ++pieceA;
            offsetA = 0;
        }
        if (offsetB == b.m_pieces[pieceB].size()) {
            ++pieceB;
            offsetB = 0;
        }
    }
    return true;
}
