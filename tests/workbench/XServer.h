#pragma once
// What the X server itself holds for the windows of this test program, read
// over a connection of the test's own: the pixels a window shows and the
// order the window manager stacks the windows in. Qt's own record of both
// is what it asked for, not what the screen shows.

#include <QGuiApplication>
#include <QImage>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace xserver {

namespace detail {

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

struct Connection {
    Connection() : c(xcb_connect(nullptr, nullptr)) {}
    ~Connection() { xcb_disconnect(c); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    bool ok() const { return !xcb_connection_has_error(c); }
    xcb_connection_t* c;
};

// The windows inside `w`, lowest in the stacking first, and the one `w` is
// inside; none when `w` is no window.
inline std::vector<xcb_window_t> children(xcb_connection_t* c, xcb_window_t w,
                                          xcb_window_t* parent = nullptr) {
    const Reply<xcb_query_tree_reply_t> r(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr),
                                          &std::free);
    if (!r)
        return {};
    if (parent)
        *parent = r->parent;
    const xcb_window_t* first = xcb_query_tree_children(r.get());
    return {first, first + xcb_query_tree_children_length(r.get())};
}

// Waits until the X server has done what this program sent it over Qt's
// own connection (a drawing among it), without running any of the
// program's event handling: the server takes one connection's requests in
// order, so the answer to a question asked after them comes after them.
inline void syncProgram() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* c = x11->connection();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

} // namespace detail

// The pixels the X server shows in `w`'s window now, at its size, after
// what the program drew so far; a null image when the window is not on the
// screen. Nothing of this program's event handling runs meanwhile.
inline QImage shownPixels(const QWidget* w) {
    detail::syncProgram();
    detail::Connection x;
    if (!x.ok())
        return {};
    const int width = w->width();
    const int height = w->height();
    const detail::Reply<xcb_get_image_reply_t> r(
        xcb_get_image_reply(
            x.c,
            xcb_get_image(x.c, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_window_t>(w->winId()), 0,
                          0, static_cast<uint16_t>(width), static_cast<uint16_t>(height), ~0u),
            nullptr),
        &std::free);
    // A depth of 24 comes as 32 bits a pixel, blue first: Qt's RGB32.
    if (!r || r->depth != 24 || xcb_get_image_data_length(r.get()) != width * height * 4)
        return {};
    // Copied, as the reply goes; QImage::pixel reads the fourth byte, which
    // the server leaves undefined, as opaque.
    return QImage(xcb_get_image_data(r.get()), width, height, width * 4, QImage::Format_RGB32)
        .copy();
}

// Where `w`'s window stands in the window manager's stacking order, 0 the
// lowest; nothing when it is not a window of the screen.
inline std::optional<std::size_t> stackingPlace(const QWidget* w) {
    detail::Connection x;
    if (!x.ok())
        return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x.c)).data->root;
    // Up from the window to the frame the window manager put it in.
    xcb_window_t top = static_cast<xcb_window_t>(w->winId());
    for (;;) {
        xcb_window_t parent = XCB_WINDOW_NONE;
        detail::children(x.c, top, &parent);
        if (parent == XCB_WINDOW_NONE)
            return std::nullopt;
        if (parent == root)
            break;
        top = parent;
    }
    const std::vector<xcb_window_t> order = detail::children(x.c, root);
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == top)
            return i;
    return std::nullopt;
}

} // namespace xserver
