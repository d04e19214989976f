/*
 * Reads the widget tree that one process publishes over AT-SPI on the accessibility bus. The
 * process is found by matching the owner pid of each unique bus name, and that name is kept in
 * service_. Windows are the children of its root object, and each query (children, name, role,
 * state, extents) is one blocking D-Bus call limited to 5 seconds. Failed calls come back as empty
 * lists, empty strings, false or a null rectangle, so the polling loops simply try again. Until
 * waitUntilPublished has found service_, windows() returns nothing.
 */
#include "AccessibleApp.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QTest>

namespace {

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
// AT-SPI's state numbers.
constexpr int kStateShowing = 25;

// For arrays and structures, the first argument is still in its D-Bus wire form, which the callers
// unpack by hand.
QDBusArgument firstArgument(const QDBusMessage& reply)
{
    return reply.arguments().value(0).value<QDBusArgument>();
}

}  // namespace

AccessibleApp::AccessibleApp(QDBusConnection bus, qint64 pid) : bus_(std::move(bus)), pid_(pid) {}

QDBusMessage AccessibleApp::call(const AccessibleNode& node, const QString& interface, const QString& method,
                                 const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(node.bus, node.path, interface, method);
    message.setArguments(arguments);
    // The call waits for the reply or 5000 ms; a failure comes back as an error-type message, not
    // an exception.
    return bus_.call(message, QDBus::Block, 5000);
}

AccessibleNode AccessibleApp::root() const
{
    // Each application's tree starts at this fixed path under its own bus name, so the node only
    // means something once service_ is set.
    return {service_, QStringLiteral("/org/a11y/atspi/accessible/root")};
}

std::optional<QString> AccessibleApp::findService()
{
    const QDBusConnectionInterface* bus = bus_.interface();
    if (!bus)
        return std::nullopt;
    // Only unique names (starting with ':') are compared; the first one whose owner pid equals
    // pid_ is taken.
    for (const QString& name : bus->registeredServiceNames().value())
        if (name.startsWith(u':') && bus->servicePid(name).value() == pid_)
            return name;
    return std::nullopt;
}

bool AccessibleApp::waitUntilPublished(int timeoutMs)
{
    return QTest::qWaitFor(
        [&] {
            // Once found, service_ is kept, so later rounds only wait for a first window to
            // appear.
            if (service_.isEmpty())
                service_ = findService().value_or(QString());
            return !service_.isEmpty() && !windows().isEmpty();
        },
        timeoutMs);
}

void AccessibleApp::catchUp()
{
    // The result is thrown away; only the completed round trip matters.
    windows();
}

QList<AccessibleNode> AccessibleApp::children(const AccessibleNode& node)
{
    // An array of (bus name, object path) pairs.
    QList<AccessibleNode> nodes;
    const QDBusMessage reply = call(node, kAccessible, QStringLiteral("GetChildren"));
    if (reply.type() != QDBusMessage::ReplyMessage)
        return nodes;
    // The reply has the signature a(so): each element is a structure of a bus name and an object
    // path.
    const QDBusArgument pairs = firstArgument(reply);
    pairs.beginArray();
    while (!pairs.atEnd()) {
        QString bus;
        QDBusObjectPath path;
        pairs.beginStructure();
        pairs >> bus >> path;
        pairs.endStructure();
        nodes.append({bus, path.path()});
    }
    pairs.endArray();
    return nodes;
}

QList<AccessibleNode> AccessibleApp::windows()
{
    return service_.isEmpty() ? QList<AccessibleNode>{} : children(root());
}

QString AccessibleApp::name(const AccessibleNode& node)
{
    // A property, read through the standard interface for it.
    const QDBusMessage reply = call(node, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                    {kAccessible, QStringLiteral("Name")});
    // Get wraps the value in a variant, which has to be unwrapped through QDBusVariant. On an
    // error reply the argument list is empty and the name comes out empty.
    return reply.arguments().value(0).value<QDBusVariant>().variant().toString();
}

QString AccessibleApp::role(const AccessibleNode& node)
{
    return call(node, kAccessible, QStringLiteral("GetRoleName")).arguments().value(0).toString();
}

bool AccessibleApp::showing(const AccessibleNode& node)
{
    const QDBusMessage reply = call(node, kAccessible, QStringLiteral("GetState"));
    if (reply.type() != QDBusMessage::ReplyMessage)
        return false;
    const QList<uint> words = qdbus_cast<QList<uint>>(reply.arguments().value(0));
    // The state set is an array of 32-bit words. State 25 is word 25/32 = 0, bit 25%32 = 25.
    // value() gives 0 for a missing word, so a short array reads as not showing.
    return (words.value(kStateShowing / 32) >> (kStateShowing % 32)) & 1u;
}

QRect AccessibleApp::extents(const AccessibleNode& node)
{
    // Screen coordinates are type 0.
    const QDBusMessage reply =
        call(node, QStringLiteral("org.a11y.atspi.Component"), QStringLiteral("GetExtents"), {QVariant::fromValue(0u)});
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {};
    int x = 0, y = 0, width = 0, height = 0;
    const QDBusArgument box = firstArgument(reply);
    box.beginStructure();
    // The reply is a structure of four int32 values: x, y, width, height.
    box >> x >> y >> width >> height;
    box.endStructure();
    return QRect(x, y, width, height);
}

std::optional<OpenBox> AccessibleApp::waitForMessageBox(const std::optional<AccessibleNode>& previous, int timeoutMs)
{
    std::optional<OpenBox> found;
    const bool shown = QTest::qWaitFor(
        [&] {
            for (const AccessibleNode& w : windows()) {
                // The previous box is skipped, along with windows that are not alerts and alerts
                // that are not showing.
                if ((previous && w == *previous) || role(w) != QStringLiteral("alert message") || !showing(w))
                    continue;
                OpenBox box{w, {name(w).toStdString(), {}}};
                // When several children are labels, the last one's name is kept.
                for (const AccessibleNode& c : children(w))
                    if (role(c) == QStringLiteral("label"))
                        box.shown.text = name(c).toStdString();
                found = box;
                return true;
            }
            return false;
        },
        timeoutMs);
    // found is set in the same round that returns true, so on success it holds the box; on timeout
    // the result is nullopt.
    return shown ? found : std::nullopt;
}

bool AccessibleApp::waitUntilGone(const AccessibleNode& node, int timeoutMs)
{
    // contains() compares with operator==, so a window counts as gone only when no window has both
    // the same bus and the same path.
    return QTest::qWaitFor([&] { return !windows().contains(node); }, timeoutMs);
}

std::optional<QString> AccessibleApp::labelTextAt(const QString& title, QPoint screenPoint)
{
    for (const AccessibleNode& w : windows()) {
        if (name(w) != title || !showing(w))
            continue;
        // Breadth-first: children are appended at the back and taken from the front.
        QList<AccessibleNode> pending = children(w);
        while (!pending.isEmpty()) {
            const AccessibleNode n = pending.takeFirst();
            const QString r = role(n);
            if (r == QStringLiteral("label") && extents(n).contains(screenPoint))
                return name(n);
            // Menu bar subtrees are not searched, so a label inside a menu cannot match the point.
            if (r != QStringLiteral("menu bar"))
                pending += children(n);
        }
    }
    return std::nullopt;
}
