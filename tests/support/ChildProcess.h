#pragma once

#include <chrono>
#include <functional>
#include <string>

// Runs part of a test in a child process and brings back what it
// returned: for a case that must run as another user than root (whom
// permission bits never stop), or that could hang the test if it went wrong.
class ChildProcess {
public:
    enum class User { Same, Nobody };

    struct Result {
        bool ran = false;
        std::string output;  // what body returned, when it ran
        std::string why;     // why it did not run, or how it ended
    };

    // As nobody, the child drops root's rights before body runs; without
    // them (not root, or a system that refuses) the result says why.
    static Result run(User user, const std::function<std::string()>& body,
                      std::chrono::seconds limit = std::chrono::seconds(60));
};
