#pragma once
// When a program's window is on the screen, seen from outside as the user sees it: an X client of
// its own on the same display watches the top-level windows come and go (MapNotify on the root
// window) and reads the screen back. A program's main window is its first mapped top-level window
// (by _NET_WM_PID) that is neither a splash window nor a pop-up; it is
//  - mapped when the server reports it mapped (what a window manager and the first Expose see);
//  - painted when the band along its top edge no longer shows what the screen showed there before
//    the program started (the windows of Qt programs have no background of their own, so the
//    screen keeps its old picture until the program has drawn its own).
#include <QElapsedTimer>
#include <QString>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <poll.h>

namespace {

class XWindowWatch
{
public:
    struct Shown {
        double mappedMs = -1;
        double paintedMs = -1;
    };

    explicit XWindowWatch(const QString &display)
    {
        m_connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_screen->root, XCB_CW_EVENT_MASK, &mask);
        m_pidAtom = atom("_NET_WM_PID");
        m_typeAtom = atom("_NET_WM_WINDOW_TYPE");
        m_splashAtom = atom("_NET_WM_WINDOW_TYPE_SPLASH");
        xcb_flush(m_connection);
    }
    ~XWindowWatch() { xcb_disconnect(m_connection); }
    XWindowWatch(const XWindowWatch &) = delete;
    XWindowWatch &operator=(const XWindowWatch &) = delete;

    bool ok() const { return m_screen != nullptr && !xcb_connection_has_error(m_connection); }

    // The screen as it is now, before the program starts: what its window must cover.
    void TakeScreen()
    {
        drainEvents();
        m_before = screenBand(0, 0, m_screen->width_in_pixels, m_screen->height_in_pixels);
    }

    // Watches until the main window of that process is mapped and painted, or the time is out;
    // times in milliseconds of the timer (-1: not seen).
    Shown WaitForMainWindow(qint64 pid, const QElapsedTimer &since, int timeoutMs)
    {
        Shown shown;
        xcb_window_t window = XCB_NONE;
        Band band;
        while (since.elapsed() < timeoutMs && ok()) {
            pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            ::poll(&descriptor, 1, 1);
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                if (window == XCB_NONE && (event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                    const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                    if (!map->override_redirect && isMainWindow(map->window, pid)) {
                        window = map->window;
                        shown.mappedMs = double(since.nsecsElapsed()) / 1e6;
                        band = topBand(window);
                    }
                }
                std::free(event);
            }
            if (window != XCB_NONE && band.width > 0 && painted(band)) {
                shown.paintedMs = double(since.nsecsElapsed()) / 1e6;
                return shown;
            }
        }
        return shown;
    }

private:
    // A band of the screen, in screen pixels, and its pixels (32 bits each at depth 24).
    struct Band {
        int x = 0, y = 0, width = 0, height = 0;
    };

    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return result;
    }

    std::vector<uint32_t> property(xcb_window_t window, xcb_atom_t name)
    {
        std::vector<uint32_t> values;
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, name, XCB_ATOM_ANY, 0, 64), nullptr);
        if (reply && reply->format == 32) {
            const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply));
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return values;
    }

    bool isMainWindow(xcb_window_t window, qint64 pid)
    {
        const std::vector<uint32_t> owner = property(window, m_pidAtom);
        if (owner.empty() || qint64(owner.front()) != pid)
            return false;
        for (uint32_t type : property(window, m_typeAtom))
            if (type == m_splashAtom)
                return false;
        return true;
    }

    // The band along the window's top edge, inside the screen: 8 rows, the whole width.
    Band topBand(xcb_window_t window)
    {
        Band band;
        xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(m_connection,
                                                                    xcb_get_geometry(m_connection, window), nullptr);
        xcb_translate_coordinates_reply_t *place = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window, m_screen->root, 0, 0), nullptr);
        if (geometry && place) {
            band.x = std::max(0, int(place->dst_x));
            band.y = std::max(0, int(place->dst_y));
            band.width = std::min(int(geometry->width), int(m_screen->width_in_pixels) - band.x);
            band.height = std::min(8, int(m_screen->height_in_pixels) - band.y);
        }
        std::free(geometry);
        std::free(place);
        if (band.height <= 0)
            band.width = 0;
        return band;
    }

    std::vector<uint32_t> screenBand(int x, int y, int width, int height)
    {
        std::vector<uint32_t> pixels;
        xcb_get_image_reply_t *image = xcb_get_image_reply(m_connection,
                                                           xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP,
                                                                         m_screen->root, int16_t(x), int16_t(y),
                                                                         uint16_t(width), uint16_t(height), ~0u),
                                                           nullptr);
        if (image && xcb_get_image_data_length(image) >= width * height * 4) {
            const auto *data = reinterpret_cast<const uint32_t *>(xcb_get_image_data(image));
            pixels.assign(data, data + size_t(width) * size_t(height));
        }
        std::free(image);
        return pixels;
    }

    // Painted: most of the band's pixels differ from what the screen showed there before.
    bool painted(const Band &band)
    {
        const std::vector<uint32_t> now = screenBand(band.x, band.y, band.width, band.height);
        if (now.empty() || m_before.empty())
            return false;
        const int screenWidth = m_screen->width_in_pixels;
        size_t changed = 0;
        for (int row = 0; row < band.height; ++row)
            for (int column = 0; column < band.width; ++column) {
                const uint32_t before = m_before[size_t(band.y + row) * size_t(screenWidth) + size_t(band.x + column)];
                changed += (now[size_t(row) * size_t(band.width) + size_t(column)] & 0xffffff) != (before & 0xffffff);
            }
        return changed * 2 > now.size();
    }

    void drainEvents()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            std::free(event);
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_screen_t *m_screen = nullptr;
    xcb_atom_t m_pidAtom = XCB_NONE;
    xcb_atom_t m_typeAtom = XCB_NONE;
    xcb_atom_t m_splashAtom = XCB_NONE;
    std::vector<uint32_t> m_before;
};

} // namespace
