#pragma once
// What the game asks of the platform besides the network: its identity, quitting, opening a
// store page, and keeping the screen awake.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Who the application is. The engine names no application of its own: the game fills this in
// once at start (Application::SetInfo), before windows, data directories or requests use it.
struct ApplicationInfo {
  std::string identifier;   // reverse domain name, "org.example.game"
  std::string title;        // what people see: the window's title
  std::string dataDirName;  // the application's folder under the user's data directory
};

class Application {
 public:
  static void SetInfo(ApplicationInfo info);
  static const ApplicationInfo& Info();
  static std::string Identifier() { return Info().identifier; }

  // $XDG_DATA_HOME/<dataDirName> when XDG_DATA_HOME is an absolute path, else
  // ~/.local/share/<dataDirName>, else <dataDirName>-data in the working directory ("app" while
  // no name is set).
  static std::filesystem::path DefaultDataDir();

  // Ends the main loop after the current frame (the store is already committed).
  static void Quit();

  // Opens an https: link in the desktop's browser (the store page stands for the store
  // application). Any other scheme, or a link with spaces or control characters, is refused
  // with a log line. The opener is started with an argument vector, never through a shell.
  // Headless runs only log the link. Returns whether an opener was started (or logged).
  static bool OpenUrl(const std::string& url);
  // Starts another copy of this program with `arguments` (an argument vector, no shell), which
  // runs beside this one and is reaped when it ends. Headless runs only log it. Returns whether
  // it was started (or logged).
  static bool StartCopy(const std::vector<std::string>& arguments);
  static bool IsOpenableUrl(const std::string& url);

  static void SetHeadless(bool headless);
  static bool Headless();

  // The screen's never-sleep setting; the window backend installs the handler that applies it.
  static void SetNeverSleep(bool neverSleep);
  static bool NeverSleep();
  static void SetNeverSleepHandler(std::function<void(bool)> handler);
};

}  // namespace engine
