#pragma once
// Finds the deferred calls by name in source code (Invoke, InvokeRepeating, CancelInvoke and
// IsInvoking with a literal method name) and the method tables they are looked up in
// (MethodTable::Of<T>({{"Name", &T::Name}, ...})), so that a test can check every name against
// its class's table instead of leaving a misspelt name to a log line at run time.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct DeferredCall {
  std::string className;  // the class whose member function makes the call; empty when unknown
  std::string method;     // the name passed
  std::string where;      // "file:line"
  bool onOther = false;   // called through `.` or `->`, on a component of another class
};

struct DeferredCallScan {
  std::vector<DeferredCall> calls;
  // Each class's table: the names it can be called by.
  std::map<std::string, std::set<std::string>> tables;
  // Table entries whose name is not the member function they call ("file:line: ...").
  std::vector<std::string> mismatchedEntries;

  // The faults found, one "file:line: ..." line each; empty when every call names a method of
  // its class's table.
  std::vector<std::string> Faults() const;
};

// Adds what `source` (named `file` in the results) holds to `scan`.
void ScanDeferredCalls(std::string_view source, const std::string& file, DeferredCallScan& scan);

// Every *.cpp and *.h file under `root`, paths given relative to `root`.
DeferredCallScan ScanDeferredCallsUnder(const std::filesystem::path& root);

}  // namespace testing_support
