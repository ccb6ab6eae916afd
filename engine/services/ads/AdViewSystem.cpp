/*
 * Mirrors the ad network's state onto UI widgets once per frame. The first LateStep builds the
 * widget tree, and each LateStep then copies the visible banners and the full-screen ad onto it,
 * so the network stays the one owner of ad state. Input runs the other way: the close button and
 * the cancel key only ask the network to close the ad, and the overlay goes away at the next Sync.
 * Build uses the safe area fetched in Attached, so that has to run first.
 */
#include "engine/services/ads/AdViewSystem.h"

#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

glm::vec4 ViewColour(const std::array<float, 4>& rgba) { return {rgba[0], rgba[1], rgba[2], rgba[3]}; }

// Anchor (and pivot) of each banner position.
glm::vec2 AnchorOf(AdPosition position) {
  switch (position) {
    case AdPosition::Top: return {0.5f, 1.0f};
    case AdPosition::Bottom: return {0.5f, 0.0f};
    case AdPosition::TopLeft: return {0.0f, 1.0f};
    case AdPosition::TopRight: return {1.0f, 1.0f};
    case AdPosition::BottomLeft: return {0.0f, 0.0f};
    case AdPosition::BottomRight: return {1.0f, 0.0f};
    case AdPosition::Center: return {0.5f, 0.5f};
  }
  // Reached only by a value outside the enum; it falls back to the centre.
  return {0.5f, 0.5f};
}

Object& Child(Object& parent, const std::string& name) {
  Object& child = parent.GetWorld().CreateObject(name);
  child.SetParent(&parent);
  child.AddComponent<RectTransform>();
  return child;
}

Text& AddText(Object& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax, float size) {
  Object& object = Child(parent, name);
  auto& rect = *object.GetComponent<RectTransform>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.sizeDelta = glm::vec2(0.0f);
  Text& text = object.AddComponent<Text>();
  text.fontSize = size;
  return text;
}

}  // namespace

// The enum's value is the index, so the order of AdPosition, the array size of 7 and the loop in
// Build have to change together.
Object* AdViewSystem::BannerAt(AdPosition position) const { return banners_[static_cast<std::size_t>(position)].Get(); }

void AdViewSystem::Attached(World& world) { safeArea_ = &world.GetSystem<SafeArea>(); }

void AdViewSystem::LateStep(World& world, float) {
  if (!root_) Build(world);
  Sync();
}

void AdViewSystem::Build(World& world) {
  Object& root = world.CreateObject("HouseAds");
  world.KeepAlive(root);
  root.AddComponent<RectTransform>().Stretch();
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.referenceResolution = {731.0f, 411.0f};
  canvas.sortingOrder = kSortingOrder;
  root_ = &root;

  for (std::size_t i = 0; i < banners_.size(); ++i) {
    Object& banner = Child(root, "Banner");
    const glm::vec2 anchor = AnchorOf(static_cast<AdPosition>(i));
    // The anchor doubles as the pivot, so a TopRight banner has its own top right corner in the
    // screen's. The 320 by 50 size only holds until Sync sets the banner's real one.
    banner.GetComponent<RectTransform>()->Place(anchor, glm::vec2(0.0f), glm::vec2(320.0f, 50.0f), anchor);
    banner.AddComponent<Image>();
    bannerViews_[i].emplace(banner);
    banner.SetActive(false);
    banners_[i] = &banner;
    safeArea_->AddCover(banner);  // the UI keeps clear of every banner shown
  }

  Object& overlay = Child(root, "FullScreenAd");
  overlay.GetComponent<RectTransform>()->Stretch();
  overlay.AddComponent<Image>();  // catches every tap, so nothing beneath reacts
  fullScreenView_.emplace(overlay);
  // The box is given as fractions of the overlay: 0.43 of 731 by 0.10 of 411 is about 314 by 41
  // units.
  countdown_ = &AddText(overlay, "Countdown", {0.52f, 0.06f}, {0.95f, 0.16f}, 16.0f);
  countdown_->alignment = TextAlign::Left;
  Object& close = Child(overlay, "Close");
  close.GetComponent<RectTransform>()->Place({1.0f, 1.0f}, {-8.0f, -8.0f}, {36.0f, 36.0f}, {1.0f, 1.0f});
  Image& closeImage = close.AddComponent<Image>();
  closeImage.color = {0.0f, 0.0f, 0.0f, 0.6f};
  // Half of the 36-unit side, which rounds the square into a disc.
  closeImage.cornerRadius = 18.0f;
  AddText(close, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}, 20.0f).text = "X";
  close.AddComponent<Button>().onClick.Add(this, [this] { network_.CloseShowing(); });
  close_ = &close;
  // The ad is the screen on top while it shows: keys reach nothing under it. Return on the
  // focused close button, or Escape, closes it once it can close; before that they do nothing.
  FocusScope& scope = overlay.AddComponent<FocusScope>();
  scope.firstSelected = &close;
  scope.onCancel.Add(this, [this] {
    // The button's state comes from the last Sync, so the cancel key starts to work only once the
    // player can see the button. CloseShowing checks the network's own state again.
    if (Object* button = close_.Get(); button != nullptr && button->ActiveInHierarchy()) network_.CloseShowing();
  });
  overlay.SetActive(false);
  fullScreen_ = &overlay;
}

void AdViewSystem::Sync() {
  // One slot per position: when two visible banners share one, the later created takes it, because
  // VisibleBanners lists them in creation order. The raw pointers rely on the banners' holders
  // keeping them alive through this call.
  std::array<const BannerView*, 7> shown{};
  for (const auto& banner : network_.VisibleBanners())
    shown[static_cast<std::size_t>(banner->Position())] = banner.get();
  for (std::size_t i = 0; i < banners_.size(); ++i) {
    Object* widget = banners_[i].Get();
    if (widget == nullptr) continue;
    const BannerView* banner = shown[i];
    widget->SetActive(banner != nullptr);
    if (banner == nullptr || banner->Creative() == nullptr) continue;
    const glm::vec2 size(static_cast<float>(banner->Size().width), static_cast<float>(banner->Size().height));
    widget->GetComponent<RectTransform>()->sizeDelta = size;
    bannerViews_[i]->Show(*banner->Creative(), size);
  }

  Object* overlay = fullScreen_.Get();
  if (overlay == nullptr) return;
  // Holds a share of the ad until the end of Sync, so it cannot go away between the reads below.
  const auto ad = network_.Showing();
  overlay->SetActive(ad != nullptr);
  if (!ad) return;
  if (const AdCreative* creative = ad->Creative()) {
    fullScreenView_->Show(*creative, root_->GetComponent<Canvas>()->referenceResolution);
    countdown_->color = ViewColour(creative->foreground);
  }
  const double wait = ad->SecondsUntilClosable();
  if (ad->CanClose()) {
    countdown_->text = ad->IsRewarded() ? "Reward earned" : "";
  } else {
    // Rounded up, so 4.2 seconds left reads as 5 and the count does not reach 0 early. It can read
    // 0 for a moment, when the time is up but the queue has not yet delivered the reward.
    const int seconds = static_cast<int>(std::ceil(wait));
    countdown_->text = ad->IsRewarded() ? "Reward in " + std::to_string(seconds) + " s" : "";
  }
  close_->SetActive(ad->CanClose());
}

}  // namespace engine
