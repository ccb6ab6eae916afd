#include "engine/services/common/Content.h"

#include <mutex>
#include <system_error>

namespace engine {
namespace {

std::mutex& RootMutex() {
  static std::mutex mutex;
  return mutex;
}

std::filesystem::path& Root() {
  static std::filesystem::path root = CONTENT_SOURCE_DIR;
  return root;
}

}  // namespace

void SetContentRoot(const std::filesystem::path& root) {
  std::lock_guard lock(RootMutex());
  Root() = root;
}

std::filesystem::path ContentRoot() {
  std::lock_guard lock(RootMutex());
  return Root();
}

std::filesystem::path ContentPath(std::string_view relative) { return ContentRoot() / relative; }

std::filesystem::path SourceContentRoot() { return CONTENT_SOURCE_DIR; }

std::filesystem::path ExecutableDirectory() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || self.empty()) return {};
  return self.parent_path();
}

std::optional<std::filesystem::path> FindContentRoot(const std::vector<std::filesystem::path>& candidates,
                                                     std::string_view marker) {
  for (const std::filesystem::path& candidate : candidates) {
    if (candidate.empty()) continue;
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate / marker, error)) {
      const std::filesystem::path clean = std::filesystem::weakly_canonical(candidate, error);
      return error ? candidate.lexically_normal() : clean;
    }
  }
  return std::nullopt;
}

}  // namespace engine
