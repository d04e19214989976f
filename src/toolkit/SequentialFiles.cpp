/*
 * Keeps numbered text files open in a map from file number to OpenFile. open first matches the
 * name's last part without regard to case, then follows links to the file at the end of the chain.
 * An output file is prepared on open, collects what printNumber writes in memory, and is committed
 * only by close. An input file is read through a 64 KiB buffer with peek and take. input splits
 * that stream at commas and line ends, and turns each piece into a number, text or an empty value.
 */
#include "toolkit/SequentialFiles.h"

#include "toolkit/FileReplacement.h"
#include "toolkit/LinkChain.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <system_error>
#include <vector>

namespace tk {

// One entry per open number. The read fields (input, buffer, pos, end, exhausted) are used only in
// Input mode; output and content are used only in Output mode.
struct SequentialFiles::OpenFile {
    Mode mode = Mode::Input;
    int input = -1;
    std::vector<char> buffer;
    std::size_t pos = 0;
    std::size_t end = 0;
    bool exhausted = false;
    FileReplacement output;
    std::string content;

    // The next byte without taking it, or -1 at the end of the file.
    int peek()
    {
        // The buffer is refilled only once it is used up. A read that returns 0 or fails sets
        // exhausted, so later peeks give -1 without reading again.
        if (pos == end && !exhausted) {
            ssize_t n;
            do
                n = ::read(input, buffer.data(), buffer.size());
            while (n < 0 && errno == EINTR);
            if (n <= 0)
                exhausted = true;
            pos = 0;
            end = n > 0 ? static_cast<std::size_t>(n) : 0;
        }
        // The cast keeps a byte of value 255 from coming out as -1, which would look like the end
        // of the file.
        return pos < end ? static_cast<unsigned char>(buffer[pos]) : -1;
    }
    void take() { ++pos; }

