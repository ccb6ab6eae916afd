/*
 * Reads C++ source as plain text and finds deferred calls whose method name, given as a string,
 * has no entry in the method table of the calling class. One function walks a directory and feeds
 * each relevant file to the scanner, which adds tables and calls to a shared result. The verdict
 * is drawn from that result only after all files are in, because a table and the calls that need
 * it may be in different files.
 */
#include "tests/game/core/DeferredCalls.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace testing_support {
namespace {

int LineAt(std::string_view text, std::size_t offset) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// For each line (from 1), the class whose code it is in: the latest `class X` / `struct X`
// opened at the start of a line, or the latest member function defined at the start of a line
// (`void X::Name(`). Good enough for the one-class-per-file layout of game/.
std::vector<std::string> ClassPerLine(std::string_view source) {
  // The rest of the line may hold no semicolon, which keeps forward declarations such as "class
  // Door;" from changing the current class.
  static const std::regex classHead(R"re(^(?:class|struct)\s+(\w+)[^;]*$)re");
  static const std::regex memberDefinition(R"re(^[A-Za-z_][^(;]*?\b(\w+)::~?\w+\()re");
  // The empty entry at index 0 lets line n be looked up as classes[n].
  std::vector<std::string> classes{""};
  std::string current;
  std::istringstream lines{std::string(source)};
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (std::regex_search(line, match, classHead) || std::regex_search(line, match, memberDefinition)) {
      // The class stays current until another heading or definition replaces it; closing braces
      // are not followed.
      current = match[1];
    }
    classes.push_back(current);
  }
  return classes;
}

}  // namespace

void ScanDeferredCalls(std::string_view source, const std::string& file, DeferredCallScan& scan) {
  const std::string text(source);
  const std::vector<std::string> classes = ClassPerLine(source);

  static const std::regex table(R"re(MethodTable::Of<(\w+)>\(\s*\{([^;]*?)\}\s*\))re");
  static const std::regex entry(R"re(\{\s*"(\w*)"\s*,\s*&(\w+)::(\w+)\s*\})re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), table); it != std::sregex_iterator(); ++it) {
    const std::string owner = (*it)[1];
    // Looking the owner up creates its set even if the table turns out empty, so such a class
    // later counts as having a table.
    std::set<std::string>& names = scan.tables[owner];
    const std::string body = (*it)[2];
    // Entry positions are relative to the table's body, so its offset is added to get the line in
    // the file.
    const std::size_t bodyOffset = static_cast<std::size_t>(it->position(2));
    for (auto e = std::sregex_iterator(body.begin(), body.end(), entry); e != std::sregex_iterator(); ++e) {
      const std::string name = (*e)[1], cls = (*e)[2], member = (*e)[3];
      names.insert(name);
      // A name must match its own member in the owning class: in a table of Door, {"Open",
      // &Door::Close} is reported. The name still goes into the set, so calls to it are not
      // reported a second time.
      if (name != member || cls != owner) {
        scan.mismatchedEntries.push_back(file + ":" + std::to_string(LineAt(source, bodyOffset + e->position())) +
                                         ": \"" + name + "\" calls &" + cls + "::" + member);
      }
    }
  }

  // Only calls whose first argument is a string literal match. The optional first group catches a
  // dot or arrow before the name, which marks a call through an object.
  static const std::regex call(R"re((\.|->)?\b(Invoke|InvokeRepeating|CancelInvoke|IsInvoking)\(\s*"([^"]*)")re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
    const int line = LineAt(source, static_cast<std::size_t>(it->position(2)));
    const std::size_t index = static_cast<std::size_t>(line);
    scan.calls.push_back({index < classes.size() ? classes[index] : std::string(), (*it)[3],
                          file + ":" + std::to_string(line), (*it)[1].matched});
  }
}

DeferredCallScan ScanDeferredCallsUnder(const std::filesystem::path& root) {
  std::vector<std::filesystem::path> files;
  for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
    const std::string ext = item.path().extension().string();
    if (item.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(item.path());
  }
  // Directory iteration has no fixed order; sorting makes the findings come out in the same order
  // each time.
  std::sort(files.begin(), files.end());
  DeferredCallScan scan;
  for (const std::filesystem::path& path : files) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    // Most files hold neither; the patterns are costly on long texts.
    if (source.find("Invok") == std::string::npos && source.find("MethodTable::Of") == std::string::npos) continue;
    // The relative path with forward slashes keeps the reported places the same on each platform.
    ScanDeferredCalls(source, path.lexically_relative(root).generic_string(), scan);
  }
  return scan;
}

std::vector<std::string> DeferredCallScan::Faults() const {
  std::vector<std::string> faults = mismatchedEntries;
  for (const DeferredCall& c : calls) {
    const std::string head = c.where + ": \"" + c.method + "\"";
    // The text does not reveal the receiver's class, so the call is reported as it is and no table
    // is consulted.
    if (c.onOther) {
      faults.push_back(head + " is called on another object, whose class the check cannot tell");
      continue;
    }
    const auto found = tables.find(c.className);
    // Two different findings: the class has no table at all, or it has one that lacks this name.
    if (found == tables.end()) {
      faults.push_back(head + ": " + (c.className.empty() ? std::string("no class") : c.className) +
                       " has no method table");
    } else if (found->second.count(c.method) == 0) {
      faults.push_back(head + " is not in " + c.className + "'s method table");
    }
  }
  return faults;
}

}  // namespace testing_support
