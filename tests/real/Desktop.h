#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

using WindowId = std::uint32_t;

// The private X server as a user sees it, through one X connection of our
// own (libxcb): top-level windows found by title and owner, keys and mouse
// clicks sent with the XTEST extension so that they reach the focused window
// like real ones, and the close request a window manager sends.
class Desktop {
public:
    Desktop();
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // False with the reason in error() when the server or its XTEST
    // extension is not there.
    bool connect(const QByteArray& display);
    void disconnect();
    QString error() const { return error_; }

    // The viewable top-level windows, optionally only those with that exact
    // title or of one process, in stacking order.
    std::vector<WindowId> shownWindows(const std::optional<QString>& title = {}, qint64 pid = 0) const;
    // Waits for a viewable window with that title that is not in `known`.
    std::optional<WindowId> waitForWindow(const QString& title, qint64 pid = 0, const std::vector<WindowId>& known = {},
                                          int timeoutMs = 10000) const;

    // The window's rectangle on the screen; with no window manager there is
    // no frame, so this is what the program drew.
    QRect geometry(WindowId window) const;
    QString title(WindowId window) const;
    // Mapped and all its ancestors mapped.
    bool viewable(WindowId window) const;
    // The sizes of the icon images the window offers the window manager
    // (_NET_WM_ICON), in the order given.
    std::vector<QSize> iconSizes(WindowId window) const;
    // The top-level window that keys typed now would reach: the focus
    // window, or with the focus on the root (as after a box closes with no
    // window manager to move it) the one under the pointer. Keys typed before
    // a new window has them go elsewhere, as for a user who types too soon.
    WindowId keyboardWindow() const;

    // Keys by their X key symbols (<X11/keysym.h>): a chord such as
    // {XK_Alt_L, XK_f} is pressed in order and released in reverse.
    void key(std::initializer_list<std::uint32_t> chord);
    void keyDown(std::uint32_t keysym);
    void keyUp(std::uint32_t keysym);
    void click(QPoint screen);

    // What a window manager sends when the user clicks a window's close box:
    // WM_PROTOCOLS with WM_DELETE_WINDOW, which lets the program run its
    // unload handlers.
    bool requestClose(WindowId window);

    static QImage screenshot();

private:
    void fakeInput(std::uint8_t type, std::uint8_t detail, QPoint at = {});
    void fakeKey(std::uint8_t type, std::uint32_t keysym);
    std::vector<WindowId> topLevels() const;
    // At most `longs` 32-bit units of the property.
    QByteArray property(WindowId window, xcb_atom_t name, xcb_atom_t type, std::uint32_t longs = 1024) const;
    qint64 ownerPid(WindowId window) const;

    xcb_connection_t* connection_ = nullptr;
    xcb_key_symbols_t* keySymbols_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    xcb_atom_t netWmName_ = XCB_NONE;
    xcb_atom_t utf8String_ = XCB_NONE;
    xcb_atom_t netWmPid_ = XCB_NONE;
    xcb_atom_t wmProtocols_ = XCB_NONE;
    xcb_atom_t wmDeleteWindow_ = XCB_NONE;
    xcb_atom_t netWmIcon_ = XCB_NONE;
    QString error_;
};
