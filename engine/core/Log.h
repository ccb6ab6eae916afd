#pragma once
// Plain diagnostic lines: "[time] LEVEL message" to stderr and, when set, to a log file.
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine::log {

enum class Level { Info, Warn, Error };

// Sends every following line to this file as well (appended). Fails, naming the file and the
// reason, when it cannot be opened; lines then keep going where they went before.
Status OpenFile(const std::string& path);
void CloseFile();

// Keeps lines out of stderr (tests use it to keep their output readable); the file still
// receives them.
void SetQuiet(bool quiet);

void Write(Level level, std::string_view message);

// Lines seen since the last call, for tests that assert on diagnostics.
std::string TakeCaptured();
void SetCapture(bool capture);

template <class... Args>
std::string Concat(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

template <class... Args>
void Info(const Args&... args) {
  Write(Level::Info, Concat(args...));
}
template <class... Args>
void Warn(const Args&... args) {
  Write(Level::Warn, Concat(args...));
}
template <class... Args>
void Error(const Args&... args) {
  Write(Level::Error, Concat(args...));
}

}  // namespace engine::log
