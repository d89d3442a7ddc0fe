/*
 * Checks a saved main-window layout byte stream against the form Qt writes before
 * QMainWindow::restoreState is given it. LayoutReader walks the bytes and keeps only the first
 * fault; once a fault is noted, every read returns zero or an empty name, so every loop stops.
 * Problem reads the header and then each section at most once, using readDockAreas and
 * readToolBars, which in turn call readDockItems. Restore calls Problem first and lets the window
 * take the layout only when no fault was found.
 */
#include "platform/WindowLayout.h"

#include <QMainWindow>
#include <QSet>
#include <QtEndian>

namespace WindowLayout {

namespace {

// The markers of the layout stream, as Qt writes them.
constexpr quint32 versionMarker = 0xff;
constexpr quint8 dockAreasMarker = 0xfd;
constexpr quint8 floatingTabsMarker = 0xf9;
constexpr quint8 toolBarsMarker = 0xfe;
constexpr quint8 toolBarsMarkerEx = 0xfc;
// Shares 0xfc with toolBarsMarkerEx: this one is read only among dock items, and that one only as
// a section.
constexpr quint8 sequenceMarker = 0xfc;
constexpr quint8 tabMarker = 0xfa;
constexpr quint8 widgetMarker = 0xfb;
constexpr int dockAreaCount = 4; // left, right, top, bottom

// Bounds no layout of a window on a screen comes near; beyond them the numbers are damage.
constexpr qint32 largestExtent = 1 << 20;
constexpr int deepestNesting = 16;
// At most 512 characters.
constexpr quint32 longestName = 1024; // bytes of UTF-16
constexpr qint32 mostItems = 1024;

// Reads the stream as QDataStream wrote it (big-endian), remembering the first fault.
class LayoutReader
{
public:
    // Holds a reference, so the array must outlive the reader.
    explicit LayoutReader(const QByteArray &bytes) : m_bytes(bytes) {}

    // take never moves past the end, so this is true only once every byte is used.
    bool atEnd() const { return m_at == m_bytes.size(); }
    bool failed() const { return !m_problem.isEmpty(); }
    const QString &problem() const { return m_problem; }

    // Notes the first fault, at the byte where the value read last begins.
    void fail(const QString &what)
    {
        // Later faults, which are often consequences of the first, are dropped.
        if (m_problem.isEmpty())
            m_problem = QStringLiteral("%1 at byte %2.").arg(what).arg(m_valueAt);
    }

    quint8 byte()
    {
        if (!take(1))
            return 0;
        return quint8(m_bytes[m_at - 1]);
    }

    // The four bytes are taken as two's complement: ff ff ff ff gives -1.
    qint32 integer() { return qint32(unsignedInteger()); }

    quint32 unsignedInteger()
    {
        if (!take(4))
            return 0;
        // Big-endian: the bytes 00 00 00 ff give 255.
        return qFromBigEndian<quint32>(m_bytes.constData() + m_at - 4);
    }

    // An integer that must lie in [Low, High].
    qint32 integerIn(qint32 low, qint32 high, const char *what)
    {
        const qint32 value = integer();
        // The range is checked only when the read itself succeeded, so an earlier fault keeps its
        // message.
        if (!failed() && (value < low || value > high))
            fail(QStringLiteral("%1 %2 out of range").arg(QLatin1String(what)).arg(value));
        return value;
    }

    QString name()
    {
        const quint32 length = unsignedInteger();
        // QDataStream writes 0xffffffff as the length of a null QString, so it reads as an empty
        // name, not as a fault.
        if (failed() || length == 0xffffffffu)
            return {};
        // UTF-16 needs an even byte count: 1024 bytes pass, while 1023 or 1026 fail.
        if (length % 2 != 0 || length > longestName) {
            fail(QStringLiteral("A name of %1 bytes").arg(length));
            return {};
        }
        if (!take(length))
            return {};
        QString text(qsizetype(length / 2), Qt::Uninitialized);
        const char *data = m_bytes.constData() + m_at - length;
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = QChar(qFromBigEndian<quint16>(data + 2 * i));
        return text;
    }

