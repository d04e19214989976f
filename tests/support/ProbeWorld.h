#pragma once

#include "support/ProbeForm.h"

#include "toolkit/headless/HeadlessBackend.h"
#include "toolkit/Toolkit.h"

#include <string>
#include <string_view>
#include <vector>

// Two probe windows on one headless toolkit: enough to see which handler ran
// when, and whether the program ended.
struct ProbeWorld {
    ProbeWorld() { backend.attach(toolkit); }

    // The entries of the log that begin with prefix, such as "First.tick".
    std::vector<std::string> logOf(std::string_view prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& entry : log)
            if (entry.starts_with(prefix))
                out.push_back(entry);
        return out;
    }

    tk::HeadlessBackend backend;
    tk::Toolkit toolkit{backend, "Vorlux"};
    std::vector<std::string> log;
    ProbeForm first{toolkit, backend, "First", log};
    ProbeForm second{toolkit, backend, "Second", log};
};
