#pragma once
// A progress bar that counts bytes. QProgressBar counts in int, so byte counts beyond that range
// are shown in coarser steps; the byte values themselves are kept as they were set.
#include <QProgressBar>

class ByteProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit ByteProgressBar(QWidget *parent = nullptr);

    // A maximum of 0 shows an empty bar (QProgressBar would show a busy indicator).
    void setByteMaximum(qint64 bytes);
    void setByteValue(qint64 bytes);
    qint64 byteMaximum() const { return m_maximum; }
    qint64 byteValue() const { return m_value; }

private:
    int scaled(qint64 bytes) const;

    qint64 m_maximum = 0;
    qint64 m_value = 0;
    int m_shift = 0;
};
