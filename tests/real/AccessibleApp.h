#pragma once

#include "support/GameEndBoxes.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QRect>
#include <QString>
#include <QVariantList>

#include <optional>

// One object that a program publishes on the accessibility bus: a window,
// a label, a button.
struct AccessibleNode {
    QString bus;
    QString path;
    bool operator==(const AccessibleNode&) const = default;
};

// A message box on screen and what it says.
struct OpenBox {
    AccessibleNode node;
    BoxText shown;
};

// The widgets of one running program, read over the accessibility bus
// (AT-SPI): what a screen reader would hear.
class AccessibleApp {
public:
    AccessibleApp(QDBusConnection bus, qint64 pid);

    // Waits until the program has published itself.
    bool waitUntilPublished(int timeoutMs = 10000);
    // Returns once the program has answered a call. Its event loop answers
    // calls in turn with everything else queued for it, so by then it has
    // dealt with what came before: a window just shown is ready for keys.
    void catchUp();

    QList<AccessibleNode> windows();
    QList<AccessibleNode> children(const AccessibleNode& node);
    QString name(const AccessibleNode& node);
    QString role(const AccessibleNode& node);
    bool showing(const AccessibleNode& node);
    // In screen pixels.
    QRect extents(const AccessibleNode& node);

    // The message box on screen other than `previous`, once there is one.
    std::optional<OpenBox> waitForMessageBox(const std::optional<AccessibleNode>& previous = {},
                                             int timeoutMs = 10000);
    // Whether the given message box has gone from the screen.
    bool waitUntilGone(const AccessibleNode& node, int timeoutMs = 10000);
    // The text of the label that covers a point of the screen, in the shown
    // window titled `title`.
    std::optional<QString> labelTextAt(const QString& title, QPoint screenPoint);

private:
    QDBusMessage call(const AccessibleNode& node, const QString& interface, const QString& method,
                      const QVariantList& arguments = {});
    std::optional<QString> findService();
    AccessibleNode root() const;

    QDBusConnection bus_;
    qint64 pid_;
    QString service_;
};
