#pragma once
// Small files replaced as a whole: the new content goes to a temporary file next to the
// target, is flushed to disk and renamed over it, so a reader (or a crash) sees either the old
// file or the new one, never a part.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// Fails, with the reason, when the file could not be written; the old file is then left as it
// was.
Status WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                           std::filesystem::perms mode = std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_write);

// The whole file; a failure with the reason when it cannot be read.
Result<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace engine
