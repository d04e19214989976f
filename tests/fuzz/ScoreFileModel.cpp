/*
 * Checks the game's handling of score.sys for the fuzzers. Input::parse splits the fuzz bytes into
 * a score, a link count, an absolute-link flag and the file's bytes. lay builds score.sys as a
 * chain of symbolic links ending at the record. Once the game has run, whyNotLaidOut checks that
 * the folder holds exactly those links, still unchanged, and the record with the expected bytes.
 * whyNotTheRecord checks what the reader returned against the last value in the file, and fail
 * aborts with a summary.
 */
#include "ScoreFileModel.h"

#include "support/Files.h"

#include "toolkit/SequentialFiles.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace scorefile {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

struct Value {
    std::string text;
    bool cut = false;
};

// Fields end at a comma, CR or LF, and CR LF counts as one end. Leading blanks are skipped, and
// the last field is cut to kMaxValueLength before its trailing blanks go. "1, 22 \r\n" gives "22",
// while "1,\n" gives an empty last field.
Value lastValue(const std::string& bytes)
{
    Value last;
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        while (i < n && isBlank(bytes[i]))
            ++i;
        const std::size_t start = i;
        while (i < n && bytes[i] != ',' && bytes[i] != '\r' && bytes[i] != '\n')
            ++i;
        last.text = bytes.substr(start, i - start);
        last.cut = last.text.size() > tk::SequentialFiles::kMaxValueLength;
        if (last.cut)
            last.text.resize(tk::SequentialFiles::kMaxValueLength);
        while (!last.text.empty() && isBlank(last.text.back()))
            last.text.pop_back();
        if (i < n)
            i += (bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n') ? 2 : 1;
    }
    return last;
}

// A sign and at most 15 digits: a whole number that a double holds exactly.
std::optional<long long> wholeNumber(const std::string& t)
{
    // first is 1 past a sign, so an empty string, a lone sign or more than 15 digits is rejected
    // before any digit is read.
    const std::size_t first = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
    if (first == t.size() || t.size() - first > 15)
        return std::nullopt;
    long long n = 0;
    for (std::size_t i = first; i < t.size(); ++i) {
        if (!isDigit(t[i]))
            return std::nullopt;
        n = n * 10 + (t[i] - '0');
    }
    // t is known to be non-empty here, because an empty t returned above.
    return t[0] == '-' ? -n : n;
}

bool hasDigit(const std::string& t)
{
    for (char c : t)
        if (isDigit(c))
            return true;
    return false;
}

}  // namespace

Input Input::parse(const std::uint8_t* data, std::size_t size)
{
    Input input;
    if (size >= 3) {
        // The score is little-endian: bytes 0x39 0x30 give 12345, and 0xFF 0xFF gives -1.
        input.score = static_cast<std::int16_t>(static_cast<std::uint16_t>(data[0] | (data[1] << 8)));
        // Up to 3 links, from the low two bits; bit 2 makes their targets absolute paths. Input
        // shorter than 3 bytes keeps the defaults and lays no file.
        input.links = data[2] & 3;
        input.absoluteLinks = (data[2] & 4) != 0;
        input.file.emplace(reinterpret_cast<const char*>(data) + 3, size - 3);
    }
    return input;
}

namespace {

// score.sys, link1, link2 ... and the record at the end.
std::string linkName(int index)
{
    return index == 0 ? "score.sys" : "link" + std::to_string(index);
}

std::string linkTarget(const Input& input, const std::string& dir, int index)
{
    // Each link points at the next one and the last at the record: with 2 links, score.sys goes to
    // link1, and link1 goes to record.
    const std::string name = index + 1 == input.links ? recordName(input) : linkName(index + 1);
    return input.absoluteLinks ? dir + "/" + name : name;
}

}  // namespace

std::string recordName(const Input& input)
{
    // With no links the record is score.sys itself.
    return input.links == 0 ? "score.sys" : "record";
}

bool lay(const Input& input, const std::string& dir)
{
    // With no file there are no links either; the folder stays empty.
    if (!input.file)
        return true;
    for (int i = 0; i < input.links; ++i)
        if (::symlink(linkTarget(input, dir, i).c_str(), (dir + "/" + linkName(i)).c_str()) != 0)
            return false;
    return writeBytes(dir + "/" + recordName(input), *input.file);
}

std::string whyNotLaidOut(const Input& input, const std::string& dir, const std::optional<std::string>& bytes)
{
    // The record's name: as laid, or the one the game gives a new record.
    const std::string record = input.file ? recordName(input) : "Score.sys";
    std::vector<std::string> expected;
    // Links exist only when a file was laid, matching lay.
    for (int i = 0; input.file && i < input.links; ++i)
        expected.push_back(linkName(i));
    if (bytes)
        expected.push_back(record);
    std::sort(expected.begin(), expected.end());
    if (folderEntries(dir) != expected)
        return "the program directory holds other entries than the links and the record";
    for (int i = 0; input.file && i < input.links; ++i) {
        char target[4096];
        const ssize_t n = ::readlink((dir + "/" + linkName(i)).c_str(), target, sizeof target);
        // readlink does not end the target with a zero byte, so only n bytes are compared.
        if (n < 0 || std::string(target, static_cast<std::size_t>(n)) != linkTarget(input, dir, i))
            return "the link " + linkName(i) + " was changed";
    }
    if (bytes && readBytes(dir + "/" + record) != *bytes)
        return "the record does not hold what it should";
    return "";
}

std::string whyNotTheRecord(const tk::Variant& record, const std::string& bytes)
{
    const Value last = lastValue(bytes);
    // An empty file, or one whose last field is empty, must give an empty record.
    if (last.text.empty())
        return record.isEmpty() ? "" : "no value in the file, yet the record is \"" + record.toText() + "\"";
    if (record.isEmpty())
        return "the file ends in a value, yet the record is empty";
    if (record.isText()) {
        if (record.toText() != last.text)
            return "the record is not the last value as it stands in the file";
        // A cut value stays text even when what is kept looks like a number.
        if (!last.cut && wholeNumber(last.text))
            return "the whole number " + last.text + " was read as text";
        return "";
    }
    if (last.cut)
        return "a value too long to keep whole was read as a number";
    if (!hasDigit(last.text))
        return "a value without digits was read as a number";
    if (!std::isfinite(record.number()))
        return "the record is not a finite number";
    // Only plain whole numbers are checked for an exact value; other numeric text such as "1.5" is
    // only required to be finite.
    if (const std::optional<long long> n = wholeNumber(last.text); n && record.number() != static_cast<double>(*n))
        return "the whole number " + last.text + " was read as " + record.toText();
    return "";
}

void fail(const std::string& why, const Input& input)
{
    std::fprintf(stderr, "\nbroken: %s\n  score %d, %s\n", why.c_str(), input.score,
                 input.file ? ("score.sys of " + std::to_string(input.file->size()) + " bytes").c_str()
                            : "no score.sys");
    // Aborting lets the fuzzer keep the input as a crash.
    std::abort();
}

}  // namespace scorefile
