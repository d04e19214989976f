#include "AccessibleApp.h"

#include "Polling.h"
#include "ToolRun.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
// AT-SPI's state numbers.
constexpr int kStateShowing = 25;

QList<AccessibleNode> nodesFrom(const QJsonArray& reply)
{
    QList<AccessibleNode> nodes;
    for (const QJsonValue& v : reply.at(0).toArray()) {
        const QJsonArray pair = v.toArray();
        nodes.append({pair.at(0).toString(), pair.at(1).toString()});
    }
    return nodes;
}

}  // namespace

AccessibleApp::AccessibleApp(QString busAddress, qint64 pid) : address_(std::move(busAddress)), pid_(pid) {}

QJsonArray AccessibleApp::call(const QString& path, const QString& interface, const QString& method,
                               const QStringList& arguments, const QString& bus)
{
    QStringList args{QStringLiteral("--address=") + address_, QStringLiteral("--json=short"), QStringLiteral("call"),
                     bus.isEmpty() ? bus_ : bus, path, interface, method};
    args += arguments;
    const ToolResult r = runTool(QStringLiteral("busctl"), args, 5000);
    if (!r.ok())
        return {};
    return QJsonDocument::fromJson(r.out).object().value(QStringLiteral("data")).toArray();
}

std::optional<QString> AccessibleApp::findBus()
{
    const QString dbus = QStringLiteral("org.freedesktop.DBus");
    const QString dbusPath = QStringLiteral("/org/freedesktop/DBus");
    for (const QJsonValue& v : call(dbusPath, dbus, QStringLiteral("ListNames"), {}, dbus).at(0).toArray()) {
        const QString name = v.toString();
        if (!name.startsWith(u':'))
            continue;
        const QJsonArray pid =
            call(dbusPath, dbus, QStringLiteral("GetConnectionUnixProcessID"), {QStringLiteral("s"), name}, dbus);
        if (!pid.isEmpty() && pid.at(0).toInteger() == pid_)
            return name;
    }
    return std::nullopt;
}

bool AccessibleApp::waitUntilPublished(int timeoutMs)
{
    return waitUntil(
        [&] {
            if (bus_.isEmpty())
                bus_ = findBus().value_or(QString());
            return !bus_.isEmpty() && !call(kRoot, kAccessible, QStringLiteral("GetChildren")).isEmpty();
        },
        timeoutMs, 100);
}

QList<AccessibleNode> AccessibleApp::windows()
{
    return nodesFrom(call(kRoot, kAccessible, QStringLiteral("GetChildren")));
}

QList<AccessibleNode> AccessibleApp::children(const AccessibleNode& node)
{
    return nodesFrom(call(node.path, kAccessible, QStringLiteral("GetChildren"), {}, node.bus));
}

QString AccessibleApp::name(const AccessibleNode& node)
{
    // A property, read through the standard interface for it.
    const QJsonArray reply = call(node.path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                  {QStringLiteral("ss"), kAccessible, QStringLiteral("Name")}, node.bus);
    return reply.at(0).toObject().value(QStringLiteral("data")).toString();
}

QString AccessibleApp::role(const AccessibleNode& node)
{
    return call(node.path, kAccessible, QStringLiteral("GetRoleName"), {}, node.bus).at(0).toString();
}

bool AccessibleApp::showing(const AccessibleNode& node)
{
    const QJsonArray words = call(node.path, kAccessible, QStringLiteral("GetState"), {}, node.bus).at(0).toArray();
    const auto word = static_cast<quint32>(words.at(kStateShowing / 32).toInteger());
    return (word >> (kStateShowing % 32)) & 1u;
}

QRect AccessibleApp::extents(const AccessibleNode& node)
{
    const QJsonArray r = call(node.path, QStringLiteral("org.a11y.atspi.Component"), QStringLiteral("GetExtents"),
                              {QStringLiteral("u"), QStringLiteral("0")}, node.bus)
                             .at(0)
                             .toArray();
    if (r.size() != 4)
        return {};
    return QRect(r.at(0).toInt(), r.at(1).toInt(), r.at(2).toInt(), r.at(3).toInt());
}

std::optional<BoxText> AccessibleApp::waitForMessageBox(const std::optional<AccessibleNode>& previous, int timeoutMs)
{
    std::optional<BoxText> found;
    waitUntil(
        [&] {
            for (const AccessibleNode& w : windows()) {
                if ((previous && w == *previous) || role(w) != QStringLiteral("alert message") || !showing(w))
                    continue;
                BoxText box{w, name(w), {}};
                for (const AccessibleNode& c : children(w))
                    if (role(c) == QStringLiteral("label"))
                        box.text = name(c);
                found = box;
                return true;
            }
            return false;
        },
        timeoutMs, 100);
    return found;
}

bool AccessibleApp::waitUntilGone(const AccessibleNode& node, int timeoutMs)
{
    return waitUntil([&] { return !windows().contains(node); }, timeoutMs, 100);
}

std::optional<QString> AccessibleApp::labelTextAt(const QString& title, QPoint screenPoint)
{
    for (const AccessibleNode& w : windows()) {
        if (name(w) != title || !showing(w))
            continue;
        QList<AccessibleNode> pending = children(w);
        while (!pending.isEmpty()) {
            const AccessibleNode n = pending.takeFirst();
            const QString r = role(n);
            if (r == QStringLiteral("label") && extents(n).contains(screenPoint))
                return name(n);
            if (r != QStringLiteral("menu bar"))
                pending += children(n);
        }
    }
    return std::nullopt;
}
