#pragma once

#include "AccessibilityBus.h"
#include "Desktop.h"
#include "PulseServer.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <memory>

class QApplication;

// Everything a real-window test stands on: a private X server and our own
// connection to it, a private sound server, private buses on which the
// programs publish their widgets, and this process's own QApplication
// connected to the X and sound servers, so that a test can grab the screen
// and play sound. Set up once per test program run, after the tests are
// listed.
class RealSession : public ::testing::Environment {
public:
    RealSession();
    ~RealSession() override;
    void SetUp() override;
    void TearDown() override;

    static RealSession& instance();
    const XvfbServer& display() const { return xvfb_; }
    const PulseServer& sound() const { return pulse_; }
    const AccessibilityBus& accessibility() const { return a11y_; }
    Desktop& desktop() { return desktop_; }
    bool ready() const { return ready_; }

private:
    XvfbServer xvfb_;
    PulseServer pulse_;
    AccessibilityBus a11y_;
    Desktop desktop_;
    std::unique_ptr<QApplication> app_;
    bool ready_ = false;
};
