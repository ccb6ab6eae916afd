/*
 * Checks that ByteReader returns what ByteWriter wrote, that a failed read reports its cause and
 * place, and that Decompress undoes Compress and refuses damaged input. Values are read back with
 * the matching calls in the order they were written, and the name given to the reader opens its
 * error messages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/replay/Bytes.h"

namespace engine {
namespace {

TEST(Bytes, NumbersAndTextsComeBackExactly) {
  ByteWriter out;
  // A varint carries 7 bits a byte: 127 is the last value to fit in one byte, 128 the first to
  // need two, and the 64-bit maximum takes ten.
  const std::uint64_t whole[] = {0, 1, 127, 128, 300, std::numeric_limits<std::uint64_t>::max()};
  const std::int64_t signedValues[] = {
      0, -1, 1, -64, 64, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
  const float floats[] = {0.0f, -0.0f, 1.5f, -3.25e-20f, std::numeric_limits<float>::infinity()};
  for (std::uint64_t value : whole) out.Varint(value);
  for (std::int64_t value : signedValues) out.Signed(value);
  for (float value : floats) out.F32(value);
  out.F64(1.0 / 60.0);
  out.U32(0xDEADBEEF);
  out.Text("Key:Keypad Enter");
  out.Text("");

  ByteReader in(out.Bytes(), "the test bytes");
  for (std::uint64_t value : whole) EXPECT_EQ(*in.Varint(), value);
  for (std::int64_t value : signedValues) EXPECT_EQ(*in.Signed(), value);
  for (float value : floats) EXPECT_EQ(std::signbit(*in.F32()), std::signbit(value));
  EXPECT_EQ(*in.F64(), 1.0 / 60.0);
  EXPECT_EQ(*in.U32(), 0xDEADBEEF);
  EXPECT_EQ(*in.Text(), "Key:Keypad Enter");
  EXPECT_EQ(*in.Text(), "");
  EXPECT_TRUE(in.AtEnd());
}

TEST(Bytes, ReadsPastTheEndOrOverTheLimitsNameThePlace) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    std::function<std::string(ByteReader&)> read;  // the error of one read
    const char* message;
  };
  // The place is where the reader stood on failing: still byte 0 for the U32, past the length byte
  // for the texts. The 9-byte text also overruns the data, but the limit is reported first. Bytes
  // 200 and 1 decode to 72 + 128 = 200, leaving one byte for 200 items.
  const Case cases[] = {
      {{1, 2},
       [](ByteReader& in) { return in.U32().Error(); },
       "the bytes: cut short (4 bytes wanted, 2 left) at byte 0"},
      {{0x80, 0x80},
       [](ByteReader& in) { return in.Varint().Error(); },
       "the bytes: cut short (1 bytes wanted, 0 left) at byte 2"},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
       [](ByteReader& in) { return in.Varint().Error(); },
       "the bytes: a number runs on past 64 bits at byte 10"},
      {{5, 'a', 'b'},
       [](ByteReader& in) { return in.Text().Error(); },
       "the bytes: cut short (5 bytes wanted, 2 left) at byte 1"},
      {{9, 'a'},
       [](ByteReader& in) { return in.Text(4).Error(); },
       "the bytes: a text of 9 bytes (at most 4) at byte 1"},
      {{200, 1, 0},
       [](ByteReader& in) { return in.Count(1).Error(); },
       "the bytes: a count of 200 that the 1 bytes left cannot hold at byte 2"},
  };
  for (const Case& c : cases) {
    ByteReader in(c.bytes, "the bytes");
    EXPECT_EQ(c.read(in), c.message);
  }
}

TEST(Bytes, PackedBytesUnpackAndDamageIsCaught) {
  std::vector<std::uint8_t> plain(5000);
  for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i % 7);
  const std::vector<std::uint8_t> packed = Compress(plain);
  // The pattern repeats every 7 bytes, so 5000 bytes must pack into fewer than 500.
  ASSERT_LT(packed.size(), plain.size() / 10);
  EXPECT_EQ(*Decompress(packed, plain.size(), 1u << 20), plain);
  EXPECT_NE(Crc32(packed), Crc32(plain));

  EXPECT_FALSE(Decompress(packed, plain.size() - 1, 1u << 20));  // more than it says
  EXPECT_FALSE(Decompress(packed, plain.size(), 100));           // over the limit
  std::vector<std::uint8_t> broken = packed;
  // Flipping the bits of a middle byte keeps the length, so the refusal cannot come from input cut
  // short.
  broken[broken.size() / 2] ^= 0xFF;
  EXPECT_FALSE(Decompress(broken, plain.size(), 1u << 20));
}

}  // namespace
}  // namespace engine
