#pragma once
// `taxishift remote-config`: runs the remote configuration start-up as the game does, waits
// for the fetch to end, and prints one JSON object with every remote key and the text the game
// would read for it. A failed fetch still prints the values in force (exit status 0); the
// reason goes to the error stream.
#include <filesystem>
#include <iosfwd>
#include <string>

struct RemoteConfigCommandOptions {
  std::string remoteConfigUrl;    // empty: no endpoint
  std::filesystem::path dataDir;  // empty: nothing is kept between runs
  bool offline = false;
  double timeoutSeconds = 20.0;  // longest wait for the fetch, in wall-clock seconds
};

// Returns the exit status: 0, or 2 for an unusable option (with a line on `err`).
int RunRemoteConfigCommand(const RemoteConfigCommandOptions& options, std::ostream& out, std::ostream& err);
