#pragma once
// An 8-bit RGBA picture in memory, row 0 at the top; PNG in and out.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Result.h"

namespace engine {

struct ImageRgba {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4

  ImageRgba() = default;
  ImageRgba(int w, int h, glm::u8vec4 fill = glm::u8vec4(0));
  glm::u8vec4 At(int x, int y) const;
  void Set(int x, int y, glm::u8vec4 color);
  // Rows swapped top to bottom (GL reads the bottom row first).
  void FlipRows();
};

// Failures name the file.
Status WritePng(const std::string& path, const ImageRgba& image);
Result<ImageRgba> ReadPng(const std::string& path);

// How varied a picture is: the number of distinct colours (counted up to `limit`) and the
// largest share of pixels that one colour covers.
struct ImageVariety {
  int distinctColors = 0;
  double dominantShare = 0.0;
};
ImageVariety MeasureVariety(const ImageRgba& image, int limit = 4096);

// A chequered test texture.
ImageRgba Checkerboard(int size, int cells, glm::u8vec4 a, glm::u8vec4 b);

}  // namespace engine
