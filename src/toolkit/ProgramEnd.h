#pragma once

namespace tk {

// Thrown by Toolkit::End and caught where the running handler was started,
// so that nothing after the end runs.
struct ProgramEnd {};

}  // namespace tk
