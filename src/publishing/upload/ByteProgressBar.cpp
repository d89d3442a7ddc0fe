/*
 * Keeps the real byte maximum and value in qint64 and gives QProgressBar both shifted right by the
 * same amount, so they fit in int.
 */
#include "publishing/upload/ByteProgressBar.h"

#include <algorithm>
#include <limits>

ByteProgressBar::ByteProgressBar(QWidget *parent) : QProgressBar(parent)
{
    setTextVisible(false);
    setByteMaximum(0);
}

void ByteProgressBar::setByteMaximum(qint64 bytes)
{
    m_maximum = std::max<qint64>(bytes, 0);
    m_shift = 0;
    // The smallest shift that fits: a maximum of 5,000,000,000 needs a shift of 2, which gives a
    // range of 1,250,000,000.
    while ((m_maximum >> m_shift) > std::numeric_limits<int>::max())
        ++m_shift;
    setRange(0, std::max(scaled(m_maximum), 1));
    setByteValue(std::min(m_value, m_maximum));
}

void ByteProgressBar::setByteValue(qint64 bytes)
{
    m_value = std::clamp<qint64>(bytes, 0, m_maximum);
    setValue(scaled(m_value));
}

int ByteProgressBar::scaled(qint64 bytes) const
{
    return int(bytes >> m_shift);
}
