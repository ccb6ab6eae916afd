#include "game/replay/LevelRecording.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/replay/Bytes.h"

namespace game {
namespace {

constexpr std::array<std::uint8_t, 4> kMagic = {'T', 'S', 'R', 'P'};
constexpr std::uint8_t kFormat = 1;
constexpr std::size_t kHeaderSize = kMagic.size() + 1 + 3 * 4;
// No level comes near this; a body that says it is bigger is damaged.
constexpr std::size_t kLargestBody = 64u << 20;

using engine::ByteReader;
using engine::ByteWriter;

// Reads into `out` or returns the failure from the enclosing function.
#define TRY_READ(out, expression)             \
  do {                                        \
    auto read_ = (expression);                \
    if (!read_) return read_.TakeFailure();   \
    out = static_cast<decltype(out)>(*read_); \
  } while (false)

std::uint64_t Fnv(std::uint64_t hash, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
  return hash;
}

template <class T>
std::uint64_t Fnv(std::uint64_t hash, const T& value) {
  return Fnv(hash, &value, sizeof(value));
}

void WriteVec3(ByteWriter& out, glm::vec3 v) {
  out.F32(v.x);
  out.F32(v.y);
  out.F32(v.z);
}

engine::Result<glm::vec3> ReadVec3(ByteReader& in) {
  glm::vec3 v;
  TRY_READ(v.x, in.F32());
  TRY_READ(v.y, in.F32());
  TRY_READ(v.z, in.F32());
  return v;
}

void WriteValue(ByteWriter& out, const engine::KeyValueStore::Value& value) {
  if (const int* number = std::get_if<int>(&value)) {
    out.U8(0);
    out.Signed(*number);
  } else {
    out.U8(1);
    out.Text(std::get<std::string>(value));
  }
}

engine::Result<engine::KeyValueStore::Value> ReadValue(ByteReader& in) {
  std::uint8_t kind = 0;
  TRY_READ(kind, in.U8());
  if (kind == 0) {
    std::int64_t number = 0;
    TRY_READ(number, in.Signed());
    if (number < INT32_MIN || number > INT32_MAX) return in.Bad("a stored number out of range");
    return engine::KeyValueStore::Value(static_cast<int>(number));
  }
  if (kind != 1) return in.Bad("an unknown kind of stored value");
  std::string text;
  TRY_READ(text, in.Text(1u << 16));
  return engine::KeyValueStore::Value(std::move(text));
}

void WriteAd(ByteWriter& out, const std::optional<engine::AdSnapshot>& slot) {
  out.U8(slot ? 1 : 0);
  if (!slot) return;
  const engine::AdSnapshot& ad = *slot;
  out.U8(static_cast<std::uint8_t>((ad.loaded ? 1 : 0) | (ad.loading ? 2 : 0) | (ad.visible ? 4 : 0) |
                                   (ad.destroyed ? 8 : 0)));
  out.Signed(ad.creative);
  out.Varint(ad.generation);
  if (ad.loading) {
    out.F64(ad.answerDue);
    out.Signed(ad.answerCreative);
    out.Varint(ad.answerOrder);
  }
}

engine::Result<std::optional<engine::AdSnapshot>> ReadAd(ByteReader& in) {
  std::uint8_t present = 0;
  TRY_READ(present, in.U8());
  if (present == 0) return std::optional<engine::AdSnapshot>();
  if (present != 1) return in.Bad("an ad slot that is neither empty nor filled");
  engine::AdSnapshot ad;
  std::uint8_t flags = 0;
  TRY_READ(flags, in.U8());
  if (flags > 15) return in.Bad("unknown ad flags");
  ad.loaded = (flags & 1) != 0;
  ad.loading = (flags & 2) != 0;
  ad.visible = (flags & 4) != 0;
  ad.destroyed = (flags & 8) != 0;
  auto readCreative = [&](int& into) -> engine::Status {
    std::int64_t index = 0;
    TRY_READ(index, in.Signed());
    if (index < -1 || index > 1 << 16) return in.Bad("an ad creative out of range");
    into = static_cast<int>(index);
    return engine::Ok();
  };
  if (engine::Status read = readCreative(ad.creative); !read) return read.TakeFailure();
  TRY_READ(ad.generation, in.Varint());
  if (ad.loading) {
    TRY_READ(ad.answerDue, in.F64());
    if (engine::Status read = readCreative(ad.answerCreative); !read) return read.TakeFailure();
    TRY_READ(ad.answerOrder, in.Varint());
  }
  return std::optional<engine::AdSnapshot>(ad);
}

template <std::size_t N>
void WriteSlots(ByteWriter& out, const std::array<std::optional<engine::AdSnapshot>, N>& slots) {
  for (const auto& slot : slots) WriteAd(out, slot);
}

template <std::size_t N>
engine::Status ReadSlots(ByteReader& in, std::array<std::optional<engine::AdSnapshot>, N>& slots) {
  for (auto& slot : slots) {
    auto read = ReadAd(in);
    if (!read) return read.TakeFailure();
    slot = *read;
  }
  return engine::Ok();
}

void WriteStart(ByteWriter& out, const LevelStart& start) {
  out.F64(start.clock.time);
  out.F64(start.clock.fixedTime);
  out.F64(start.clock.fixedAccumulator);
  out.Varint(start.clock.frameCount);
  out.F32(start.clock.timeScale);
  out.Varint(start.store.size());
  for (const auto& [key, value] : start.store) {
    out.Text(key);
    WriteValue(out, value);
  }
  for (int number : {start.cashCollected, start.levelCompleteFreq, start.levelFailAdFreq, start.levelSelectionAdFreq}) {
    out.Signed(number);
  }
  out.U8(start.isLevelSelection ? 1 : 0);
  out.Varint(start.remote.size());
  for (const auto& [key, value] : start.remote) {
    out.Text(key);
    out.Text(value);
  }
  out.U8(start.inputOpen ? 1 : 0);
  out.F64(start.inputReopensAt);
  out.Text(start.language);
  out.U8(start.reachable ? 1 : 0);
  out.Varint(start.overlaysShown);
  out.Text(start.rewardedTag);
  out.U64(start.adSeed);
  out.F64(start.adBehaviour.fill);
  out.F64(start.adBehaviour.latencySeconds);
  out.F64(start.adBehaviour.showFail);
  out.F64(start.adBehaviour.interstitialCloseDelay);
  out.F64(start.adBehaviour.rewardedDuration);
  out.U8(start.ads.networkInitialized ? 1 : 0);
  WriteSlots(out, start.ads.banners);
  WriteSlots(out, start.ads.interstitials);
  WriteSlots(out, start.ads.rewarded);
  out.Signed(start.ads.latestBanner);
  out.Signed(start.ads.latestRewarded);
  out.U8(start.autoplay ? 1 : 0);
  out.U64(start.autoplaySeed);
}

engine::Result<bool> ReadFlag(ByteReader& in) {
  std::uint8_t flag = 0;
  TRY_READ(flag, in.U8());
  if (flag > 1) return in.Bad("a flag that is neither 0 nor 1");
  return flag == 1;
}

engine::Result<int> ReadInt(ByteReader& in, std::int64_t lowest, std::int64_t highest) {
  std::int64_t number = 0;
  TRY_READ(number, in.Signed());
  if (number < lowest || number > highest) return in.Bad("a number out of range (" + std::to_string(number) + ")");
  return static_cast<int>(number);
}

engine::Status ReadStart(ByteReader& in, LevelStart& start) {
  TRY_READ(start.clock.time, in.F64());
  TRY_READ(start.clock.fixedTime, in.F64());
  TRY_READ(start.clock.fixedAccumulator, in.F64());
  TRY_READ(start.clock.frameCount, in.Varint());
  TRY_READ(start.clock.timeScale, in.F32());
  if (!std::isfinite(start.clock.time) || !std::isfinite(start.clock.fixedTime) ||
      !std::isfinite(start.clock.fixedAccumulator) || !std::isfinite(start.clock.timeScale)) {
    return in.Bad("a clock that is not a time");
  }
  std::size_t keys = 0;
  TRY_READ(keys, in.Count(2));
  for (std::size_t i = 0; i < keys; ++i) {
    std::string key;
    TRY_READ(key, in.Text(1024));
    auto value = ReadValue(in);
    if (!value) return value.TakeFailure();
    start.store.insert_or_assign(std::move(key), std::move(*value));
  }
  for (int* number :
       {&start.cashCollected, &start.levelCompleteFreq, &start.levelFailAdFreq, &start.levelSelectionAdFreq}) {
    TRY_READ(*number, ReadInt(in, INT32_MIN, INT32_MAX));
  }
  TRY_READ(start.isLevelSelection, ReadFlag(in));
  std::size_t remote = 0;
  TRY_READ(remote, in.Count(2));
  for (std::size_t i = 0; i < remote; ++i) {
    std::string key;
    std::string value;
    TRY_READ(key, in.Text(256));
    TRY_READ(value, in.Text(1u << 16));
    start.remote.emplace_back(std::move(key), std::move(value));
  }
  TRY_READ(start.inputOpen, ReadFlag(in));
  TRY_READ(start.inputReopensAt, in.F64());
  TRY_READ(start.language, in.Text(64));
  TRY_READ(start.reachable, ReadFlag(in));
  TRY_READ(start.overlaysShown, in.Varint());
  TRY_READ(start.rewardedTag, in.Text(256));
  TRY_READ(start.adSeed, in.U64());
  TRY_READ(start.adBehaviour.fill, in.F64());
  TRY_READ(start.adBehaviour.latencySeconds, in.F64());
  TRY_READ(start.adBehaviour.showFail, in.F64());
  TRY_READ(start.adBehaviour.interstitialCloseDelay, in.F64());
  TRY_READ(start.adBehaviour.rewardedDuration, in.F64());
  TRY_READ(start.ads.networkInitialized, ReadFlag(in));
  if (engine::Status read = ReadSlots(in, start.ads.banners); !read) return read;
  if (engine::Status read = ReadSlots(in, start.ads.interstitials); !read) return read;
  if (engine::Status read = ReadSlots(in, start.ads.rewarded); !read) return read;
  TRY_READ(start.ads.latestBanner, ReadInt(in, -1, static_cast<int>(start.ads.banners.size()) - 1));
  TRY_READ(start.ads.latestRewarded, ReadInt(in, -1, static_cast<int>(start.ads.rewarded.size()) - 1));
  TRY_READ(start.autoplay, ReadFlag(in));
  TRY_READ(start.autoplaySeed, in.U64());
  return engine::Ok();
}

void WriteEnd(ByteWriter& out, const RideEnd& end) {
  out.U8(static_cast<std::uint8_t>(end.outcome));
  WriteVec3(out, end.position);
  for (int i = 0; i < 4; ++i) out.F32(end.rotation[i]);
  WriteVec3(out, end.velocity);
  out.F64(end.timeSpent);
  out.F64(end.timeLeft);
  out.F64(end.fuel);
  out.Signed(end.cashPaid);
  out.Signed(end.delivered);
  out.F64(end.gameTime);
  out.Varint(end.frame);
}

engine::Status ReadEnd(ByteReader& in, RideEnd& end) {
  std::uint8_t outcome = 0;
  TRY_READ(outcome, in.U8());
  if (outcome > static_cast<std::uint8_t>(RideOutcome::Left)) return in.Bad("an unknown outcome");
  end.outcome = static_cast<RideOutcome>(outcome);
  auto position = ReadVec3(in);
  if (!position) return position.TakeFailure();
  end.position = *position;
  for (int i = 0; i < 4; ++i) TRY_READ(end.rotation[i], in.F32());
  auto velocity = ReadVec3(in);
  if (!velocity) return velocity.TakeFailure();
  end.velocity = *velocity;
  TRY_READ(end.timeSpent, in.F64());
  TRY_READ(end.timeLeft, in.F64());
  TRY_READ(end.fuel, in.F64());
  TRY_READ(end.cashPaid, ReadInt(in, INT32_MIN, INT32_MAX));
  TRY_READ(end.delivered, ReadInt(in, 0, INT32_MAX));
  TRY_READ(end.gameTime, in.F64());
  TRY_READ(end.frame, in.Varint());
  return engine::Ok();
}

std::string Hex(std::uint64_t value) {
  char text[20];
  std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

const char* ToString(RideOutcome outcome) {
  switch (outcome) {
    case RideOutcome::Completed: return "completed";
    case RideOutcome::Failed: return "failed";
    case RideOutcome::Left: return "left";
  }
  return "left";
}

std::uint64_t RideEnd::Hash() const {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  hash = Fnv(hash, outcome);
  hash = Fnv(hash, position);
  hash = Fnv(hash, rotation);
  hash = Fnv(hash, velocity);
  hash = Fnv(hash, timeSpent);
  hash = Fnv(hash, timeLeft);
  hash = Fnv(hash, fuel);
  hash = Fnv(hash, cashPaid);
  hash = Fnv(hash, delivered);
  hash = Fnv(hash, gameTime);
  hash = Fnv(hash, frame);
  return hash;
}

std::vector<std::uint8_t> EncodeRecording(const LevelRecording& recording) {
  ByteWriter body;
  body.Text(recording.gameVersion);
  body.U64(recording.contentHash);
  body.Signed(recording.level);
  body.Signed(recording.car);
  body.Signed(recording.recordedAt);
  WriteStart(body, recording.start);
  engine::WriteTape(recording.tape, body);
  // The path in hundredths of a second, centimetres and thousandths of a radian, each sample
  // as steps from the one before: small numbers that pack well.
  body.Varint(recording.path.size());
  std::array<long, 5> previous{};
  for (const PathSample& sample : recording.path) {
    const std::array<long, 5> now = {std::lround(sample.timeSpent * 100.0f), std::lround(sample.position.x * 100.0f),
                                     std::lround(sample.position.y * 100.0f), std::lround(sample.position.z * 100.0f),
                                     std::lround(sample.yaw * 1000.0f)};
    for (std::size_t i = 0; i < now.size(); ++i) body.Signed(now[i] - previous[i]);
    previous = now;
  }
  WriteEnd(body, recording.end);
  return PackRecordingBody(body.Bytes());
}

std::vector<std::uint8_t> PackRecordingBody(std::span<const std::uint8_t> body) {
  const std::vector<std::uint8_t> packed = engine::Compress(body);
  ByteWriter file;
  for (std::uint8_t byte : kMagic) file.U8(byte);
  file.U8(kFormat);
  file.U32(static_cast<std::uint32_t>(packed.size()));
  file.U32(static_cast<std::uint32_t>(body.size()));
  file.U32(engine::Crc32(packed));
  file.Raw(packed);
  return file.Take();
}

engine::Result<LevelRecording> ParseRecording(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
    return engine::Fail("not a replay file (it does not start with TSRP)");
  }
  if (bytes.size() < kHeaderSize) {
    return engine::Fail("cut short: " + std::to_string(bytes.size()) + " bytes, not even the " +
                        std::to_string(kHeaderSize) + " of the header");
  }
  ByteReader header(bytes, "the header");
  (void)header.Raw(kMagic.size());
  const std::uint8_t format = *header.U8();
  if (format != kFormat) {
    return engine::Fail("replay format " + std::to_string(format) + ", this game reads format " +
                        std::to_string(kFormat));
  }
  const std::uint32_t packedSize = *header.U32();
  const std::uint32_t bodySize = *header.U32();
  const std::uint32_t crc = *header.U32();
  if (bytes.size() - kHeaderSize < packedSize) {
    return engine::Fail("cut short: " + std::to_string(bytes.size()) + " bytes of " +
                        std::to_string(kHeaderSize + static_cast<std::size_t>(packedSize)));
  }
  if (bytes.size() - kHeaderSize > packedSize) {
    return engine::Fail("damaged: " + std::to_string(bytes.size() - kHeaderSize - packedSize) +
                        " bytes after the end of the recording");
  }
  const std::span<const std::uint8_t> packed = bytes.subspan(kHeaderSize, packedSize);
  if (engine::Crc32(packed) != crc) return engine::Fail("damaged: the checksum does not match (bytes changed)");
  engine::Result<std::vector<std::uint8_t>> body = engine::Decompress(packed, bodySize, kLargestBody);
  if (!body) return engine::Fail("damaged: the recording " + body.Error());

  ByteReader in(*body, "damaged recording");
  LevelRecording recording;
  TRY_READ(recording.gameVersion, in.Text(64));
  TRY_READ(recording.contentHash, in.U64());
  TRY_READ(recording.level, ReadInt(in, 0, 999));
  TRY_READ(recording.car, ReadInt(in, 0, 999));
  TRY_READ(recording.recordedAt, in.Signed());
  if (engine::Status read = ReadStart(in, recording.start); !read) return read.TakeFailure();
  engine::Result<engine::InputTape> tape = engine::ReadTape(in);
  if (!tape) return tape.TakeFailure();
  recording.tape = std::move(*tape);
  std::size_t samples = 0;
  TRY_READ(samples, in.Count(5));
  recording.path.reserve(samples);
  std::array<std::int64_t, 5> at{};
  for (std::size_t i = 0; i < samples; ++i) {
    for (std::int64_t& value : at) {
      std::int64_t step = 0;
      TRY_READ(step, in.Signed());
      if (step > (1ll << 40) || step < -(1ll << 40)) return in.Bad("a path step out of range");
      value += step;
      if (value > (1ll << 50) || value < -(1ll << 50)) return in.Bad("a path point out of range");
    }
    recording.path.push_back(
        PathSample{static_cast<float>(at[0]) / 100.0f,
                   glm::vec3(static_cast<float>(at[1]), static_cast<float>(at[2]), static_cast<float>(at[3])) / 100.0f,
                   static_cast<float>(at[4]) / 1000.0f});
  }
  if (engine::Status read = ReadEnd(in, recording.end); !read) return read.TakeFailure();
  if (!in.AtEnd()) return in.Bad(std::to_string(in.Left()) + " bytes left over");
  return recording;
}

engine::Status CheckPlayable(const LevelRecording& recording, std::string_view gameVersion, std::uint64_t contentHash) {
  if (recording.gameVersion != gameVersion) {
    return engine::Fail("recorded by version " + recording.gameVersion + " of the game; this is version " +
                        std::string(gameVersion));
  }
  if (recording.contentHash != contentHash) {
    return engine::Fail("recorded with other game content (content " + Hex(recording.contentHash) +
                        "; this game's is " + Hex(contentHash) + ")");
  }
  return engine::Ok();
}

engine::Result<LevelRecording> LoadRecording(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return engine::Fail(file.string() + ": cannot be read");
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return engine::Fail(file.string() + ": cannot be read");
  engine::Result<LevelRecording> recording = ParseRecording(bytes);
  if (!recording) return engine::Fail(file.string() + ": " + recording.Error());
  return recording;
}

engine::Status SaveRecording(const std::filesystem::path& file, const LevelRecording& recording) {
  const std::vector<std::uint8_t> bytes = EncodeRecording(recording);
  std::filesystem::path temporary = file;
  temporary += ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return engine::Fail(file.string() + ": cannot be written");
    }
  }
  std::error_code renamed;
  std::filesystem::rename(temporary, file, renamed);
  if (renamed) {
    std::filesystem::remove(temporary, renamed);
    return engine::Fail(file.string() + ": cannot be written");
  }
  return engine::Ok();
}

}  // namespace game
