#include "Desktop.h"

#include "Polling.h"
#include "ToolRun.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace desktop {

namespace {

ToolResult xdotool(const QStringList& arguments)
{
    return runTool(QStringLiteral("xdotool"), arguments);
}

QStringList lines(const QByteArray& out)
{
    QStringList result;
    for (const QByteArray& line : out.split('\n'))
        if (!line.trimmed().isEmpty())
            result << QString::fromUtf8(line.trimmed());
    return result;
}

// xdotool's --pid lets the root window through, which has no owner.
QString rootWindow()
{
    static const QString root = [] {
        const QByteArray out = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-root")}).out;
        const int at = out.indexOf("Window id: ");
        bool ok = false;
        const qulonglong id = at < 0 ? 0 : out.mid(at + 11).split(' ').front().toULongLong(&ok, 16);
        return ok ? QString::number(id) : QString();
    }();
    return root;
}

}  // namespace

// Implemented with Xlib in CloseRequest.cpp, apart from Qt's headers.
bool sendDeleteWindow(unsigned long window);

QStringList visibleWindows(const QString& titlePattern, qint64 pid)
{
    QStringList args{QStringLiteral("search"), QStringLiteral("--onlyvisible")};
    if (pid)
        args << QStringLiteral("--pid") << QString::number(pid);
    args << QStringLiteral("--name") << titlePattern;
    QStringList ids = lines(xdotool(args).out);
    ids.removeAll(rootWindow());
    return ids;
}

QStringList allWindows(const QString& titlePattern)
{
    QStringList ids = lines(xdotool({QStringLiteral("search"), QStringLiteral("--name"), titlePattern}).out);
    ids.removeAll(rootWindow());
    return ids;
}

std::optional<QString> waitForWindow(const QString& titlePattern, qint64 pid, const QStringList& known, int timeoutMs)
{
    std::optional<QString> found;
    waitUntil(
        [&] {
            for (const QString& id : visibleWindows(titlePattern, pid))
                if (!known.contains(id)) {
                    found = id;
                    return true;
                }
            return false;
        },
        timeoutMs, 100);
    return found;
}

bool waitUntilNoWindow(const QString& titlePattern, qint64 pid, int timeoutMs)
{
    return waitUntil([&] { return visibleWindows(titlePattern, pid).isEmpty(); }, timeoutMs, 100);
}

QRect geometry(const QString& window)
{
    int x = 0, y = 0, w = 0, h = 0;
    for (const QString& line : lines(xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}).out)) {
        const QString value = line.section(u'=', 1);
        if (line.startsWith(QStringLiteral("X=")))
            x = value.toInt();
        else if (line.startsWith(QStringLiteral("Y=")))
            y = value.toInt();
        else if (line.startsWith(QStringLiteral("WIDTH=")))
            w = value.toInt();
        else if (line.startsWith(QStringLiteral("HEIGHT=")))
            h = value.toInt();
    }
    return QRect(x, y, w, h);
}

QString title(const QString& window)
{
    return QString::fromUtf8(xdotool({QStringLiteral("getwindowname"), window}).out).trimmed();
}

bool viewable(const QString& window)
{
    const ToolResult r = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    return r.ok() && r.out.contains("Map State: IsViewable");
}

QString focusedWindow()
{
    return QString::fromUtf8(xdotool({QStringLiteral("getwindowfocus")}).out).trimmed();
}

void key(const QString& keys)
{
    xdotool({QStringLiteral("key"), keys});
}

void keyDown(const QString& keys)
{
    xdotool({QStringLiteral("keydown"), keys});
}

void keyUp(const QString& keys)
{
    xdotool({QStringLiteral("keyup"), keys});
}

void click(QPoint screen)
{
    xdotool({QStringLiteral("mousemove"), QString::number(screen.x()), QString::number(screen.y()),
             QStringLiteral("click"), QStringLiteral("1")});
}

QImage screenshot()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

bool requestClose(const QString& window)
{
    bool ok = false;
    const unsigned long id = window.toULong(&ok);
    return ok && sendDeleteWindow(id);
}

}  // namespace desktop
