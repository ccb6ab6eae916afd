// Deferred calls name their method as a string; every name the game's code passes must be in
// the method table of the class that makes the call, or the call would only be logged and
// dropped at run time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/core/DeferredCalls.h"

namespace {

using testing_support::DeferredCallScan;
using testing_support::ScanDeferredCalls;

std::string FaultLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

TEST(DeferredCallsTest, EveryNameTheGamesSourcesPassIsInItsClasssTable) {
  const DeferredCallScan scan =
      testing_support::ScanDeferredCallsUnder(std::filesystem::path(TAXISHIFT_SOURCE_DIR) / "game");
  ASSERT_FALSE(scan.calls.empty()) << "the scan found no deferred call in game/";
  const std::vector<std::string> faults = scan.Faults();
  EXPECT_TRUE(faults.empty()) << "deferred calls that would be dropped:" << FaultLines(faults);
}

// The scan itself, on a small class written as the game's are: what it reports, and what it
// must leave alone.
TEST(DeferredCallsTest, AMisspeltNameOrEntryIsReportedWithItsLine) {
  const char* header = R"(class CarManager : public engine::Component {
 protected:
  void OnEnable() override { Invoke("CameraHandles", 1.0f); }
};
struct Unrelated;
)";
  const char* source = R"(#include "CarManager.h"

const engine::MethodTable& CarManager::Methods() const {
  static const engine::MethodTable table = engine::MethodTable::Of<CarManager>({
      {"ResetCarPosition", &CarManager::ResetCarPosition},
      {"CameraHandles", &CarManager::CameraHandles},
      {"FailDelay", &CarManager::FailDlay},
  });
  return table;
}

void CarManager::Crash() {
  Invoke("ResetCarPosition", 1.5f);
  Invoke("CameraHandls", 1.75f);
  InvokeRepeating(
      "FailDelay", 1.0f, 2.0f);
  if (IsInvoking("ResetCarPositon")) CancelInvoke("ResetCarPosition");
  other->Invoke("ResetCarPosition", 1.0f);
  Invoke(name, 1.0f);
}

void Timer::Start() { Invoke("Tick", 1.0f); }
)";
  DeferredCallScan scan;
  ScanDeferredCalls(header, "CarManager.h", scan);
  ScanDeferredCalls(source, "CarManager.cpp", scan);
  EXPECT_EQ(scan.calls.size(), 8u);
  EXPECT_EQ(scan.Faults(), (std::vector<std::string>{
                               "CarManager.cpp:7: \"FailDelay\" calls &CarManager::FailDlay",
                               "CarManager.cpp:14: \"CameraHandls\" is not in CarManager's method table",
                               "CarManager.cpp:17: \"ResetCarPositon\" is not in CarManager's method table",
                               "CarManager.cpp:18: \"ResetCarPosition\" is called on another object, whose class "
                               "the check cannot tell",
                               "CarManager.cpp:22: \"Tick\": Timer has no method table",
                           }));
}

}  // namespace
