/*
 * Draws every frame of the globe with QPainter once, keeps the frames in m_frames, and lets a
 * timer step through them every 90 milliseconds. The frames must exist before the timer ticks, and
 * Start makes sure of that by calling LoadFrames first.
 */
#include "publishing/sitemap/SiteMapAnimation.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <cmath>

namespace {

constexpr int FrameSize = 48;
constexpr int FrameMilliseconds = 90;

} // namespace

TSiteMapAnimation::TSiteMapAnimation(QWidget *parent) : QLabel(parent), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("aniSearch"));
    setFixedSize(FrameSize, FrameSize);
    m_timer->setInterval(FrameMilliseconds);
    connect(m_timer, &QTimer::timeout, this, &TSiteMapAnimation::advance);
}

// A globe: the sea, two land masses that move with the turn, and the meridians of a turning sphere.
QPixmap TSiteMapAnimation::DrawFrame(int frame, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 2-pixel margin leaves room for the outline: at 48 pixels the globe is 44 across, with a
    // radius of 22.
    const QRectF globe(2, 2, size - 4, size - 4);
    QPainterPath sphere;
    sphere.addEllipse(globe);
    // The gradient's centre sits up and to the left of the middle, 8 pixels each way at size 48,
    // which lights the sea from that side.
    QRadialGradient sea(globe.center() - QPointF(size / 6.0, size / 6.0), size * 0.7);
    sea.setColorAt(0, QColor(120, 180, 255));
    sea.setColorAt(1, QColor(20, 70, 160));
    painter.fillPath(sphere, sea);

    // Clipping to the sphere keeps the land masses and the meridians inside the globe.
    painter.setClipPath(sphere);
    const double turn = double(frame) / FrameCount;
    const double radius = globe.width() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 160, 70));
    for (double offset : {0.0, 0.45}) {
        const double phase = std::fmod(turn + offset, 1.0) * 2 * M_PI;
        // Because of the 1.1 factor, the centre swings slightly past the rim, so a land mass
        // slides out of view before it comes back.
        const double x = globe.center().x() + radius * std::sin(phase) * 1.1;
        // At the front (phase 0) the width is 0.7 of the radius. Toward the back it narrows but
        // never drops below a quarter of that: at phase pi the floor of 0.25 gives 0.175 of the
        // radius.
        const double width = radius * 0.7 * std::max(0.25, std::cos(phase) * 0.5 + 0.5);
        painter.drawEllipse(QPointF(x, globe.center().y() + (offset > 0 ? radius * 0.3 : -radius * 0.25)), width / 1.3,
                            radius * 0.4);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 110), 1));
    for (int meridian = 0; meridian < 3; ++meridian) {
        // The phase advances by pi over a full turn, which is the period of the absolute cosine,
        // so a twelfth frame would match frame 0 and the loop joins without a jump. At frame 0 the
        // three widths are the full radius, then half of it twice.
        const double phase = (turn + meridian / 3.0) * M_PI;
        const double width = std::abs(std::cos(phase)) * radius;
        painter.drawEllipse(globe.center(), width, radius);
    }
    painter.drawLine(QPointF(globe.left(), globe.center().y()), QPointF(globe.right(), globe.center().y()));
    // Clipping is switched off so the outline is drawn whole over the rim.
    painter.setClipping(false);
    painter.setPen(QPen(QColor(10, 40, 100), 1.2));
    painter.drawEllipse(globe);
    return pixmap;
}

void TSiteMapAnimation::LoadFrames()
{
    // Later calls keep the frames already drawn.
    if (!m_frames.isEmpty())
        return;
    for (int frame = 0; frame < FrameCount; ++frame)
        m_frames << DrawFrame(frame, FrameSize);
    setPixmap(m_frames.first());
}

void TSiteMapAnimation::Start()
{
    LoadFrames();
    m_timer->start();
}

void TSiteMapAnimation::Stop()
{
    m_timer->stop();
}

bool TSiteMapAnimation::IsActive() const
{
    return m_timer->isActive();
}

void TSiteMapAnimation::advance()
{
    // After frame 10 the count wraps to 0. Stop leaves m_frame alone, so a restart continues from
    // the current frame.
    m_frame = (m_frame + 1) % FrameCount;
    setPixmap(m_frames.value(m_frame));
}
