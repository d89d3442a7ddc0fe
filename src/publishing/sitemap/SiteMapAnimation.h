#pragma once
// The turning globe shown while the site-map search runs: eleven frames drawn on first use, on a
// transparent background.
#include <QLabel>
#include <QList>
#include <QPixmap>

class QTimer;

class TSiteMapAnimation : public QLabel
{
    Q_OBJECT
public:
    static constexpr int FrameCount = 11;

    explicit TSiteMapAnimation(QWidget *parent = nullptr);

    // Draws the frames once; the first frame is shown.
    void LoadFrames();
    void Start();
    void Stop();
    bool IsActive() const;
    int CurrentFrame() const { return m_frame; }

    static QPixmap DrawFrame(int frame, int size);

private:
    void advance();

    QList<QPixmap> m_frames;
    QTimer *m_timer;
    int m_frame = 0;
};
