#pragma once
// Where the application's data files are: the content folder of the source tree (set by the
// build), unless SetContentRoot points elsewhere.
#include <filesystem>
#include <string_view>

namespace engine {

void SetContentRoot(const std::filesystem::path& root);
std::filesystem::path ContentRoot();
// ContentRoot() / relative.
std::filesystem::path ContentPath(std::string_view relative);

}  // namespace engine
