#pragma once
// Puts the house-ad network's banners and full-screen ads on screen as UI widgets, which the
// renderer draws like any other UI and the input dispatcher taps like any other button.
//
// One kept-alive canvas ("HouseAds", above every other canvas) holds a widget per banner
// position and one full-screen overlay: the creative composed for its size (AdCreativeView), a
// countdown line for rewarded ads, and the close button, shown once the ad can close. Tapping
// it closes the ad. The overlay is a focus scope: while it shows it owns the keys, and Return on
// its close button or Escape closes it once it can close. The widgets follow the network's state
// at the end of every frame. The banner widgets are the safe area's covers
// (engine/ui/SafeArea.h): the UI lays out in what they leave free.
//
// The canvas is laid out in the density-independent units ad sizes are given in, for a
// 1080-pixel-high landscape phone screen (731 by 411 units).
#include <array>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/services/ads/AdCreativeView.h"
#include "engine/services/ads/HouseAdNetwork.h"

namespace engine {

class Object;
class SafeArea;
class Text;

class AdViewSystem final : public System {
 public:
  static constexpr int kSortingOrder = 1000;

  explicit AdViewSystem(HouseAdNetwork& network) : network_(network) {}
  int Order() const override { return 100; }
  // Makes the safe area the banners are covers of (not while the frame walks the systems).
  void Attached(World& world) override;
  void LateStep(World& world, float dt) override;

  // The widgets, for tests and tools; nullptr before the first frame.
  Object* Root() const { return root_.Get(); }
  Object* BannerAt(AdPosition position) const;
  Object* FullScreen() const { return fullScreen_.Get(); }
  Object* CloseButton() const { return close_.Get(); }

 private:
  void Build(World& world);
  void Sync();

  HouseAdNetwork& network_;
  SafeArea* safeArea_ = nullptr;
  Ref<Object> root_;
  std::array<Ref<Object>, 7> banners_;  // by AdPosition
  std::array<std::optional<AdCreativeView>, 7> bannerViews_;
  Ref<Object> fullScreen_;
  std::optional<AdCreativeView> fullScreenView_;
  Ref<Text> countdown_;
  Ref<Object> close_;
};

}  // namespace engine
