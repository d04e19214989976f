#include "support/PipedProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

PipedProgram::PipedProgram(std::vector<std::string> args, Errors errors)
{
    // Close-on-exec, so that a program started later does not hold these
    // pipes open: this one would never see the end of its input, nor the
    // test the end of its output.
    int in[2], out[2];
    if (args.empty() || ::pipe2(in, O_CLOEXEC) != 0)
        return;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return;
    }
    // Built before the fork: the child may only call what is safe there.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_ = ::fork();
    if (pid_ == 0) {
        ::setpgid(0, 0);
        // dup2 clears close-on-exec on the copies.
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        if (errors == Errors::IntoOutput)
            ::dup2(out[1], STDERR_FILENO);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    // A group of its own, here too so that a kill right after the start
    // cannot come before the child made it: a program that runs another
    // (strace, say) dies with all it started, and no test's process is ever
    // in that group.
    if (pid_ > 0)
        ::setpgid(pid_, pid_);
    ::close(in[0]);
    ::close(out[1]);
    if (pid_ < 0) {
        ::close(in[1]);
        ::close(out[0]);
        return;
    }
    input_ = in[1];
    output_ = out[0];
}

PipedProgram::~PipedProgram()
{
    closeInput();
    if (output_ >= 0)
        ::close(output_);
    if (pid_ > 0) {
        kill(SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

PipedProgram::PipedProgram(PipedProgram&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      input_(std::exchange(other.input_, -1)),
      output_(std::exchange(other.output_, -1)),
      outputEnded_(other.outputEnded_)
{
}

bool PipedProgram::send(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = input_ < 0 ? -1 : ::write(input_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void PipedProgram::closeInput()
{
    if (input_ >= 0)
        ::close(input_);
    input_ = -1;
}

std::string PipedProgram::receive(std::size_t most, std::chrono::steady_clock::time_point deadline)
{
    std::string bytes;
    char buffer[4096];
    while (output_ >= 0 && !outputEnded_ && bytes.size() < most) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd p{output_, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1 << 30)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        const ssize_t n = ::read(output_, buffer, std::min(sizeof buffer, most - bytes.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            outputEnded_ = true;
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

void PipedProgram::kill(int signal)
{
    // Until it is waited for, the program's own id names its group.
    if (pid_ > 0)
        ::kill(-pid_, signal);
}

std::optional<int> PipedProgram::wait()
{
    // Once waited for, whether or not that worked, the process id is no
    // longer ours to signal: it may already name another process.
    const pid_t pid = std::exchange(pid_, -1);
    if (pid <= 0)
        return std::nullopt;
    int status = 0;
    pid_t waited;
    while ((waited = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (waited != pid)
        return std::nullopt;
    return status;
}
