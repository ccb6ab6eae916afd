#include "engine/render/draw2d/UiLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr std::uint64_t kBasis = 0xcbf29ce484222325ull;
constexpr std::uint64_t kPrime = 0x100000001b3ull;

std::uint64_t Mix(std::uint64_t hash, const void* data, std::size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < bytes; ++i) hash = (hash ^ p[i]) * kPrime;
  return hash;
}

}  // namespace

void UiLayer::Forget() {
  for (Tile& tile : tiles_) tile.kept = false;
  fresh_ = true;
}

void UiLayer::Update(const Draw2D& frame, glm::ivec2 window, const TextureVersion& version) {
  window = glm::max(window, glm::ivec2(1));
  if (window != window_) {
    window_ = window;
    grid_ = (window + glm::ivec2(kTile - 1)) / kTile;
    tiles_.assign(static_cast<std::size_t>(grid_.x) * static_cast<std::size_t>(grid_.y), Tile{});
    fresh_ = true;
  }
  const std::size_t count = tiles_.size();
  std::vector<std::uint64_t> fingerprints(count, kBasis);
  std::vector<std::uint8_t> covered(count, 0), opaque(count, 0);
  const glm::vec2 size(window_);
  auto tileRect = [&](int x, int y) {
    const glm::vec2 lo(static_cast<float>(x * kTile), static_cast<float>(y * kTile));
    return Rect{lo, glm::min(lo + glm::vec2(static_cast<float>(kTile)), size) - lo};
  };
  for (std::uint32_t q : frame.DrawOrder()) {
    const Draw2D::Quad& quad = frame.Quads()[q];
    const glm::vec2 lo = glm::max(quad.rect.min, glm::vec2(0.0f));
    const glm::vec2 hi = glm::min(quad.rect.Max(), size);
    if (hi.x <= lo.x || hi.y <= lo.y) continue;
    const glm::ivec2 first = glm::ivec2(glm::floor(lo / static_cast<float>(kTile)));
    const glm::ivec2 last = glm::min(glm::ivec2(glm::ceil(hi / static_cast<float>(kTile))) - 1, grid_ - 1);
    std::uint64_t hash = Mix(kBasis, &frame.Vertices()[4 * q], 4 * sizeof(Vertex2D));
    const std::uint64_t texture[2] = {quad.texture, quad.texture != 0 && version ? version(quad.texture) : 0};
    hash = Mix(hash, texture, sizeof(texture));
    for (int y = first.y; y <= last.y; ++y) {
      for (int x = first.x; x <= last.x; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(grid_.x) + static_cast<std::size_t>(x);
        fingerprints[i] = (fingerprints[i] ^ hash) * kPrime;
        covered[i] = 1;
        if (!opaque[i] && quad.cover.Encloses(tileRect(x, y))) opaque[i] = 1;
      }
    }
  }

  std::vector<State> states(count, State::Empty);
  counts_ = Counts{};
  for (std::size_t i = 0; i < count; ++i) {
    Tile& tile = tiles_[i];
    State state = State::Empty;
    if (!covered[i]) {
      tile.kept = false;
      ++counts_.empty;
    } else if (fresh_ || fingerprints[i] != tile.fingerprint) {
      state = State::Live;
      tile.kept = false;
      ++counts_.live;
    } else if (!tile.kept) {
      state = State::Settling;
      tile.kept = true;  // drawn into the layer this frame
      ++counts_.settling;
    } else {
      state = opaque[i] ? State::KeptOpaque : State::KeptBlended;
      ++counts_.kept;
    }
    tile.fingerprint = fingerprints[i];
    states[i] = state;
  }
  fresh_ = false;

  liveRects_ = RectsOf(states, [](State s) { return s == State::Live; });
  settlingRects_ = RectsOf(states, [](State s) { return s == State::Settling; });
  keptOpaque_ = RectsOf(states, [](State s) { return s == State::KeptOpaque; });
  keptBlended_ = RectsOf(states, [](State s) { return s == State::KeptBlended; });
  notKept_ = RectsOf(states, [](State s) { return s != State::KeptOpaque && s != State::KeptBlended; });
  CutInto(frame, liveRects_, live_);
  CutInto(frame, settlingRects_, settling_);
}

std::vector<Rect> UiLayer::RectsOf(const std::vector<State>& states, bool (*wanted)(State)) const {
  struct Run {
    int x0, x1, y0;  // tiles [x0, x1) from row y0 up to the row before
  };
  std::vector<Rect> rects;
  std::vector<Run> open, next;
  const glm::vec2 size(window_);
  auto close = [&](const Run& run, int y1) {
    const glm::vec2 lo(static_cast<float>(run.x0 * kTile), static_cast<float>(run.y0 * kTile));
    const glm::vec2 hi = glm::min(glm::vec2(static_cast<float>(run.x1 * kTile), static_cast<float>(y1 * kTile)), size);
    rects.push_back(Rect{lo, hi - lo});
  };
  for (int y = 0; y <= grid_.y; ++y) {
    next.clear();
    for (int x = 0; y < grid_.y && x < grid_.x;) {
      const auto at = [&](int column) {
        return wanted(states[static_cast<std::size_t>(y) * static_cast<std::size_t>(grid_.x) + static_cast<std::size_t>(column)]);
      };
      if (!at(x)) {
        ++x;
        continue;
      }
      int end = x;
      while (end < grid_.x && at(end)) ++end;
      next.push_back(Run{x, end, y});
      x = end;
    }
    // A run the same as one of the row below carries that rectangle on; the others end.
    for (Run& run : next) {
      auto same = std::find_if(open.begin(), open.end(), [&](const Run& o) { return o.x0 == run.x0 && o.x1 == run.x1; });
      if (same != open.end()) {
        run.y0 = same->y0;
        open.erase(same);
      }
    }
    for (const Run& run : open) close(run, y);
    open.swap(next);
  }
  return rects;
}

void UiLayer::CutInto(const Draw2D& frame, const std::vector<Rect>& rects, Draw2D& out) const {
  out.Clear();
  out.SetScreen(glm::vec2(window_));
  const float piece = static_cast<float>(kPiece);
  for (const Rect& rect : rects) {
    for (float y = rect.min.y; y < rect.Max().y; y += piece) {
      for (float x = rect.min.x; x < rect.Max().x; x += piece) {
        const glm::vec2 lo(x, y);
        const Rect part{lo, glm::min(lo + glm::vec2(piece), rect.Max()) - lo};
        for (std::uint32_t q : frame.DrawOrder()) {
          if (frame.Quads()[q].rect.Overlaps(part)) out.AddClipped(frame, q, part);
        }
      }
    }
  }
}

}  // namespace engine
