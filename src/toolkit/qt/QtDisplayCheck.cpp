/*
 * Installs a Qt message handler that stores each message with copies of its context and notes the
 * display named in a could-not-connect message. A fatal message instead becomes a single line on
 * stderr and an exit with status 1. done acts once: it restores the handler that was there before,
 * replays the stored messages through qt_message_output in the order they came, then empties the
 * store. The destructor calls done too.
 */
#include "toolkit/qt/QtDisplayCheck.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace tk {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    QByteArray function;
    QByteArray category;
    int line;
    QString text;
};

QtMessageHandler previous = nullptr;
std::vector<HeldMessage> held;
// What the window system plugin said it could not connect to.
std::optional<QString> display;

const QString kNoDisplay = QStringLiteral("could not connect to display");

[[noreturn]] void giveUp()
{
    std::string line = "vorlux: ";
    if (!display)
        line += "the window system could not be started";
    else if (display->isEmpty())
        line += "no display is named, so none could be opened";
    else
        line += "cannot open the display " + display->toStdString();
    line += "; Vorlux needs a graphical session to run.\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    // Nothing of the half-made application may run on the way out.
    ::_exit(1);
}

void hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg)
        giveUp();
    if (text.startsWith(kNoDisplay))
        display = text.mid(kNoDisplay.size()).trimmed();
    held.push_back({type, context.file, context.function, context.category, context.line, text});
}

}  // namespace

QtDisplayCheck::QtDisplayCheck()
{
    previous = qInstallMessageHandler(hold);
}

QtDisplayCheck::~QtDisplayCheck()
{
    done();
}

void QtDisplayCheck::done()
{
    if (!active_)
        return;
    active_ = false;
    qInstallMessageHandler(previous);
    for (const HeldMessage& m : held) {
        const QMessageLogContext context(m.file.constData(), m.line, m.function.constData(), m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
    held.clear();
}

}  // namespace tk
