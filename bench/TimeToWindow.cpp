// Starts a program and prints the milliseconds from its start to the map of
// its first top-level window with the given title, then ends it. This one
// process does the waiting: it asks the X server for every map on the
// screen before the program exists, so that nothing is missed and nothing
// polls beside the program while it starts; the figure is the program's own.
// Usage: vorlux_time_to_window TITLE PROGRAM [ARGUMENT...]
// Exits 1 if the program ends or shows no such window within 30 s.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

std::string windowName(xcb_connection_t* x, xcb_window_t window)
{
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        x, xcb_get_property(x, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr));
    if (!reply)
        return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

// A program that shrugs off SIGTERM for 5 s gets SIGKILL, so that no run
// is left behind to load the machine for the next one.
void end(pid_t child)
{
    kill(child, SIGTERM);
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
    while (waitpid(child, nullptr, WNOHANG) == 0) {
        if (Clock::now() >= deadline) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            return;
        }
        poll(nullptr, 0, 10);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TITLE PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    const std::string title = argv[1];
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so that the server has taken the request before the program starts.
    if (Reply<xcb_generic_error_t> error{xcb_request_check(
            x, xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &mask))}) {
        std::fprintf(stderr, "%s: cannot watch the screen (X error %d)\n", argv[0], error->error_code);
        return 2;
    }

    // The program's own output would only get in the way of ours.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawn(&child, argv[2], &quiet, nullptr, argv + 2, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        std::fprintf(stderr, "%s: cannot start %s\n", argv[0], argv[2]);
        return 2;
    }

    const Clock::time_point deadline = start + std::chrono::seconds(30);
    pollfd watch{xcb_get_file_descriptor(x), POLLIN, 0};
    while (Clock::now() < deadline) {
        while (Reply<xcb_generic_event_t> event{xcb_poll_for_event(x)}) {
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                continue;
            const Clock::time_point shown = Clock::now();
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            if (windowName(x, map->window) != title)
                continue;
            end(child);
            std::printf("%.1f\n", std::chrono::duration<double, std::milli>(shown - start).count());
            return 0;
        }
        if (xcb_connection_has_error(x)) {
            std::fprintf(stderr, "%s: lost the display\n", argv[0]);
            end(child);
            return 1;
        }
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "%s: %s ended before showing a window titled %s\n", argv[0], argv[2], title.c_str());
            return 1;
        }
        poll(&watch, 1, 100);
    }
    std::fprintf(stderr, "%s: %s showed no window titled %s within 30 s\n", argv[0], argv[2], title.c_str());
    end(child);
    return 1;
}
