#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

// The private X server as a user sees it: windows found by title, keys and
// mouse clicks sent with xdotool (XTEST, so they reach the focused window like
// real ones), and screenshots of the whole screen.
namespace desktop {

// Ids of the viewable windows whose title matches the regular expression,
// optionally only those of one process.
QStringList visibleWindows(const QString& titlePattern, qint64 pid = 0);
// Ids of all windows with such a title, mapped or not.
QStringList allWindows(const QString& titlePattern);
// Waits for a viewable window with that title that is not in `known`.
std::optional<QString> waitForWindow(const QString& titlePattern, qint64 pid = 0, const QStringList& known = {},
                                     int timeoutMs = 10000);
bool waitUntilNoWindow(const QString& titlePattern, qint64 pid = 0, int timeoutMs = 10000);

// The window's outer rectangle on the screen; with no window manager there is
// no frame, so this is what the program drew.
QRect geometry(const QString& window);
QString title(const QString& window);
// Mapped and all its ancestors mapped.
bool viewable(const QString& window);
QString focusedWindow();

// Key names as xdotool knows them: "Return", "space", "Right", "alt+f".
void key(const QString& keys);
void keyDown(const QString& keys);
void keyUp(const QString& keys);
void click(QPoint screen);

QImage screenshot();

// What a window manager sends when the user clicks a window's close box.
bool requestClose(const QString& window);

}  // namespace desktop
