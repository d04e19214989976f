#pragma once

#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/Timer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tk {
class HeadlessBackend;
}

// A window with no picture whose handlers write what ran to a shared log
// ("First.Load", "First.tick@1000", ...) and then run whatever a test hands
// them, so that a test sees the order of events across several windows.
class ProbeForm : public tk::Form {
public:
    ProbeForm(tk::Toolkit& toolkit, const tk::HeadlessBackend& backend, std::string name,
              std::vector<std::string>& log);

    tk::Label label{*this, {.place = {0, 0, 40, 10}, .caption = "ready"}};
    tk::Timer tick{*this, {.interval = 1000, .enabled = true}};
    tk::Timer fast{*this, {.interval = 300, .enabled = false}};
    tk::Timer slow{*this, {.interval = 65535, .enabled = false}};

    // A field that the load handler leaves alone.
    int kept = 0;

    std::function<void()> onLoad;
    std::function<void(std::int16_t& cancel)> onUnload;
    std::function<void(std::int16_t keyCode)> onKeyDown;
    std::function<void()> onTick;

protected:
    void Form_Load() override;
    void Form_Unload(std::int16_t& cancel) override;
    void Form_KeyDown(std::int16_t keyCode, std::int16_t shift) override;

private:
    void record(const std::string& event);
    void recordTimer(const std::string& timer);

    const tk::HeadlessBackend& backend_;
    std::string name_;
    std::vector<std::string>& log_;
};
