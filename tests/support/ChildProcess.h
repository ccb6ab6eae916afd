#pragma once
// Running another program from a test (the game's executable, or the test program itself
// under a virtual X server), and whether one is installed.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

inline bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = dirs.find(':', start);
    const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

// Runs a program with this one's environment plus `extra` ("NAME=value"); its exit status, or
// -1 when it could not run or did not exit.
inline int RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& extra = {}) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // The GL driver is unloaded when the window closes; a leak checker then takes what the
  // driver's globals held for leaks. The child's own code is leak-checked headless elsewhere.
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0) environment.emplace_back(*e);
  }
  const char* asan = std::getenv("ASAN_OPTIONS");
  environment.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0");
  // Test machines have no sound card; these tests are about the picture.
  if (std::getenv("SDL_AUDIODRIVER") == nullptr) environment.emplace_back("SDL_AUDIODRIVER=dummy");
  environment.insert(environment.end(), extra.begin(), extra.end());
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The test program itself run again under a virtual X server, for the one test `filter`
// names, with `insideVariable` set so the test knows it is inside; its exit status (0: passed).
inline int RunSelfUnderXvfb(const std::string& filter, const std::string& insideVariable) {
  char self[4096] = {};
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return -1;
  return RunProgram({"timeout", "120", "xvfb-run", "-a", "-s", "-screen 0 800x600x24", std::string(self, length),
                     "--gtest_filter=" + filter},
                    {insideVariable + "=1"});
}

}  // namespace testsupport
