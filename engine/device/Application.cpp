/*
 * Serves the game's requests to the platform from process-wide static state. Opening a link and
 * starting another copy share one spawn helper, and the headless flag turns both into log lines
 * before anything is started. The identity has to be set before the data directory is asked for,
 * since the folder name comes from it.
 */
#include "engine/device/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"

extern char** environ;

namespace engine {
namespace {

std::atomic<bool> headless{false};
std::atomic<bool> neverSleep{false};
// Held while the handler runs, so a handler must not call SetNeverSleep or SetNeverSleepHandler,
// which would wait on it; NeverSleep takes no lock.
std::mutex handlerMutex;
std::function<void(bool)> neverSleepHandler;

ApplicationInfo& InfoSlot() {
  static ApplicationInfo info;
  return info;
}

// Starts `argv` (looked up on the path when `search`) and reaps it when it ends, without
// holding up the game; the error number when it cannot start, else 0.
int SpawnAndReap(char* const argv[], bool search) {
  pid_t pid = 0;
  const int error = search ? posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ)
                           : posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ);
  if (error != 0) return error;
  // waitpid blocks until the child ends, hence a thread of its own; without it an ended child
  // would stay a zombie while the game runs.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return 0;
}

}  // namespace

void Application::SetInfo(ApplicationInfo info) { InfoSlot() = std::move(info); }

const ApplicationInfo& Application::Info() { return InfoSlot(); }

std::filesystem::path Application::DefaultDataDir() {
  const std::string name = Info().dataDirName.empty() ? std::string("app") : Info().dataDirName;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return std::filesystem::path(xdg) / name;
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / name;
  }
  // With an error code, a failing look-up falls back to "." instead of throwing.
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  return (error ? std::filesystem::path(".") : here) / (name + "-data");
}

void Application::Quit() {
  if (World* world = World::CurrentOrNull()) world->Quit();
}

bool Application::IsOpenableUrl(const std::string& url) {
  if (url.rfind("https://", 0) != 0 || url.size() <= 8) return false;
  // Unsigned, so that UTF-8 bytes from 0x80 up pass; as negative values they would count as
  // control characters.
  for (const unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

bool Application::OpenUrl(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    log::Warn("not opening '", url, "': only https: links without spaces are opened");
    return false;
  }
  if (headless) {
    log::Info("would open ", url);
    return true;
  }
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  if (const int error = SpawnAndReap(argv, true); error != 0) {
    log::Warn("cannot start xdg-open for ", url, ": ", std::strerror(error));
    return false;
  }
  log::Info("opened ", url);
  return true;
}

bool Application::StartCopy(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) line += " " + argument;
  if (headless) {
    log::Info("would start another copy of the program with", line);
    return true;
  }
  // Until the exec, this link in the child still names the running executable, whatever the
  // working directory.
  std::string program = "/proc/self/exe";
  std::vector<char*> argv = {program.data()};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  if (const int error = SpawnAndReap(argv.data(), false); error != 0) {
    log::Warn("cannot start another copy of the program: ", std::strerror(error));
    return false;
  }
  log::Info("started another copy of the program with", line);
  return true;
}

void Application::SetHeadless(bool value) { headless = value; }
bool Application::Headless() { return headless; }

void Application::SetNeverSleep(bool value) {
  // Stored before locking, so a handler installed meanwhile either reads the new value or is
  // called below.
  neverSleep = value;
  std::lock_guard lock(handlerMutex);
  if (neverSleepHandler) neverSleepHandler(value);
}

bool Application::NeverSleep() { return neverSleep; }

void Application::SetNeverSleepHandler(std::function<void(bool)> handler) {
  std::lock_guard lock(handlerMutex);
  neverSleepHandler = std::move(handler);
  // A handler installed late learns the current setting at once; an empty one only removes the
  // old.
  if (neverSleepHandler) neverSleepHandler(neverSleep);
}

}  // namespace engine
