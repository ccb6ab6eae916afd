#pragma once
// Small files replaced as a whole: the new content goes to a temporary file next to the
// target, is flushed to disk and renamed over it, so a reader (or a crash) sees either the old
// file or the new one, never a part.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// False, with the reason in `error`, when the file could not be written; the old file is then
// left as it was.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content, std::string* error,
                         std::filesystem::perms mode = std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::owner_write);

// The whole file; false with the reason when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& content, std::string* error);

}  // namespace engine
