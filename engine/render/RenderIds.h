#pragma once
// The renderer's names for what it holds on the GPU, handed out by Renderer.
#include <cstdint>

namespace engine {

using TextureId = std::uint32_t;       // 0: none (drawn plain white)
using RenderTargetId = std::uint32_t;  // 0: the window

}  // namespace engine
