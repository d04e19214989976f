/*
 * Each handler appends "name.event" to the shared log before calling the test's hook, if one is
 * set. Timer entries carry the backend's now(). The window is 40 by 30, with the name as its
 * caption.
 */
#include "support/ProbeForm.h"

#include "toolkit/headless/HeadlessBackend.h"

namespace {

tk::FormDesign designFor(const std::string& name)
{
    tk::FormDesign design;
    design.caption = name;
    design.client = {0, 0, 40, 30};
    return design;
}

}  // namespace

ProbeForm::ProbeForm(tk::Toolkit& toolkit, const tk::HeadlessBackend& backend, std::string name,
                     std::vector<std::string>& log)
    : tk::Form(toolkit, designFor(name)), backend_(backend), name_(std::move(name)), log_(log)
{
    // Only tick has a hook; fast and slow only log.
    tick.onTimer([this] {
        recordTimer("tick");
        if (onTick)
            onTick();
    });
    fast.onTimer([this] { recordTimer("fast"); });
    slow.onTimer([this] { recordTimer("slow"); });
}

void ProbeForm::Form_Load()
{
    record("Load");
    if (onLoad)
        onLoad();
}

void ProbeForm::Form_Unload(std::int16_t& cancel)
{
    record("Unload");
    // cancel is passed by reference, so the hook can set it.
    if (onUnload)
        onUnload(cancel);
}

void ProbeForm::Form_KeyDown(std::int16_t keyCode, std::int16_t shift)
{
    // shift is logged but not passed on to onKeyDown.
    record("KeyDown " + std::to_string(keyCode) + " " + std::to_string(shift));
    if (onKeyDown)
        onKeyDown(keyCode);
}

void ProbeForm::record(const std::string& event)
{
    log_.push_back(name_ + "." + event);
}

void ProbeForm::recordTimer(const std::string& timer)
{
    record(timer + "@" + std::to_string(backend_.now()));
}
