#pragma once
// Base of the ad network adapters, and the table through which the facade reaches an
// adapter's operations by name.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "game/ads/AdPlacements.h"

namespace Velmora::Ads {

class AdHelper;

// The public operations of an adapter type by name. Each takes the placement value (those
// without a placement ignore it) and answers a bool (false for those that answer nothing).
class AdOperationTable {
 public:
  using Operation = std::function<bool(AdHelper& adapter, std::int32_t placement)>;

  explicit AdOperationTable(std::string typeName) : typeName_(std::move(typeName)) {}

  template <class T>
  AdOperationTable& Add(std::string name, void (T::*method)()) {
    return Insert(std::move(name), [method](AdHelper& adapter, std::int32_t) {
      (static_cast<T&>(adapter).*method)();
      return false;
    });
  }
  template <class T, class Placement>
  AdOperationTable& Add(std::string name, void (T::*method)(Placement)) {
    return Insert(std::move(name), [method](AdHelper& adapter, std::int32_t placement) {
      (static_cast<T&>(adapter).*method)(static_cast<Placement>(placement));
      return false;
    });
  }
  template <class T, class Placement>
  AdOperationTable& Add(std::string name, bool (T::*method)(Placement)) {
    return Insert(std::move(name), [method](AdHelper& adapter, std::int32_t placement) {
      return (static_cast<T&>(adapter).*method)(static_cast<Placement>(placement));
    });
  }

  // The operation of exactly this name, or nullptr.
  const Operation* Find(std::string_view name) const {
    for (const auto& [entryName, operation] : entries_) {
      if (entryName == name) return &operation;
    }
    return nullptr;
  }
  const std::string& TypeName() const { return typeName_; }

 private:
  AdOperationTable& Insert(std::string name, Operation operation) {
    entries_.emplace_back(std::move(name), std::move(operation));
    return *this;
  }
  std::string typeName_;
  std::vector<std::pair<std::string, Operation>> entries_;
};

class AdHelper : public engine::Component {
 public:
  virtual void InitializeAdNetwork() = 0;
  virtual void ShowBanner(BannerPlacement placement) = 0;
  virtual void HideBanner(BannerPlacement placement) = 0;
  virtual bool IsInterstitialAvailable(InterstialPlacement placement) = 0;
  virtual void ShowInterstitial(InterstialPlacement placement) = 0;
  virtual bool IsRewardedAvailable(RewardPlacement placement) = 0;
  virtual void ShowRewarded(RewardPlacement placement) = 0;

  // The table of the concrete adapter type's public operations.
  virtual const AdOperationTable& Operations() const = 0;
};

}  // namespace Velmora::Ads
