#pragma once
// The rewarded-ad loading overlay's behaviour. While shown it waits for the video; it shows
// the failure text and closes itself half a second later when the network reports that the
// video failed to load, or when nothing has happened for `waitTime` seconds.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class AdLoadingScript : public engine::Component {
 public:
  engine::Ref<engine::Text> loadingTxt;
  float timer = 0.0f;
  float waitTime = 20.0f;
  bool canStart = false;

  void OnRewardedLoadFailed(std::string failReason);
  void Disable();

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnCloned(const engine::CloneMap& map) override { map.Remap(loadingTxt); }
  const engine::MethodTable& Methods() const override;

 private:
  void ShowTerm(const char* term);
  void Fail();
};
