/*
 * Puts a file's bytes in place through a synced temporary that is renamed last, wording errno into
 * the failure, and reads a file back into one string.
 */
#include "engine/services/common/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

Status WriteFileAtomically(const std::filesystem::path& path, std::string_view content, std::filesystem::perms mode) {
  auto fail = [](const std::string& what) { return Fail(what + ": " + std::strerror(errno)); };
  std::filesystem::path temp = path;
  // The process id keeps two processes that write the same target apart: in process 4321, a.json
  // goes through a.json.tmp4321.
  temp += ".tmp" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) return fail("cannot create " + temp.string());
  const char* data = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      // The cleanup calls below can change errno, and `fail` reads it only afterwards.
      const int saved = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      errno = saved;
      return fail("cannot write " + temp.string());
    }
    // A write may take fewer bytes than asked: after 4 of 10, the next round sends the remaining
    // 6.
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    return fail("cannot write " + temp.string());
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    return fail("cannot replace " + path.string());
  }
  return Ok();
}

Result<std::string> ReadWholeFile(const std::filesystem::path& path) {
  // A directory opens as a stream on Linux and only fails on the first read, without a reason.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return Fail("cannot read " + path.string() + ": it is a directory");
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail("cannot open " + path.string() + ": " + std::strerror(errno));
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // Checks `in`, not `buffer`: inserting an empty file sets the fail bit on `buffer`, yet an empty
  // file is a valid, empty result.
  if (in.bad()) return Fail("cannot read " + path.string());
  return buffer.str();
}

}  // namespace engine
