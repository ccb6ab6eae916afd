#pragma once
// Every icon painted on the CPU into one picture, without a window.
#include "engine/render/image/Image.h"

namespace demo {

// `count` icons from `first`, `columns` to a row.
engine::ImageRgba IconSheet(int pixels, int columns, int first, int count);

}  // namespace demo
