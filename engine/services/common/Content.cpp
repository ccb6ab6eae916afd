/*
 * Keeps one process-wide content folder behind a mutex and offers the searches that help choose
 * it. The folder starts as the build-time path, so lookups work before SetContentRoot is called.
 * The searches leave that state alone, so a caller has to pass the result to SetContentRoot
 * itself.
 */
#include "engine/services/common/Content.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

namespace engine {
namespace {

std::mutex& RootMutex() {
  static std::mutex mutex;
  return mutex;
}

// Built on first use, so static initializers elsewhere can call in too; callers hold RootMutex
// while they use the reference.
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

// An absolute `relative` replaces the root, as path's operator/ does.
std::filesystem::path ContentPath(std::string_view relative) { return ContentRoot() / relative; }

std::filesystem::path SourceContentRoot() { return CONTENT_SOURCE_DIR; }

std::filesystem::path ExecutableDirectory(std::string_view argv0) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && !self.empty()) return self.parent_path();
  // Without /proc (a chroot, a container): what the program was started as.
  if (argv0.empty()) return {};
  const std::filesystem::path named(argv0);
  // A name with a slash is resolved against the current directory, so a change of directory since
  // start-up would alter the answer.
  if (argv0.find('/') != std::string_view::npos) {
    const std::filesystem::path absolute = std::filesystem::absolute(named, error);
    return error ? std::filesystem::path() : absolute.lexically_normal().parent_path();
  }
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "";
  while (!dirs.empty()) {
    // For "/a:/b" the first round tries /a and keeps "/b"; the second finds no colon, tries /b and
    // empties `dirs`, which ends the loop.
    const std::size_t colon = dirs.find(':');
    const std::filesystem::path dir(dirs.substr(0, colon));
    dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    if (!dir.empty() && std::filesystem::is_regular_file(dir / named, error)) return dir;
  }
  return {};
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
