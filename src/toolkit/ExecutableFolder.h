#pragma once

#include <string>

namespace tk {

// The folder that holds the running program's executable, by its real path
// and as the bytes the system gives, whatever they are; empty when the
// system cannot say.
std::string executableFolder();

}  // namespace tk
