/*
 * Drives a private X server through one xcb connection of its own. connect() opens the display,
 * requires XTEST, takes the root of the screen the display names, loads the key symbol table and
 * resolves the atoms that the window queries use. The public window queries and input methods
 * return empty results, or do nothing, when there is no connection. Window queries walk the root's
 * direct children and read properties and attributes, one round trip each. Input is faked through
 * XTEST, and each event is followed by a round trip and a short pause. disconnect() may run any
 * number of times; the destructor calls it.
 */
#include "Desktop.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <xcb/xtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

namespace {

// xcb hands its replies over to be freed with free().
template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// Every return path frees the reply; a null reply gives an empty owner, which tests false.
template <class Reply>
Owned<Reply> owned(Reply* reply)
{
    return Owned<Reply>(reply, &std::free);
}

// Input comes no faster than xdotool types by default: a user's pace, which
// a program busy for a moment still keeps up with.
constexpr int kInputGapMs = 12;

}  // namespace

Desktop::Desktop() = default;

Desktop::~Desktop()
{
    disconnect();
}

bool Desktop::connect(const QByteArray& display)
{
    // Dropping any earlier connection first lets connect() be called again on the same object.
    disconnect();
    int screenNumber = 0;
    connection_ = xcb_connect(display.constData(), &screenNumber);
    // xcb_connect reports failure through the connection's error state rather than a null pointer,
    // so the object still has to be released through disconnect().
    if (xcb_connection_has_error(connection_)) {
        error_ = QStringLiteral("cannot open the X display ") + QString::fromLocal8Bit(display);
        disconnect();
        return false;
    }
    // Without XTEST, no key, click or pointer motion can be faked.
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(connection_, &xcb_test_id);
    if (!xtest || !xtest->present) {
        error_ = QStringLiteral("the X server has no XTEST extension");
        disconnect();
        return false;
    }
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // screenNumber is the screen named in the display string (":1.0" gives 0); the roots iterator
    // is stepped that many times.
    for (int i = 0; i < screenNumber && screen.rem; ++i)
        xcb_screen_next(&screen);
    root_ = screen.data->root;
    keySymbols_ = xcb_key_symbols_alloc(connection_);

    const std::pair<xcb_atom_t*, const char*> atoms[] = {
        {&netWmName_, "_NET_WM_NAME"}, {&utf8String_, "UTF8_STRING"},         {&netWmPid_, "_NET_WM_PID"},
        {&wmProtocols_, "WM_PROTOCOLS"}, {&wmDeleteWindow_, "WM_DELETE_WINDOW"}, {&netWmIcon_, "_NET_WM_ICON"},
    };
    std::vector<xcb_intern_atom_cookie_t> cookies;
    // All six intern requests go out before any reply is read, so they cost one round trip instead
    // of six.
    for (const auto& [atom, name] : atoms)
        cookies.push_back(xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
    for (std::size_t i = 0; i < cookies.size(); ++i)
        if (auto reply = owned(xcb_intern_atom_reply(connection_, cookies[i], nullptr)))
            *atoms[i].first = reply->atom;
    return true;
}

void Desktop::disconnect()
{
    // The key symbols are freed before the connection they were allocated on.
    if (keySymbols_)
        xcb_key_symbols_free(keySymbols_);
    keySymbols_ = nullptr;
    if (connection_)
        xcb_disconnect(connection_);
    connection_ = nullptr;
}

std::vector<WindowId> Desktop::topLevels() const
{
    if (!connection_)
        return {};
    // Only the root's direct children are listed; X returns them in stacking order, bottom-most
    // first.
    const auto tree = owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
    if (!tree)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return std::vector<WindowId>(children, children + xcb_query_tree_children_length(tree.get()));
}

QByteArray Desktop::property(WindowId window, xcb_atom_t name, xcb_atom_t type, std::uint32_t longs) const
{
    const auto reply = owned(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, name, type, 0, longs), nullptr));
    // An absent property comes back with type XCB_NONE and gives a null array, which title() uses
    // to tell an absent name from an empty one.
    if (!reply || reply->type == XCB_NONE)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

qint64 Desktop::ownerPid(WindowId window) const
{
    const QByteArray value = property(window, netWmPid_, XCB_ATOM_CARDINAL);
    std::uint32_t pid = 0;
    // _NET_WM_PID is a single CARDINAL; anything other than exactly four bytes, including an
    // absent property, gives pid 0.
    if (value.size() == sizeof pid)
        std::memcpy(&pid, value.constData(), sizeof pid);
    return pid;
}

QString Desktop::title(WindowId window) const
{
    if (!connection_)
        return {};
    const QByteArray name = property(window, netWmName_, utf8String_);
    // The UTF-8 _NET_WM_NAME is preferred; only when it is absent does the title fall back to
    // WM_NAME, read as Latin-1.
    if (!name.isNull())
        return QString::fromUtf8(name);
    return QString::fromLatin1(property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING));
}

