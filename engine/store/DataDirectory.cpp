/*
 * Prepares the data directory and keeps a second copy of the game out of it with an exclusive
 * flock on a ".lock" file. Take fails only when the lock is already held; other problems yield an
 * object with descriptor -1, which holds nothing. The open descriptor is the lock, so it stays
 * held until fd_ is closed.
 */
#include "engine/store/DataDirectory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Directory.h"
#include "engine/core/Log.h"

namespace engine {

Status PrepareDataDirectory(const std::filesystem::path& dir) {
  if (Status made = CreatePrivateDirectory(dir); !made) {
    return Fail("data directory " + dir.string() + " cannot be written (" + made.Error() + ")");
  }
  // Creating a file in a directory needs both write and search permission.
  if (::access(dir.c_str(), W_OK | X_OK) != 0) {
    return Fail("data directory " + dir.string() + " cannot be written (" + std::strerror(errno) + ")");
  }
  return Ok();
}

Result<DataDirLock> DataDirLock::Take(const std::filesystem::path& dir) {
  if (!PrepareDataDirectory(dir)) return DataDirLock(-1);
  const std::filesystem::path file = dir / ".lock";
  // Close-on-exec, so that a program the game starts (a browser) does not keep holding it.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    log::Warn("cannot lock ", file.string(), " (", std::strerror(errno), "); a second copy would not be noticed");
    return DataDirLock(-1);
  }
  // LOCK_NB makes a held lock fail at once instead of waiting.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved because close may change errno.
    const int cause = errno;
    ::close(fd);
    if (cause == EWOULDBLOCK) return Fail("another copy of the game is using " + dir.string() + "; close it first");
    log::Warn("cannot lock ", file.string(), " (", std::strerror(cause), "); a second copy would not be noticed");
    return DataDirLock(-1);
  }
  return DataDirLock(fd);
}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
  // Self-assignment would otherwise close the descriptor being kept.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace engine
