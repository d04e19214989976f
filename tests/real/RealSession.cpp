#include "RealSession.h"

#include <QApplication>

#include <cstdlib>

namespace {
RealSession* current = nullptr;
}

RealSession::RealSession() = default;
RealSession::~RealSession() = default;

RealSession& RealSession::instance()
{
    return *current;
}

void RealSession::SetUp()
{
    current = this;
    ASSERT_TRUE(xvfb_.start()) << xvfb_.error().toStdString();
    // Set before the QApplication exists, and inherited by every program the
    // tests start: they all see the private servers and nothing else.
    setenv("DISPLAY", xvfb_.display().toUtf8().constData(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("XDG_RUNTIME_DIR", pulse_.runtimeDir().toUtf8().constData(), 1);
    setenv("PULSE_SERVER", pulse_.serverAddress().toUtf8().constData(), 1);
    static int argc = 1;
    static char name[] = "vorlux_real_tests";
    static char* argv[] = {name, nullptr};
    // Before the servers that are waited for: the waits run its event loop.
    app_ = std::make_unique<QApplication>(argc, argv);
    ASSERT_TRUE(desktop_.connect(xvfb_.display().toUtf8())) << desktop_.error().toStdString();
    ASSERT_TRUE(pulse_.start()) << pulse_.error().toStdString();
    ASSERT_TRUE(a11y_.start()) << a11y_.error().toStdString();
    ready_ = true;
}

void RealSession::TearDown()
{
    ready_ = false;
    a11y_.stop();
    desktop_.disconnect();
    app_.reset();
    pulse_.stop();
    xvfb_.stop();
}
