#pragma once
// Little-endian bytes for files of our own: whole numbers as variable-length integers (seven
// bits a byte), signed ones zigzagged first, floating-point numbers by their exact bits, texts
// with their length in front. The reader checks every read against the end and names the
// place where the bytes ran out or made no sense.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class ByteWriter {
 public:
  void U8(std::uint8_t value) { bytes_.push_back(value); }
  void Varint(std::uint64_t value);
  void Signed(std::int64_t value) {
    Varint((static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63));
  }
  void U32(std::uint32_t value);
  void U64(std::uint64_t value);
  void F32(float value);
  void F64(double value);
  void Text(std::string_view text);
  void Raw(std::span<const std::uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }
  std::size_t Size() const { return bytes_.size(); }

 private:
  std::vector<std::uint8_t> bytes_;
};

class ByteReader {
 public:
  // `what` names the bytes in messages ("the input tape").
  ByteReader(std::span<const std::uint8_t> bytes, std::string what) : bytes_(bytes), what_(std::move(what)) {}

  Result<std::uint8_t> U8();
  Result<std::uint64_t> Varint();
  Result<std::int64_t> Signed();
  Result<std::uint32_t> U32();
  Result<std::uint64_t> U64();
  Result<float> F32();
  Result<double> F64();
  // A text of at most `longest` bytes.
  Result<std::string> Text(std::size_t longest = 4096);
  Result<std::span<const std::uint8_t>> Raw(std::size_t count);
  // A count of things that take at least `each` bytes apiece, which the rest must hold.
  Result<std::size_t> Count(std::size_t each = 1);

  std::size_t Offset() const { return at_; }
  std::size_t Left() const { return bytes_.size() - at_; }
  bool AtEnd() const { return at_ == bytes_.size(); }
  // A failure naming the bytes and the place: "<what>: <problem> at byte N".
  Failure Bad(const std::string& problem) const;

 private:
  Result<std::span<const std::uint8_t>> Take(std::size_t count);

  std::span<const std::uint8_t> bytes_;
  std::string what_;
  std::size_t at_ = 0;
};

// The CRC-32 of the bytes (the one of zip and PNG).
std::uint32_t Crc32(std::span<const std::uint8_t> bytes);
// Deflate-compressed bytes, and back; `largest` bounds what inflating may produce.
std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> bytes);
Result<std::vector<std::uint8_t>> Decompress(std::span<const std::uint8_t> bytes, std::size_t size,
                                             std::size_t largest);

}  // namespace engine
