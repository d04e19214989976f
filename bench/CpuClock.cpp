// Prints the CPU time of each process named on the command line, in
// nanoseconds, one line each, all read at the same moment. The kernel's
// process clock counts every thread, those that have already ended too:
// /proc/<pid>/schedstat counts the main thread only, the files under
// /proc/<pid>/task leave with their threads, and /proc/<pid>/stat keeps it
// all but in 10 ms ticks, a third of the margin real-window.sh holds to.
// Usage: vorlux_cpu_clock PID...
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PID...\n", argv[0]);
        return 2;
    }
    std::vector<clockid_t> clocks;
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        const long pid = std::strtol(argv[i], &end, 10);
        clockid_t clock{};
        if (end == argv[i] || *end != '\0' || pid <= 0) {
            std::fprintf(stderr, "%s: not a process id: %s\n", argv[0], argv[i]);
            return 2;
        }
        if (const int error = clock_getcpuclockid(static_cast<pid_t>(pid), &clock)) {
            std::fprintf(stderr, "%s: process %ld: %s\n", argv[0], pid, std::strerror(error));
            return 1;
        }
        clocks.push_back(clock);
    }
    // Read all the clocks first and print afterwards, so that the figures
    // of the programs compared are taken as close together as we can.
    std::vector<long long> readings;
    for (const clockid_t clock : clocks) {
        timespec now{};
        if (clock_gettime(clock, &now) != 0) {
            std::fprintf(stderr, "%s: %s\n", argv[0], std::strerror(errno));
            return 1;
        }
        readings.push_back(static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    }
    for (const long long ns : readings)
        std::printf("%lld\n", ns);
    return 0;
}
