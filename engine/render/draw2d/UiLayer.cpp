/*
 * Plans which parts of the window's UI are drawn anew and which come from the kept layer, by
 * comparing a hash of each tile's quads with the one from the previous call. Update folds every
 * visible quad into the tiles it touches, gives each tile a state, merges equal tiles into
 * rectangles and cuts the frame's quads to the live and settling ones. A tile counts as kept from
 * the moment it is planned as settling, so the caller must draw each plan or call Forget.
 */
#include "engine/render/draw2d/UiLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr std::uint64_t kBasis = 0xcbf29ce484222325ull;
constexpr std::uint64_t kPrime = 0x100000001b3ull;

// Folds whole 64-bit words in (every input here is a multiple of eight bytes long).
std::uint64_t Mix(std::uint64_t hash, const void* data, std::size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  // Stops at the last whole word: up to seven trailing bytes would be left out of the hash.
  for (std::size_t i = 0; i + 8 <= bytes; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, p + i, 8);
    hash = (hash ^ word) * kPrime;
    // Multiplying carries differences only upwards, so the shift brings high bits back down before
    // the next word.
    hash ^= hash >> 29;
  }
  return hash;
}

}  // namespace

// The fingerprints stay, but fresh_ makes the next Update treat each covered tile as changed: live
// then, settling in the call after and shown from the layer in the third, if its quads stay the
// same.
void UiLayer::Forget() {
  for (Tile& tile : tiles_) tile.kept = false;
  fresh_ = true;
}

void UiLayer::Update(const Draw2D& frame, glm::ivec2 window, const TextureVersion& version) {
  window = glm::max(window, glm::ivec2(1));
  if (window != window_) {
    window_ = window;
    // Rounds up so that a partial tile at the right or top edge counts: 100 pixels give (100 + 15)
    // / 16 = 7 tiles, the last 4 pixels wide.
    grid_ = (window + glm::ivec2(kTile - 1)) / kTile;
    tiles_.assign(static_cast<std::size_t>(grid_.x) * static_cast<std::size_t>(grid_.y), Tile{});
    fresh_ = true;
  }
  const std::size_t count = tiles_.size();
  fingerprints_.assign(count, kBasis);
  covered_.assign(count, 0);
  opaque_.assign(count, 0);
  const glm::vec2 size(window_);
  const float tileSize = static_cast<float>(kTile);
  for (std::uint32_t q : frame.DrawOrder()) {
    const Draw2D::Quad& quad = frame.Quads()[q];
    const glm::vec2 lo = glm::max(quad.rect.min, glm::vec2(0.0f));
    const glm::vec2 hi = glm::min(quad.rect.Max(), size);
    if (hi.x <= lo.x || hi.y <= lo.y) continue;
    const glm::ivec2 first = glm::ivec2(glm::floor(lo / tileSize));
    // A quad ending on a tile border does not touch the next tile: from x = 10 to 32 it spans
    // tiles 0 to ceil(2) - 1 = 1.
    const glm::ivec2 last = glm::min(glm::ivec2(glm::ceil(hi / tileSize)) - 1, grid_ - 1);
    // The tiles wholly inside the quad's cover (the window's edge counting as the tile's).
    glm::ivec2 coverFirst(1), coverLast(0);
    if (!quad.cover.Empty()) {
      // Rounded inwards, so a partly covered tile is not marked opaque: a cover from 10 to 70
      // gives tiles 1 to 3. Without a cover the range stays 1 to 0, which holds no tile.
      coverFirst = glm::ivec2(glm::ceil(quad.cover.min / tileSize));
      const glm::vec2 coverHi = quad.cover.Max();
      coverLast = glm::ivec2(glm::floor(coverHi / tileSize)) - 1;
      if (coverHi.x >= size.x) coverLast.x = grid_.x - 1;
      if (coverHi.y >= size.y) coverLast.y = grid_.y - 1;
    }
    // Hashes the whole quad, not its part in a tile, so a change anywhere in it makes all the
    // tiles it touches live.
    std::uint64_t hash = Mix(kBasis, &frame.Vertices()[4 * q], 4 * sizeof(Vertex2D));
    // Without a version callback, new pixels under the same texture id do not change the
    // fingerprint.
    const std::uint64_t texture[2] = {quad.texture, quad.texture != 0 && version ? version(quad.texture) : 0};
    hash = Mix(hash, texture, sizeof(texture));
    for (int y = first.y; y <= last.y; ++y) {
      const bool coverRow = y >= coverFirst.y && y <= coverLast.y;
      std::size_t i =
          static_cast<std::size_t>(y) * static_cast<std::size_t>(grid_.x) + static_cast<std::size_t>(first.x);
      for (int x = first.x; x <= last.x; ++x, ++i) {
        // Xor followed by multiply depends on order, so quads that swap places in a tile change it
        // too.
        fingerprints_[i] = (fingerprints_[i] ^ hash) * kPrime;
        covered_[i] = 1;
        if (coverRow && x >= coverFirst.x && x <= coverLast.x) opaque_[i] = 1;
      }
    }
  }

  std::vector<State>& states = states_;
  states.assign(count, State::Empty);
  counts_ = Counts{};
  for (std::size_t i = 0; i < count; ++i) {
    Tile& tile = tiles_[i];
    State state = State::Empty;
    if (!covered_[i]) {
      tile.kept = false;
      ++counts_.empty;
    } else if (fresh_ || fingerprints_[i] != tile.fingerprint) {
      state = State::Live;
      tile.kept = false;
      ++counts_.live;
    } else if (!tile.kept) {
      state = State::Settling;
      tile.kept = true;  // drawn into the layer this frame
      ++counts_.settling;
    } else {
      state = opaque_[i] ? State::KeptOpaque : State::KeptBlended;
      ++counts_.kept;
    }
    tile.fingerprint = fingerprints_[i];
    states[i] = state;
  }
  fresh_ = false;

  // The same states in the same window as the frame before give the same regions.
  if (states_ != lastStates_ || window_ != lastWindow_) {
    std::vector<std::vector<Rect>> drawn = RectsOf(2, [](State s) {
      return s == State::Live ? 0 : s == State::Settling ? 1 : -1;
    });
    // No state maps to -1 here, so the three lists together cover the whole window without
    // overlap.
    std::vector<std::vector<Rect>> shown = RectsOf(3, [](State s) {
      return s == State::KeptOpaque ? 0 : s == State::KeptBlended ? 1 : 2;
    });
    liveRects_ = std::move(drawn[0]);
    settlingRects_ = std::move(drawn[1]);
    keptOpaque_ = std::move(shown[0]);
    keptBlended_ = std::move(shown[1]);
    notKept_ = std::move(shown[2]);
    lastStates_ = states_;
    lastWindow_ = window_;
  }
  // Cut on each call, even when the regions are reused, because the quads inside a live tile
  // differ from the last frame's.
  CutInto(frame, liveRects_, live_);
  CutInto(frame, settlingRects_, settling_);
}

