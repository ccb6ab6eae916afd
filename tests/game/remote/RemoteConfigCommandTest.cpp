/*
 * Runs the remote-config command inside the test process, with string streams in place of its
 * output and error streams. Each test checks the returned status, the JSON printed to one stream
 * and the messages on the other. A fetch that fails still returns 0 and prints the values in
 * force; only an unusable URL returns 2.
 */
#include "game/remote/RemoteConfigCommand.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/game/remote/Endpoint.h"
#include "tests/game/remote/ServicesWorld.h"

namespace {

class RemoteConfigCommandTest : public testing_support::ServicesWorld {
 protected:
  // Emptying both streams lets a test run the command twice and read only the latest output. The
  // data folder stays the same between those runs.
  int Run(RemoteConfigCommandOptions options) {
    options.dataDir = dataDir / "data";
    out.str("");
    err.str("");
    return RunRemoteConfigCommand(options, out, err);
  }
  nlohmann::json Printed() const { return nlohmann::json::parse(out.str()); }

  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(RemoteConfigCommandTest, PrintsAllEighteenKeysWithTheFetchedValues) {
  // "extra" is not among the default keys and is left out of the output. The number 800 and the
  // boolean false are printed as text.
  testing_support::Endpoint endpoint(200, R"({"rewardCash": 800, "showInterstitial": false, "extra": "x"})");
  EXPECT_EQ(Run({.remoteConfigUrl = endpoint.url}), 0);
  const nlohmann::json printed = Printed();
  ASSERT_EQ(printed.size(), 18u);
  EXPECT_EQ(printed.begin().key(), "bannerGoogle");  // table order
  EXPECT_EQ(printed["rewardCash"], "800");
  EXPECT_EQ(printed["showInterstitial"], "false");
  EXPECT_EQ(printed["splashinterstitialdelay"], "3");
  EXPECT_FALSE(printed.contains("extra"));
  EXPECT_EQ(err.str().find("taxishift remote-config:"), std::string::npos) << err.str();
  EXPECT_TRUE(std::filesystem::exists(dataDir / "data" / "remote_config.json"));
}

TEST_F(RemoteConfigCommandTest, AFailedFetchPrintsTheValuesInForceAndTheReason) {
  testing_support::Endpoint endpoint(500, "{}");
  EXPECT_EQ(Run({.remoteConfigUrl = endpoint.url}), 0);
  EXPECT_EQ(Printed()["rewardCash"], "500");
  EXPECT_NE(err.str().find("fetch failed: HTTP 500"), std::string::npos) << err.str();

  EXPECT_EQ(Run({.remoteConfigUrl = endpoint.url, .offline = true}), 0);
  EXPECT_EQ(Printed()["bannerGoogle"], "true");
  EXPECT_NE(err.str().find("no network connection (--offline)"), std::string::npos) << err.str();
  // Still the one request of the first run: the offline run sent none.
  EXPECT_EQ(endpoint.Requests(), 1);
}

TEST_F(RemoteConfigCommandTest, AStalledEndpointIsGivenUpAfterTheTimeout) {
  engine::testing::LoopbackServer server;
  // The endpoint accepts the request but gives no answer, so only the 0.5 s limit ends the wait.
  server.Stall("/config");
  const std::string url = server.Start() + "/config";
  EXPECT_EQ(Run({.remoteConfigUrl = url, .timeoutSeconds = 0.5}), 0);
  EXPECT_EQ(Printed()["rewardCash"], "500");
  EXPECT_NE(err.str().find("did not end within"), std::string::npos) << err.str();
}

TEST_F(RemoteConfigCommandTest, ABadUrlIsRefusedWithStatus2) {
  EXPECT_EQ(Run({.remoteConfigUrl = "ftp://example.com/config"}), 2);
  // Nothing is printed, not even the defaults, when the URL is refused.
  EXPECT_TRUE(out.str().empty());
  EXPECT_NE(err.str().find("--remote-config-url"), std::string::npos) << err.str();
}

}  // namespace