    // Runs on close, when open fails after the descriptor was opened, and when SequentialFiles is
    // destroyed.
    ~OpenFile()
    {
        if (input >= 0)
            ::close(input);
    }
};

namespace {

// Folds only the ASCII letters A to Z, so "Score.SYS" matches "score.sys", while other bytes must
// be equal.
bool sameIgnoringCase(const std::string& a, const std::string& b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

bool isBlank(int c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// [+-] digits [. digits] [e [+-] digits], with a digit before or after the point.
bool isDecimal(const std::string& t)
{
    // Traces: "-1.5e3", "1." and ".5" pass; "." has no digit, "1e" has no exponent digits, and
    // "1x" leaves bytes over, so all three fail.
    std::size_t i = 0, n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-'))
        ++i;
    std::size_t digits = 0;
    for (; i < n && isDigit(t[i]); ++i)
        ++digits;
    if (i < n && t[i] == '.')
        for (++i; i < n && isDigit(t[i]); ++i)
            ++digits;
    if (digits == 0)
        return false;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-'))
            ++i;
        const std::size_t start = i;
        while (i < n && isDigit(t[i]))
            ++i;
        if (i == start)
            return false;
    }
    return i == n;
}

// A cut value always stays text. "+7" becomes 7. "1e999" stays text, because from_chars reports it
// out of range.
Variant valueOf(std::string text, bool cut)
{
    if (text.empty())
        return {};
    if (!cut && isDecimal(text)) {
        // from_chars takes no '+' and, unlike strtod, ignores the locale.
        const char* first = text.data() + (text[0] == '+' ? 1 : 0);
        double n = 0;
        const auto [ptr, ec] = std::from_chars(first, text.data() + text.size(), n);
        if (ec == std::errc() && std::isfinite(n))
            return Variant(n);
    }
    return Variant::fromText(std::move(text));
}

}  // namespace

SequentialFiles::SequentialFiles() = default;
SequentialFiles::~SequentialFiles() = default;

// folderPart is the path without the name that nameOf returns, and is empty for a bare name. If
// the folder cannot be read or nothing matches, the path comes back unchanged, so a new file keeps
// the spelling it was asked for.
std::string SequentialFiles::resolve(const std::string& path)
{
    const std::string wanted = LinkChain::nameOf(path);
    const std::string folderPart = path.substr(0, path.size() - wanted.size());
    DIR* dir = ::opendir(folderPart.empty() ? "." : folderPart.c_str());
    if (!dir)
        return path;
    std::vector<std::string> matches;
    while (const dirent* entry = ::readdir(dir))
        if (sameIgnoringCase(entry->d_name, wanted))
            matches.emplace_back(entry->d_name);
    ::closedir(dir);
    if (matches.empty())
        return path;
    // The same choice whichever spelling asked, so writer and readers agree,
    // also when two spellings of the name lie side by side.
    return folderPart + *std::min_element(matches.begin(), matches.end());
}

SequentialFiles::Status SequentialFiles::open(int number, const std::string& path, Mode mode)
{
    if (files_.count(number))
        return {false, false, "file number " + std::to_string(number) + " is already open"};
    auto file = std::make_unique<OpenFile>();
    file->mode = mode;
    // The case match is made before links are followed, so it applies to the name as given.
    const LinkChain chain = LinkChain::follow(resolve(path));
    if (mode == Mode::Output) {
        if (std::string failed = file->output.prepare(chain); !failed.empty())
            return {false, false, failed};
    } else {
        if (chain.end() == LinkChain::End::Missing)
            return {false, true, "the file does not exist"};
        if (std::string refused = chain.whyNotAFile(); !refused.empty())
            return {false, false, refused};
        // Without blocking: should the file have turned into a pipe since it
        // was looked at, the open must not wait for a writer.
        file->input = ::open(chain.target().c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (file->input < 0)
            return {false, false, "it could not be opened: " + std::error_code(errno, std::generic_category()).message()};
        // fstat looks at what was actually opened, because the chain was examined before the open.
        struct stat st {};
        if (::fstat(file->input, &st) != 0 || !S_ISREG(st.st_mode))
            return {false, false, "it is no longer a file"};
        file->buffer.resize(64 * 1024);
    }
    // The number is stored only after every check has passed, so a failed open leaves the number
    // free.
    files_[number] = std::move(file);
    return {};
}

// An unknown number or an output file reports true, so a read loop on it stops at once.
bool SequentialFiles::eof(int number)
{
    auto it = files_.find(number);
    if (it == files_.end() || it->second->mode != Mode::Input)
        return true;
    return it->second->peek() < 0;
}

Variant SequentialFiles::input(int number)
{
    auto it = files_.find(number);
    if (it == files_.end() || it->second->mode != Mode::Input)
        return {};
    OpenFile& f = *it->second;

    while (isBlank(f.peek()))
        f.take();
    std::string text;
    bool cut = false;
    int c;
    // Bytes past kMaxValueLength are still consumed but dropped. With a 1500-byte value, the first
    // 1024 are kept, cut is set, and the next read starts after the separator.
    while ((c = f.peek()) >= 0 && c != ',' && c != '\r' && c != '\n') {
        if (text.size() < kMaxValueLength)
            text.push_back(static_cast<char>(c));
        else
            cut = true;
        f.take();
    }
    // Exactly one separator is consumed, and CR LF counts as one, so "1\r\n2" reads as 1 then 2,
    // with no empty value between them.
    if (c == ',' || c == '\n') {
        f.take();
    } else if (c == '\r') {
        f.take();
        if (f.peek() == '\n')
            f.take();
    }
    while (!text.empty() && isBlank(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return valueOf(std::move(text), cut);
}

// Writes go to memory only. 5 gives " 5\r\n" and -3 gives "-3\r\n". An unknown number or an input
// file is ignored.
void SequentialFiles::printNumber(int number, std::int16_t value)
{
    auto it = files_.find(number);
    if (it == files_.end() || it->second->mode != Mode::Output)
        return;
    it->second->content += (value >= 0 ? " " : "") + std::to_string(value) + "\r\n";
}

// The entry leaves the map before the commit, so the number is free again even when the commit
// fails. Closing an unknown number reports success.
SequentialFiles::Status SequentialFiles::close(int number)
{
    auto it = files_.find(number);
    if (it == files_.end())
        return {};
    std::unique_ptr<OpenFile> file = std::move(it->second);
    files_.erase(it);
    if (file->mode == Mode::Input)
        return {};
    if (std::string failed = file->output.commit(file->content); !failed.empty())
        return {false, false, failed};
    return {};
}

}  // namespace tk
