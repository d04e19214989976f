/*
 * Reads and writes whole files as bytes and lists a folder. Failures come back as nullopt, false
 * or an empty list rather than as exceptions.
 */
#include "support/Files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

std::optional<std::string> readBytes(const std::filesystem::path& file)
{
    // A folder opens as a stream on Linux and then fails on the first read.
    std::error_code error;
    // The error_code overload gives false instead of throwing when the check itself fails; the
    // open below then decides.
    if (std::filesystem::is_directory(file, error))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only a read error counts, because reaching end of file is expected here.
    if (in.bad())
        return std::nullopt;
    return bytes;
}

bool writeBytes(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // close() flushes the stream, so good() after it also reflects a failed open, write or flush.
    return out.good();
}

std::vector<std::string> folderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // Iteration stops at the first error, so a folder that fails partway gives the names gathered
    // so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
