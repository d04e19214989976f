/*
 * Forks, lets the child run body (after dropping to nobody when asked) and send its string back
 * through a pipe. The parent reads that pipe until end of file or until limit passes, then reaps
 * the child and sorts the outcome into Result. Exit code 0 means all of body's output went out.
 * Exit code 3 means the drop failed, and the pipe then carries the reason. Exit code 4 means the
 * write failed.
 */
#include "support/ChildProcess.h"

#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr uid_t kNobody = 65534;

// Retries after EINTR and resumes after partial writes; a write of zero bytes or an error gives
// false.
bool writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

ChildProcess::Result ChildProcess::run(User user, const std::function<std::string()>& body,
                                       std::chrono::seconds limit)
{
    // setgroups and setresuid need root, so this is refused before anything is forked.
    if (user == User::Nobody && ::geteuid() != 0)
        return {false, {}, "only root can run a case as the user nobody"};
    int fds[2];
    if (::pipe(fds) != 0)
        return {false, {}, std::string("no pipe: ") + std::strerror(errno)};
    const pid_t pid = ::fork();
    if (pid < 0)
        return {false, {}, std::string("no fork: ") + std::strerror(errno)};
    if (pid == 0) {
        ::close(fds[0]);
        // Groups are cleared first, then the group id, and the user id last, because once the user
        // id is dropped the other two could no longer be changed.
        if (user == User::Nobody &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
             ::setresuid(kNobody, kNobody, kNobody) != 0)) {
            writeAll(fds[1], std::string("cannot become nobody: ") + std::strerror(errno));
            ::_exit(3);
        }
        const bool sent = writeAll(fds[1], body());
        ::_exit(sent ? 0 : 4);
    }
    ::close(fds[1]);

    Result result;
    // The deadline is fixed once, so each poll waits only for the time that is left.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fds[0], POLLIN, 0};
        // A poll result of 0 is a timeout; the child is killed so that the waitpid below returns.
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) == 0) {
            ::kill(pid, SIGKILL);
            result.why = "still running after " + std::to_string(limit.count()) + " s";
            break;
        }
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // A read of 0 is end of file: the child has exited or closed its end once body's result
        // was sent.
        if (n <= 0)
            break;
        result.output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // After a timeout why is already set, so the status is not examined. Exit code 3 moves the
    // child's message from output into why.
    if (result.why.empty()) {
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            result.ran = true;
        else if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
            result.why = result.output;
        else
            result.why = "the child ended with status " + std::to_string(status);
    }
    return result;
}
