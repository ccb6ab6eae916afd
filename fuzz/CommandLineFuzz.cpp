// The command line of taxishift: the input's NUL bytes separate the arguments.
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "fuzz/FuzzSupport.h"

// Turns each input into an argument vector, hands it to the option parser and checks the outcome:
// a rejection must carry a one-line message, and accepted options must be in range. Detaching the
// stream buffer beforehand makes writes to std::cout fail quietly.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::cout.rdbuf(nullptr);  // --help and --version print; nobody reads it here
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::Text(data, size);
  std::vector<std::string> arguments{"taxishift"};
  // "a", NUL, "b" gives "a", then start = 2 gives "b", and start = 4 passes the size of 3. A
  // trailing NUL adds an empty last argument.
  for (std::size_t start = 0; start <= text.size() && !text.empty();) {
    const std::size_t end = std::min(text.find('\0', start), text.size());
    arguments.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const engine::Result<std::optional<app::Options>> options =
      app::ParseOptions(static_cast<int>(arguments.size()), argv.data());
  if (!options) {
    fuzz::CheckMessage(options.Error());
    return 0;
  }
  // An empty optional is a success without options, so there is nothing to check.
  if (const std::optional<app::Options>& parsed = *options) {
    fuzz::Check(!parsed->dataDir.empty(), "no data directory");
    if (parsed->level) fuzz::Check(*parsed->level >= 1 && *parsed->level <= 15, "a level outside 1 to 15");
    if (parsed->car) fuzz::Check(*parsed->car >= 0 && parsed->level.has_value(), "a car without a level");
  }
  return 0;
}
