/*
 * Builds a byte buffer by appending, and takes one apart again through a cursor. Fixed-width
 * numbers go lowest byte first by shifting, so the layout does not depend on the machine's byte
 * order, and floats travel as the integer with the same bits. On the reading side every read comes
 * down to Take, which alone checks the length and moves at_; the typed readers hand its failure
 * up. The CRC and zlib helpers work on whole buffers and share no state with either class.
 */
#include "engine/replay/Bytes.h"

#include <bit>
#include <cstring>

#include <zlib.h>

namespace engine {

// Low bits go first, and the top bit of a byte says that more follow: 300 gives 0xAC, then 0x02.
// Zero skips the loop and still takes one byte; the largest values take ten.
void ByteWriter::Varint(std::uint64_t value) {
  while (value >= 0x80) {
    bytes_.push_back(static_cast<std::uint8_t>(value | 0x80));
    value >>= 7;
  }
  bytes_.push_back(static_cast<std::uint8_t>(value));
}

void ByteWriter::U32(std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void ByteWriter::U64(std::uint64_t value) {
  for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void ByteWriter::F32(float value) { U32(std::bit_cast<std::uint32_t>(value)); }
void ByteWriter::F64(double value) { U64(std::bit_cast<std::uint64_t>(value)); }

void ByteWriter::Text(std::string_view text) {
  Varint(text.size());
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

Failure ByteReader::Bad(const std::string& problem) const {
  return Fail(what_ + ": " + problem + " at byte " + std::to_string(at_));
}

// Checks before it moves: on failure at_ stays put, so the message gives the place where the read
// began. The span points into the caller's bytes, which must outlive it.
Result<std::span<const std::uint8_t>> ByteReader::Take(std::size_t count) {
  if (count > Left())
    return Bad("cut short (" + std::to_string(count) + " bytes wanted, " + std::to_string(Left()) + " left)");
  const std::span<const std::uint8_t> taken = bytes_.subspan(at_, count);
  at_ += count;
  return taken;
}

Result<std::uint8_t> ByteReader::U8() {
  const auto taken = Take(1);
  if (!taken) return taken.TakeFailure();
  return (*taken)[0];
}

Result<std::uint64_t> ByteReader::Varint() {
  std::uint64_t value = 0;
  // Shifts 0, 7 and so on up to 63 allow ten bytes, as many as a full 64-bit value needs; a tenth
  // byte with its top bit set ends in the failure below.
  for (int shift = 0; shift < 64; shift += 7) {
    const auto byte = U8();
    if (!byte) return byte.TakeFailure();
    value |= static_cast<std::uint64_t>(*byte & 0x7F) << shift;
    if ((*byte & 0x80) == 0) return value;
  }
  return Bad("a number runs on past 64 bits");
}

Result<std::int64_t> ByteReader::Signed() {
  const auto raw = Varint();
  if (!raw) return raw.TakeFailure();
  // Undoes the zigzag: the low bit holds the sign, and ~1 + 1 is all ones, so the xor flips every
  // bit. 3 gives 1 flipped, which is -2; 4 has a mask of 0 and gives 2.
  return static_cast<std::int64_t>((*raw >> 1) ^ (~(*raw & 1) + 1));
}

Result<std::uint32_t> ByteReader::U32() {
  const auto taken = Take(4);
  if (!taken) return taken.TakeFailure();
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>((*taken)[static_cast<std::size_t>(i)]) << (8 * i);
  return value;
}

Result<std::uint64_t> ByteReader::U64() {
  const auto taken = Take(8);
  if (!taken) return taken.TakeFailure();
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>((*taken)[static_cast<std::size_t>(i)]) << (8 * i);
  return value;
}

Result<float> ByteReader::F32() {
  const auto bits = U32();
  if (!bits) return bits.TakeFailure();
  return std::bit_cast<float>(*bits);
}

Result<double> ByteReader::F64() {
  const auto bits = U64();
  if (!bits) return bits.TakeFailure();
  return std::bit_cast<double>(*bits);
}

Result<std::string> ByteReader::Text(std::size_t longest) {
  const auto size = Varint();
  if (!size) return size.TakeFailure();
  // Tested before the cast and the read, so a damaged length cannot ask for a huge text.
  if (*size > longest)
    return Bad("a text of " + std::to_string(*size) + " bytes (at most " + std::to_string(longest) + ")");
  const auto taken = Take(static_cast<std::size_t>(*size));
  if (!taken) return taken.TakeFailure();
  return std::string(taken->begin(), taken->end());
}

Result<std::span<const std::uint8_t>> ByteReader::Raw(std::size_t count) { return Take(count); }

Result<std::size_t> ByteReader::Count(std::size_t each) {
  const auto count = Varint();
  if (!count) return count.TakeFailure();
  // Dividing what is left avoids the overflow that multiplying the count could have. With 12 bytes
  // left and 5 apiece, 2 passes and 3 fails. An `each` of 0 turns the check off.
  if (each > 0 && *count > Left() / each) {
    return Bad("a count of " + std::to_string(*count) + " that the " + std::to_string(Left()) +
               " bytes left cannot hold");
  }
  return static_cast<std::size_t>(*count);
}

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes lengths as uInt: feed large inputs in pieces.
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t piece = std::min<std::size_t>(bytes.size() - at, 1u << 30);
    // Carries on from the CRC of the pieces before, so the result is that of one pass over the
    // whole.
    crc = crc32(crc, bytes.data() + at, static_cast<uInt>(piece));
    at += piece;
  }
  return static_cast<std::uint32_t>(crc);
}

std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::vector<std::uint8_t> out(size);
  // size goes in as the room available and comes out as the bytes written, hence the resize. An
  // empty result means failure, as even empty input packs to a few bytes.
  if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION) != Z_OK)
    return {};
  out.resize(size);
  return out;
}

Result<std::vector<std::uint8_t>> Decompress(std::span<const std::uint8_t> bytes, std::size_t size,
                                             std::size_t largest) {
  // The claimed size is tested before the buffer is allocated by it.
  if (size > largest)
    return Fail("unpacks to " + std::to_string(size) + " bytes (at most " + std::to_string(largest) + ")");
  std::vector<std::uint8_t> out(size);
  uLongf got = static_cast<uLongf>(size);
  const int status = uncompress(out.data(), &got, bytes.data(), static_cast<uLong>(bytes.size()));
  if (status != Z_OK) return Fail(status == Z_BUF_ERROR ? "unpacks to more than it says" : "does not unpack (damaged)");
  // Data that ends early still unpacks with Z_OK and would leave zeros at the end of out.
  if (got != size)
    return Fail("unpacks to " + std::to_string(got) + " bytes, not the " + std::to_string(size) + " it says");
  return out;
}

}  // namespace engine