std::vector<std::vector<Rect>> UiLayer::RectsOf(int classes, int (*classOf)(State)) const {
  struct Run {
    int kind, x0, x1, y0;  // tiles [x0, x1) of a class, from row y0 up to the row before
  };
  std::vector<std::vector<Rect>> rects(static_cast<std::size_t>(classes));
  std::vector<Run> open, next;
  const glm::vec2 size(window_);
  auto close = [&](const Run& run, int y1) {
    const glm::vec2 lo(static_cast<float>(run.x0 * kTile), static_cast<float>(run.y0 * kTile));
    const glm::vec2 hi = glm::min(glm::vec2(static_cast<float>(run.x1 * kTile), static_cast<float>(y1 * kTile)), size);
    rects[static_cast<std::size_t>(run.kind)].push_back(Rect{lo, hi - lo});
  };
  // The extra pass at grid_.y has no row, so its empty run list closes the rectangles still open.
  for (int y = 0; y <= grid_.y; ++y) {
    next.clear();
    const State* row =
        y < grid_.y ? &states_[static_cast<std::size_t>(y) * static_cast<std::size_t>(grid_.x)] : nullptr;
    for (int x = 0; row != nullptr && x < grid_.x;) {
      const int kind = classOf(row[x]);
      int end = x + 1;
      while (end < grid_.x && classOf(row[end]) == kind) ++end;
      if (kind >= 0) next.push_back(Run{kind, x, end, y});
      x = end;
    }
    // Runs come left to right in both rows: one the same as a run of the row below carries
    // that rectangle on; the others below end.
    std::size_t below = 0;
    for (Run& run : next) {
      while (below < open.size() && open[below].x0 < run.x0) close(open[below++], y);
      // Only an equal span of the same class continues. Tiles 2 to 4 in rows 0 and 1, then 2 to 5
      // in row 2, close one rectangle of 48 by 32 pixels and open another.
      if (below < open.size() && open[below].x0 == run.x0 && open[below].x1 == run.x1 && open[below].kind == run.kind) {
        run.y0 = open[below++].y0;
      }
    }
    while (below < open.size()) close(open[below++], y);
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
        // Pieces do not overlap, so only the order within one matters, and that follows the
        // frame's draw order.
        for (std::uint32_t q : frame.DrawOrder()) {
          if (frame.Quads()[q].rect.Overlaps(part)) out.AddClipped(frame, q, part);
        }
      }
    }
  }
}

}  // namespace engine