    // A count of items each at least MinimumSize bytes long, which the rest of the stream can hold.
    qint32 count(qint32 most, int minimumSize, const char *what)
    {
        // The bound stops a damaged count from driving a long loop. For example, 10 dock items of
        // at least 17 bytes each need 170 bytes left in the stream.
        const qint32 value = integerIn(0, most, what);
        if (!failed() && qint64(value) * minimumSize > m_bytes.size() - m_at)
            fail(QStringLiteral("%1 %2 longer than the layout").arg(QLatin1String(what)).arg(value));
        // Zero on a fault, so the caller's loop does not run.
        return failed() ? 0 : value;
    }

private:
    bool take(qsizetype size)
    {
        if (failed())
            return false;
        // Set before the length check, so a fault names the byte where the value that did not fit
        // begins.
        m_valueAt = m_at;
        if (m_bytes.size() - m_at < size) {
            fail(QStringLiteral("The layout ends early"));
            return false;
        }
        m_at += size;
        return true;
    }

    const QByteArray &m_bytes;
    qsizetype m_at = 0;
    qsizetype m_valueAt = 0;
    QString m_problem;
};

void readExtent(LayoutReader &in, const char *what)
{
    // Allows -1 as well as 0 through largestExtent.
    in.integerIn(-1, largestExtent, what);
}

void readSize(LayoutReader &in)
{
    readExtent(in, "A width");
    readExtent(in, "A height");
}

void readGeometry(LayoutReader &in)
{
    // Edges may be negative down to the same bound; a width or height may not.
    in.integerIn(-largestExtent, largestExtent, "A left edge");
    in.integerIn(-largestExtent, largestExtent, "A top edge");
    in.integerIn(0, largestExtent, "A width");
    in.integerIn(0, largestExtent, "A height");
}

// One dock area's items: a sequence or a group of tabs, whose items are dock widgets (by name) or
// nested sequences.
void readDockItems(LayoutReader &in, int depth)
{
    // The depth bound keeps a damaged stream from recursing without end.
    if (depth > deepestNesting) {
        in.fail(QStringLiteral("Dock areas nested too deep"));
        return;
    }
    const quint8 marker = in.byte();
    if (!in.failed() && marker != sequenceMarker && marker != tabMarker)
        in.fail(QStringLiteral("An unknown dock area marker %1").arg(marker));
    qint32 currentTab = -1;
    // Only a group of tabs stores a current tab; -1 is allowed.
    if (marker == tabMarker)
        currentTab = in.integerIn(-1, mostItems, "A current tab");
    const quint8 orientation = in.byte();
    // Qt::Horizontal is 1 and Qt::Vertical is 2.
    if (!in.failed() && orientation != Qt::Horizontal && orientation != Qt::Vertical)
        in.fail(QStringLiteral("An orientation %1").arg(orientation));
    // The smallest item is a marker byte and four integers, as a nested sequence begins.
    const qint32 items = in.count(mostItems, 1 + 4 * 4, "A dock item count");
    // With 3 tabs, a current tab of 0 through 2 passes and 3 fails.
    if (currentTab >= items && !in.failed())
        in.fail(QStringLiteral("A current tab %1 past its %2 tabs").arg(currentTab).arg(items));
    for (qint32 i = 0; i < items && !in.failed(); ++i) {
        const quint8 kind = in.byte();
        if (kind == widgetMarker) {
            in.name();
            const quint8 flags = in.byte();
            if (!in.failed() && flags > 3)
                in.fail(QStringLiteral("Dock widget flags %1").arg(flags));
            // When bit 2 is set, a rectangle takes the place of the position, size and two sizes.
            if (flags & 2) {
                readGeometry(in);
            } else {
                readExtent(in, "A dock item position");
                readExtent(in, "A dock item size");
                in.integer(); // its least and greatest size when saved, not read back
                in.integer();
            }
        } else if (kind == sequenceMarker) {
            readExtent(in, "A dock item position");
            readExtent(in, "A dock item size");
            in.integer();
            in.integer();
            // Reads the nested sequence one level deeper.
            readDockItems(in, depth + 1);
        } else if (!in.failed()) {
            in.fail(QStringLiteral("An unknown dock item marker %1").arg(kind));
        }
    }
}

void readDockAreas(LayoutReader &in)
{
    // Each area takes at least 18 bytes: its number (4), its size (8), and a dock-item head of
    // marker, orientation and count (6).
    const qint32 areas = in.count(dockAreaCount, 4 + 8 + 6, "A dock area count");
    QSet<qint32> seen;
    for (qint32 i = 0; i < areas && !in.failed(); ++i) {
        const qint32 area = in.integerIn(0, dockAreaCount - 1, "A dock area");
        // Two entries for the same area are a fault.
        if (!in.failed() && seen.contains(area))
            in.fail(QStringLiteral("Dock area %1 twice").arg(area));
        seen.insert(area);
        readSize(in);
        readDockItems(in, 0);
    }
    readSize(in); // the central widget's
    // Each of the four corners must name one of the four Qt::DockWidgetArea values.
    for (int corner = 0; corner < 4 && !in.failed(); ++corner) {
        const qint32 area = in.integer();
        if (!in.failed() && area != Qt::LeftDockWidgetArea && area != Qt::RightDockWidgetArea
            && area != Qt::TopDockWidgetArea && area != Qt::BottomDockWidgetArea)
            in.fail(QStringLiteral("A corner of dock area %1").arg(area));
    }
}

void readToolBars(LayoutReader &in, bool extended)
{
    // Name length, flags byte, position, size and rectangle make 17 bytes, or 21 with the extended
    // rectangle.
    const int itemSize = 4 + 1 + 4 + 4 + 4 + (extended ? 4 : 0);
    // Each line takes at least its area and its bar count, 8 bytes.
    const qint32 lines = in.count(mostItems, 8, "A toolbar line count");
    for (qint32 line = 0; line < lines && !in.failed(); ++line) {
        in.integerIn(0, dockAreaCount - 1, "A toolbar area");
        const qint32 bars = in.count(mostItems, itemSize, "A toolbar count");
        for (qint32 bar = 0; bar < bars && !in.failed(); ++bar) {
            in.name();
            const quint8 shown = in.byte();
            if (!in.failed() && shown > 3)
                in.fail(QStringLiteral("Toolbar flags %1").arg(shown));
            readExtent(in, "A toolbar position");
            readExtent(in, "A toolbar size");
            in.unsignedInteger(); // a floating bar's packed rectangle: any value gives one
            if (extended)
                in.unsignedInteger();
        }
    }
}

} // namespace

// Returns an empty string when the whole stream reads cleanly, otherwise one sentence naming the
// first fault and its byte.
QString Problem(const QByteArray &layout, int version)
{
    LayoutReader in(layout);
    // Empty or short input also lands here, because a failed read returns 0.
    if (in.unsignedInteger() != versionMarker || in.failed())
        return QStringLiteral("It does not begin as a window layout does.");
    const qint32 stamped = in.integer();
    // For example, a stamp of 2 when 3 is asked for is refused.
    if (!in.failed() && stamped != version)
        return QStringLiteral("It is a layout of version %1, not %2.").arg(stamped).arg(version);
    bool dockAreas = false;
    bool toolBars = false;
    // Sections may come in any order, but each only once; both toolbar markers count as the same
    // section.
    while (!in.failed() && !in.atEnd()) {
        const quint8 section = in.byte();
        // A second dock area section falls through to the unknown-or-repeated fault.
        if (section == dockAreasMarker && !dockAreas) {
            dockAreas = true;
            readDockAreas(in);
        } else if ((section == toolBarsMarker || section == toolBarsMarkerEx) && !toolBars) {
            toolBars = true;
            readToolBars(in, section == toolBarsMarkerEx);
        } else if (section == floatingTabsMarker) {
            // Tabs of floating dock widgets: the program's windows have at most one dock widget.
            in.fail(QStringLiteral("A group of floating tabs"));
        } else if (!in.failed()) {
            in.fail(QStringLiteral("An unknown or repeated section %1").arg(section));
        }
    }
    return in.problem();
}

bool Restore(QMainWindow &window, const QByteArray &layout, int version, QString *reason)
{
    QString problem = Problem(layout, version);
    // The window may still refuse a stream that passed the check.
    if (problem.isEmpty() && !window.restoreState(layout, version))
        problem = QStringLiteral("The window did not take the layout.");
    // The reason may be null; when it is given, it is set to empty on success.
    if (reason)
        *reason = problem;
    return problem.isEmpty();
}

} // namespace WindowLayout