bool Desktop::viewable(WindowId window) const
{
    if (!connection_)
        return false;
    const auto attributes = owned(xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::vector<QSize> Desktop::iconSizes(WindowId window) const
{
    if (!connection_)
        return {};
    // Width, height, then width times height pixels, for each image.
    const QByteArray value = property(window, netWmIcon_, XCB_ATOM_CARDINAL, 1u << 20);
    std::vector<std::uint32_t> longs(static_cast<std::size_t>(value.size()) / 4);
    std::memcpy(longs.data(), value.constData(), longs.size() * 4);
    std::vector<QSize> sizes;
    // Each step reads an image's width and height and skips its pixels: a 16x16 image moves at
    // forward by 2 + 256 = 258. The loop ends once fewer than two units remain.
    for (std::size_t at = 0; at + 2 <= longs.size();) {
        const std::uint32_t width = longs[at], height = longs[at + 1];
        sizes.emplace_back(static_cast<int>(width), static_cast<int>(height));
        at += 2 + static_cast<std::size_t>(width) * height;
    }
    return sizes;
}

WindowId Desktop::keyboardWindow() const
{
    if (!connection_)
        return XCB_NONE;
    const auto focus = owned(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    if (!focus)
        return XCB_NONE;
    // With the focus on the root or PointerRoot, keys go to the window under the pointer, so the
    // root's child under the pointer is returned, or XCB_NONE over the bare root.
    if (focus->focus != root_ && focus->focus != XCB_INPUT_FOCUS_POINTER_ROOT)
        return focus->focus;
    const auto pointer = owned(xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr));
    return pointer ? pointer->child : XCB_NONE;
}

std::vector<WindowId> Desktop::shownWindows(const std::optional<QString>& title, qint64 pid) const
{
    std::vector<WindowId> found;
    for (WindowId window : topLevels())
        if (viewable(window) && (!title || this->title(window) == *title) && (!pid || ownerPid(window) == pid))
            found.push_back(window);
    return found;
}

std::optional<WindowId> Desktop::waitForWindow(const QString& title, qint64 pid, const std::vector<WindowId>& known,
                                               int timeoutMs) const
{
    std::optional<WindowId> found;
    const bool shown = QTest::qWaitFor(
        [&] {
            for (WindowId window : shownWindows(title, pid))
                if (std::find(known.begin(), known.end(), window) == known.end()) {
                    found = window;
                    return true;
                }
            return false;
        },
        timeoutMs);
    return shown ? found : std::nullopt;
}

QRect Desktop::geometry(WindowId window) const
{
    if (!connection_)
        return {};
    const auto size = owned(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    // Geometry gives the size relative to the parent; translating the window's origin into root
    // coordinates gives its place on the screen.
    const auto place = owned(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
    if (!size || !place)
        return {};
    return QRect(place->dst_x, place->dst_y, size->width, size->height);
}

void Desktop::fakeInput(std::uint8_t type, std::uint8_t detail, QPoint at)
{
    if (!connection_)
        return;
    // Only motion events are given the root window, with at as absolute root coordinates; keys and
    // buttons ignore the position.
    xcb_test_fake_input(connection_, type, detail, XCB_CURRENT_TIME,
                        type == XCB_MOTION_NOTIFY ? root_ : static_cast<xcb_window_t>(XCB_NONE),
                        static_cast<std::int16_t>(at.x()), static_cast<std::int16_t>(at.y()), 0);
    // A round trip: the server has dealt the event out before we go on.
    free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    QTest::qWait(kInputGapMs);
}

void Desktop::fakeKey(std::uint8_t type, std::uint32_t keysym)
{
    if (!keySymbols_)
        return;
    // The table returns a malloc'd list of keycodes ended by XCB_NO_SYMBOL. Only the first keycode
    // is used, and a keysym with no keycode sends nothing.
    const Owned<xcb_keycode_t> codes = owned(xcb_key_symbols_get_keycode(keySymbols_, keysym));
    if (codes && codes.get()[0] != XCB_NO_SYMBOL)
        fakeInput(type, codes.get()[0]);
}

void Desktop::keyDown(std::uint32_t keysym)
{
    fakeKey(XCB_KEY_PRESS, keysym);
}

void Desktop::keyUp(std::uint32_t keysym)
{
    fakeKey(XCB_KEY_RELEASE, keysym);
}

void Desktop::key(std::initializer_list<std::uint32_t> chord)
{
    for (std::uint32_t keysym : chord)
        keyDown(keysym);
    // For {XK_Alt_L, XK_f}, f is released before Alt, as a user's hands would do it.
    for (auto it = std::rbegin(chord); it != std::rend(chord); ++it)
        keyUp(*it);
}

void Desktop::click(QPoint screen)
{
    // The pointer moves first, so the press and release land on the given point.
    fakeInput(XCB_MOTION_NOTIFY, 0, screen);
    fakeInput(XCB_BUTTON_PRESS, 1);
    fakeInput(XCB_BUTTON_RELEASE, 1);
}

bool Desktop::requestClose(WindowId window)
{
    if (!connection_)
        return false;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = wmProtocols_;
    event.data.data32[0] = wmDeleteWindow_;
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask, the event goes to the client that created the window. The checked
    // variant lets xcb_request_check wait for the server's answer, and no error means it was
    // delivered.
    const xcb_void_cookie_t sent = xcb_send_event_checked(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                          reinterpret_cast<const char*>(&event));
    return !owned(xcb_request_check(connection_, sent));
}

QImage Desktop::screenshot()
{
    // The grab uses Qt's own display connection, not connection_, so it needs a QGuiApplication on
    // the same server. RGB32 gives a fixed pixel format whatever the screen depth.
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}
