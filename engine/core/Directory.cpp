/*
 * Makes a directory and words the failure; the side checks use their own error code so that the
 * first reason survives.
 */
#include "engine/core/Directory.h"

#include <system_error>

namespace engine {

Status CreatePrivateDirectory(const std::filesystem::path& dir) {
  std::error_code error;
  std::error_code probe;
  if (std::filesystem::create_directories(dir, error)) {
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, probe);
  }
  if (!error) return Ok();
  // is_symlink looks at the link itself, exists follows it.
  if (std::filesystem::is_symlink(dir, probe) && !std::filesystem::exists(dir, probe)) {
    return Fail("it is a link to " + std::filesystem::read_symlink(dir, probe).string() + ", which does not exist");
  }
  return Fail(error.message());
}

}  // namespace engine
