#pragma once

#include <sys/types.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A program of the tests' own, started with its standard input and output as
// pipes to the test: the test lets it go, hears what it reports and can kill
// it at any moment, and whatever it does cannot take the test down with it.
class PipedProgram {
public:
    // Where the program's standard error goes: to the test's own, or into the
    // same pipe as its standard output, so that nothing it says goes unheard.
    enum class Errors { Inherited, IntoOutput };

    // args[0] is looked up on PATH unless it names a folder. started() tells
    // whether there is a process; a program that cannot be run ends with 127.
    explicit PipedProgram(std::vector<std::string> args, Errors errors = Errors::Inherited);
    // A program still running is killed and waited for: a test that gives up
    // half-way leaves no process behind.
    ~PipedProgram();
    PipedProgram(PipedProgram&& other) noexcept;
    PipedProgram& operator=(PipedProgram&&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // False unless all of bytes went in.
    bool send(std::string_view bytes);
    // The program reads to the end of its input.
    void closeInput();

    // What the program writes, until `most` bytes have come, its output ends
    // or the deadline passes, whichever is first.
    std::string receive(std::size_t most, std::chrono::steady_clock::time_point deadline);
    // True once the program and all it started have closed their output.
    bool outputEnded() const { return outputEnded_; }

    // The program and every process it started, unless it was waited for.
    void kill(int signal = SIGKILL);
    // Waits for the program to end: its status as waitpid gives it, nothing
    // when there is no process to wait for.
    std::optional<int> wait();

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    bool outputEnded_ = false;
};
