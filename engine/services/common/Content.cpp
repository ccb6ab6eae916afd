#include "engine/services/common/Content.h"

#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

std::mutex& RootMutex() {
  static std::mutex mutex;
  return mutex;
}

std::filesystem::path& Root() {
  static std::filesystem::path root = [] {
    if (const char* env = std::getenv("TAXISHIFT_CONTENT_DIR"); env != nullptr && *env != '\0') {
      return std::filesystem::path(env);
    }
    return std::filesystem::path(TAXISHIFT_SOURCE_DIR) / "content";
  }();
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
