#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Files as the tests see them: bytes in std::string, names as the file system
// holds them (any bytes but '/' and NUL, UTF-8 or not).

// The whole file; nothing when it cannot be opened (missing, a folder).
std::optional<std::string> readBytes(const std::filesystem::path& file);

// Replaces the file's content; false when it cannot be written.
bool writeBytes(const std::filesystem::path& file, std::string_view bytes);

// The names in a folder, hidden ones too, sorted by their bytes; empty when
// the folder cannot be read.
std::vector<std::string> folderEntries(const std::filesystem::path& folder);
