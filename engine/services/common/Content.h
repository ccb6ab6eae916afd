#pragma once
// Where the application's data files are. The application picks the folder once at start-up
// (SetContentRoot), usually with FindContentRoot over the places it may be installed in; until
// then it is the content folder of the source tree the engine was built from.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

void SetContentRoot(const std::filesystem::path& root);
std::filesystem::path ContentRoot();
// ContentRoot() / relative.
std::filesystem::path ContentPath(std::string_view relative);

// The content folder of the source tree this was built from.
std::filesystem::path SourceContentRoot();
// The directory of the running executable: the system's own record of it (/proc/self/exe),
// else what `argv0` (the program's argv[0]) names, directly or through PATH; empty when neither
// says.
std::filesystem::path ExecutableDirectory(std::string_view argv0 = {});
// The first of `candidates` that holds the file `marker` (one every content folder has);
// nothing when none does. Unreadable or looping paths count as not holding it.
std::optional<std::filesystem::path> FindContentRoot(const std::vector<std::filesystem::path>& candidates,
                                                     std::string_view marker);

}  // namespace engine
