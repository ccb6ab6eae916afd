#include "engine/services/common/Content.h"

#include <mutex>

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

}  // namespace engine
