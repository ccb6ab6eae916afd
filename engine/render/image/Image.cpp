/*
 * Holds pictures as tightly packed rows of four bytes per pixel, moves them to and from disk
 * through the stb libraries, and offers a test pattern and a measure of how uniform a picture is.
 * File errors come back as results that carry a message. The pixel accessors trust the caller to
 * stay inside the picture.
 */
#include "engine/render/image/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace engine {

ImageRgba::ImageRgba(int w, int h, glm::u8vec4 fill) : width(w), height(h) {
  pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  for (std::size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], &fill, 4);
}

// Does not check the range: x and y must lie inside the picture, here and in Set.
glm::u8vec4 ImageRgba::At(int x, int y) const {
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

void ImageRgba::Set(int x, int y, glm::u8vec4 color) {
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  std::memcpy(&pixels[i], &color, 4);
}

void ImageRgba::FlipRows() {
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  // Stops at half the height, or the rows would be swapped back; with 5 rows, 0 and 4 then 1 and 3
  // change places and row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * stride),
                     pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride),
                     pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * stride));
  }
}

Status WritePng(const std::string& path, const ImageRgba& image) {
  if (image.width <= 0 || image.height <= 0) return Fail("cannot write " + path + ": the image is empty");
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
    return Fail("cannot write " + path);
  }
  return Ok();
}

Result<ImageRgba> ReadPng(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  // Asks for 4 channels, so the data has 4 bytes per pixel whatever the file holds; channels
  // receives the file's own count.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (data == nullptr) {
    return Fail("cannot read image " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown error"));
  }
  ImageRgba image;
  image.width = w;
  image.height = h;
  image.pixels.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  // The pixels have been copied, so the buffer from stb is released here.
  stbi_image_free(data);
  return image;
}

ImageVariety MeasureVariety(const ImageRgba& image, int limit) {
  ImageVariety variety;
  const std::size_t count = image.pixels.size() / 4;
  if (count == 0) return variety;
  std::unordered_map<std::uint32_t, std::size_t> histogram;
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t rgb = 0;
    // Copies red, green and blue into a zeroed key; alpha is left out, so pixels that differ in
    // alpha alone count as one colour.
    std::memcpy(&rgb, &image.pixels[i * 4], 3);
    auto it = histogram.find(rgb);
    if (it != histogram.end()) {
      // Known colours go on being counted once the limit is reached, while a colour first met
      // after that is left out.
      ++it->second;
    } else if (static_cast<int>(histogram.size()) < limit) {
      histogram.emplace(rgb, 1);
    }
  }
  std::size_t largest = 0;
  for (const auto& [color, n] : histogram) largest = std::max(largest, n);
  variety.distinctColors = static_cast<int>(histogram.size());
  variety.dominantShare = static_cast<double>(largest) / static_cast<double>(count);
  return variety;
}

ImageRgba Checkerboard(int size, int cells, glm::u8vec4 a, glm::u8vec4 b) {
  ImageRgba image(size, size);
  // Both limits keep the cell at 1 pixel or more, so the divisions below are valid. The size
  // rounds down: 10 pixels in 4 cells gives cells of 2, hence 5 across.
  const int cell = std::max(1, size / std::max(1, cells));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) image.Set(x, y, ((x / cell + y / cell) % 2 == 0) ? a : b);
  }
  return image;
}

}  // namespace engine
