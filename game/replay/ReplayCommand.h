#pragma once
// `taxishift replay verify FILE`, and `--replay FILE --headless`: the recording re-simulated
// headless, with a report of whether it ends where it ended (position, time, fuel, status,
// cash paid). The exit status: 0 when it does, 1 when it does not, 2 when the file is refused
// (another version or content, damaged, cut short).
#include <filesystem>
#include <iosfwd>

namespace game {

int RunReplayVerify(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace game
