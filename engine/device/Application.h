#pragma once
// What the game asks of the platform besides the network: its identifier, quitting, opening a
// store page, and keeping the screen awake.
#include <functional>
#include <string>

namespace engine {

class Application {
 public:
  static constexpr const char* kIdentifier = "com.velmora.taxishift";
  static std::string Identifier() { return kIdentifier; }

  // Ends the main loop after the current frame (the store is already committed).
  static void Quit();

  // Opens an https: link in the desktop's browser (the store page stands for the store
  // application). Any other scheme, or a link with spaces or control characters, is refused
  // with a log line. The opener is started with an argument vector, never through a shell.
  // Headless runs only log the link. Returns whether an opener was started (or logged).
  static bool OpenUrl(const std::string& url);
  static bool IsOpenableUrl(const std::string& url);

  static void SetHeadless(bool headless);
  static bool Headless();

  // The screen's never-sleep setting; the window backend installs the handler that applies it.
  static void SetNeverSleep(bool neverSleep);
  static bool NeverSleep();
  static void SetNeverSleepHandler(std::function<void(bool)> handler);
};

}  // namespace engine
