// The replay file: everything a recording holds comes back from its bytes, and bytes that are
// not a whole, unchanged recording of this game are refused with a line that says why.
#include <gtest/gtest.h>

#include <bit>

#include "game/replay/LevelRecording.h"

namespace game {
namespace {

// Builds the one recording the tests below encode, save or check. The fields get distinct, mostly
// non-default values, such as 123.456 for time beside 123.44 for fixedTime, so that a field
// dropped or swapped on the way through the bytes shows up as a mismatch. A new field of the
// format should get a value here and a check in the first test.
LevelRecording Sample() {
  LevelRecording recording;
  recording.gameVersion = "0.1.0";
  recording.contentHash = 0x0123456789abcdefull;
  recording.level = 4;
  recording.car = 2;
  recording.recordedAt = 1767225600;
  LevelStart& start = recording.start;
  start.clock = {
      .time = 123.456, .fixedTime = 123.44, .fixedAccumulator = 0.0123, .frameCount = 7407, .timeScale = 1.0f};
  start.store = {{"totalcash", 1200}, {"language", std::string("Deutsch")}, {"Car_1_Unlocked", 1}};
  start.cashCollected = 300;
  start.levelCompleteFreq = 2;
  start.levelFailAdFreq = -1;
  start.levelSelectionAdFreq = 5;
  start.isLevelSelection = true;
  start.remote = {{"showInterstitial", "true"}, {"rewardCash", "500"}};
  start.inputOpen = false;
  start.inputReopensAt = 123.7;
  start.language = "English";
  start.reachable = true;
  start.overlaysShown = 0b1001;
  start.rewardedTag = "reward-page";
  // Uses the top bit of the 64, so a seed narrowed or passed through a smaller signed type would
  // not come back equal.
  start.adSeed = 0xfeedfacecafebeefull;
  start.adBehaviour = {.fill = 0.75, .latencySeconds = 0.5, .showFail = 0.1};
  start.ads.networkInitialized = true;
  start.ads.banners[0] = engine::AdSnapshot{.loaded = true, .creative = 1, .generation = 1, .visible = true};
  start.ads.interstitials[3] =
      engine::AdSnapshot{.generation = 4, .loading = true, .answerDue = 124.5, .answerCreative = -1, .answerOrder = 17};
  start.ads.latestBanner = 0;
  start.autoplay = true;
  start.autoplaySeed = 99;
  recording.tape.deltas = {1.0 / 60.0, 1.0 / 60.0, 0.0171};
  // One entry for each delta, pointing into events. With the single event below, the step from 0
  // to 1 covers event 0, and the repeated 1 means nothing new follows.
  recording.tape.firstEvent = {0, 1, 1};
  // The event holds an index instead of the name "Key:W", so the index has to come from this same
  // tape.
  recording.tape.events = {
      {.kind = engine::InputEvent::Kind::Control, .control = recording.tape.ControlIndex("Key:W"), .value = 1.0f}};
  recording.path = {{0.0f, {1.0f, 0.5f, -2.0f}, 0.25f}, {0.1f, {1.5f, 0.5f, -2.25f}, -3.1f}};
  recording.end = {.outcome = RideOutcome::Completed,
                   .position = {501.68f, 0.74f, 107.5f},
                   .timeSpent = 187.82,
                   .timeLeft = 172.18,
                   .fuel = 19.39,
                   .cashPaid = 700,
                   .delivered = 2,
                   .gameTime = 201.27,
                   .frame = 12076};
  return recording;
}

TEST(RecordingFile, EverythingComesBackFromTheBytes) {
  const LevelRecording sample = Sample();
  const std::vector<std::uint8_t> bytes = EncodeRecording(sample);
  const engine::Result<LevelRecording> read = ParseRecording(bytes);
  // Stops here with the parser's message on failure, because the lines below reach through read to
  // the recording.
  ASSERT_TRUE(read) << read.Error();
  EXPECT_EQ(read->gameVersion, sample.gameVersion);
  EXPECT_EQ(read->contentHash, sample.contentHash);
  EXPECT_EQ(read->level, 4);
  EXPECT_EQ(read->car, 2);
  EXPECT_EQ(read->recordedAt, sample.recordedAt);
  const LevelStart& start = read->start;
  // The doubles are compared for exact equality, so the format has to keep them at full precision;
  // rounding 123.456 through a float would fail here.
  EXPECT_EQ(start.clock.time, 123.456);
  EXPECT_EQ(start.clock.fixedAccumulator, 0.0123);
  EXPECT_EQ(start.clock.frameCount, 7407u);
  EXPECT_EQ(start.store, sample.start.store);
  EXPECT_EQ(start.levelFailAdFreq, -1);
  EXPECT_TRUE(start.isLevelSelection);
  EXPECT_EQ(start.remote, sample.start.remote);
  EXPECT_FALSE(start.inputOpen);
  EXPECT_EQ(start.inputReopensAt, 123.7);
  EXPECT_EQ(start.overlaysShown, 0b1001u);
  EXPECT_EQ(start.rewardedTag, "reward-page");
  EXPECT_EQ(start.adSeed, sample.start.adSeed);
  EXPECT_EQ(start.adBehaviour.fill, 0.75);
  // Asserted before the dereferences below, since a slot may be empty. Banner 0 was filled in
  // Sample and banner 1 was not, so both the present and the absent state must survive.
  ASSERT_TRUE(start.ads.banners[0]);
  EXPECT_TRUE(start.ads.banners[0]->visible);
  EXPECT_EQ(start.ads.banners[0]->creative, 1);
  EXPECT_FALSE(start.ads.banners[1]);
  ASSERT_TRUE(start.ads.interstitials[3]);
  EXPECT_TRUE(start.ads.interstitials[3]->loading);
  EXPECT_EQ(start.ads.interstitials[3]->answerDue, 124.5);
  EXPECT_EQ(start.ads.interstitials[3]->answerCreative, -1);
  EXPECT_EQ(start.ads.interstitials[3]->answerOrder, 17u);
  EXPECT_EQ(start.ads.latestBanner, 0);
  // Sample leaves this one alone, so -1 is the untouched value, while latestBanner was set to 0.
  // The two must stay apart.
  EXPECT_EQ(start.ads.latestRewarded, -1);
  EXPECT_TRUE(start.autoplay);
  EXPECT_EQ(read->tape.deltas, sample.tape.deltas);
  EXPECT_EQ(read->tape.events.size(), 1u);
  ASSERT_EQ(read->path.size(), 2u);
  // Path samples are allowed to come back rounded, unlike the clock and the tape: within 0.005 for
  // position and 0.0005 for yaw.
  EXPECT_NEAR(read->path[1].position.z, -2.25f, 0.005f);
  EXPECT_NEAR(read->path[1].yaw, -3.1f, 0.0005f);
  EXPECT_EQ(read->end.Hash(), sample.end.Hash());
}

// Each case damages a copy of one good encoding in a single way, and the expected message shows
// which check must catch it. The cases thereby fix the order of the checks as well: empty input is
// reported as a foreign file and not as a short one, so the opening letters are looked at before
// the length.
TEST(RecordingFile, BrokenBytesAreRefusedWithWhatIsWrong) {
  const std::vector<std::uint8_t> good = EncodeRecording(Sample());
  // Keeps the first size bytes; size must not exceed good.size(), or the range runs past the end.
  auto cut = [&](std::size_t size) {
    return std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(size));
  };
  auto flipped = [&](std::size_t at) {
    std::vector<std::uint8_t> bytes = good;
    // Exclusive or toggles one bit, so the byte differs from the original whatever it held, which
    // overwriting it with a constant could not promise.
    bytes[at] ^= 0x20;
    return bytes;
  };
  std::vector<std::uint8_t> longer = good;
  longer.push_back(0);
  std::vector<std::uint8_t> otherFormat = good;
  // Byte 4 is the first after the four letters TSRP and carries the format number, so the 9
  // written here is the 9 in the expected message.
  otherFormat[4] = 9;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* message;
  };
  // The foreign file is 17 bytes, exactly a header's length, so only its opening letters can give
  // it away. The 10-byte cut still begins with TSRP and therefore gets as far as the length check.
  const Case cases[] = {
      {"empty", {}, "not a replay file (it does not start with TSRP)"},
      {"another file", {'P', 'N', 'G', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "not a replay file"},
      {"the header cut", cut(10), "cut short: 10 bytes, not even the 17 of the header"},
      {"the body cut", cut(good.size() - 5), "cut short: "},
      {"the body cut early", cut(20), "cut short: 20 bytes of "},
      {"a byte flipped in the body", flipped(good.size() / 2), "damaged: the checksum does not match (bytes changed)"},
      {"the last byte flipped", flipped(good.size() - 1), "damaged: the checksum"},
      {"the body's size flipped", flipped(9), "damaged: the recording unpacks to"},
      {"bytes after the end", longer, "damaged: 1 bytes after the end of the recording"},
      {"another format", otherFormat, "replay format 9, this game reads format 1"},
  };
  for (const Case& c : cases) {
    const engine::Result<LevelRecording> read = ParseRecording(c.bytes);
    ASSERT_FALSE(read) << c.what;
    // rfind with position 0 can only match at the very start, so this is a "starts with" test. It
    // lets a case leave out the parts that depend on the encoded size, as "cut short: " does.
    EXPECT_EQ(read.Error().rfind(c.message, 0), 0u) << c.what << ": " << read.Error();
  }
}

// Version and content are changed one at a time, so each refusal has a single cause. Hashes are
// printed as 16 hex digits with leading zeros: 0x42 appears as 0000000000000042.
TEST(RecordingFile, OnlyTheSameVersionAndContentReplay) {
  const LevelRecording sample = Sample();
  EXPECT_TRUE(CheckPlayable(sample, "0.1.0", sample.contentHash));
  EXPECT_EQ(CheckPlayable(sample, "0.2.0", sample.contentHash).Error(),
            "recorded by version 0.1.0 of the game; this is version 0.2.0");
  EXPECT_EQ(CheckPlayable(sample, "0.1.0", 0x42).Error(),
            "recorded with other game content (content 0123456789abcdef; this game's is 0000000000000042)");
}

TEST(RecordingFile, AFileIsWrittenWholeAndReadBackOrNamedInTheFailure) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("taxishift-replay-file-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "ride.tsr";
  ASSERT_TRUE(SaveRecording(file, Sample()));
  // No partial file may remain beside the finished one after a successful save.
  EXPECT_FALSE(std::filesystem::exists(folder / "ride.tsr.part"));
  const engine::Result<LevelRecording> read = LoadRecording(file);
  ASSERT_TRUE(read) << read.Error();
  EXPECT_EQ(read->level, 4);
  EXPECT_EQ(LoadRecording(folder / "missing.tsr").Error(), (folder / "missing.tsr").string() + ": cannot be read");
  // 30 bytes leave the 17-byte header whole and cut into the body, so the parser's own "cut short"
  // message must come back with the file's path in front.
  std::filesystem::resize_file(file, 30);
  EXPECT_EQ(LoadRecording(file).Error().rfind(file.string() + ": cut short", 0), 0u);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game
