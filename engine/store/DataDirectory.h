#pragma once
// The directory a game keeps its files in (store, logs, caches). It is made private (mode 0700)
// when this process creates it, and one process at a time uses it: DataDirLock holds an
// advisory lock on DIR/.lock for the whole run.
#include <filesystem>

#include "engine/core/Result.h"

namespace engine {

// Creates the directory when missing (mode 0700; an existing one keeps the mode its owner gave
// it) and checks that it can be written.
Status PrepareDataDirectory(const std::filesystem::path& dir);

class DataDirLock {
 public:
  // Locks DIR/.lock for as long as the returned object lives; the operating system lets go of
  // it when the process ends, however it ends. Fails, with a line naming the directory, when
  // another process holds it. When the directory cannot be written no lock is taken (Held() is
  // false): nothing can be stored there to fight over, and the store says why.
  static Result<DataDirLock> Take(const std::filesystem::path& dir);

  DataDirLock(DataDirLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  DataDirLock& operator=(DataDirLock&& other) noexcept;
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;
  ~DataDirLock();

  bool Held() const { return fd_ >= 0; }

 private:
  explicit DataDirLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace engine
