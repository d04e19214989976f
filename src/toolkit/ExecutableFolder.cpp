#include "toolkit/ExecutableFolder.h"

#include "toolkit/LinkChain.h"

namespace tk {

std::string executableFolder()
{
#ifdef __linux__
    // The kernel's link to the executable names its real path.
    const LinkChain exe = LinkChain::follow("/proc/self/exe");
    if (!exe.throughLinks() || exe.target().empty() || exe.target()[0] != '/')
        return {};
    return LinkChain::folderOf(exe.target());
#else
    return {};
#endif
}

}  // namespace tk
