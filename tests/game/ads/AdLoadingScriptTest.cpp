/*
 * Tests the overlay shown while a rewarded ad loads: its text, its 20-second time-out and its
 * delayed close. The fixture installs English texts, starts the ads and builds the overlay
 * inactive, so a test's own SetActive(true) is the moment the script starts timing. Failures come
 * either from letting the time run out or from raising the facade's load-failed event directly.
 */
#include "game/ads/AdLoadingScript.h"

#include <gtest/gtest.h>

#include "engine/services/localization/Localization.h"
#include "tests/game/ads/AdsWorld.h"

namespace {

using Velmora::Ads::BannerPlacement;

class AdLoadingScriptTest : public testing_support::AdsWorld {
 protected:
  void SetUp() override {
    AdsWorld::SetUp();
    engine::Localization::Main().SetTranslations(
        "English", {{"Loading Ad", "Loading ad..."}, {"Loading Ad Failed", "The ad failed to load"}});
    engine::Localization::Main().SetCurrentLanguage("English");
    StartAds();
    overlay = &world->CreateObject("AdLoading");
    engine::Object& label = world->CreateObject("LoadingText");
    label.SetParent(overlay);
    text = &label.AddComponent<engine::Text>();
    // Inactive before the script is added, so the script is not enabled until its label is
    // assigned.
    overlay->SetActive(false);
    script = &overlay->AddComponent<AdLoadingScript>();
    script->loadingTxt = text;
  }
  void TearDown() override {
    // Localization::Main() is shared, so texts left here would leak into later tests.
    engine::Localization::Main().Clear();
    AdsWorld::TearDown();
  }

  engine::Object* overlay = nullptr;
  engine::Text* text = nullptr;
  AdLoadingScript* script = nullptr;
};

TEST_F(AdLoadingScriptTest, ShowingStartsTheTimeOutAndHidesTheBanners) {
  facade->ShowBanner(BannerPlacement::TOP);
  overlay->SetActive(true);
  EXPECT_EQ(text->text, "Loading ad...");
  EXPECT_TRUE(script->canStart);
  EXPECT_FALSE(Adapt().bannerViews[0]->IsVisible());
  // The script listens only while shown: one handler now, none once hidden.
  EXPECT_EQ(facade->OnRewardedLoadFailedEvent.HandlerCount(), 1u);
  overlay->SetActive(false);  // hidden by a page
  EXPECT_EQ(facade->OnRewardedLoadFailedEvent.HandlerCount(), 0u);
  EXPECT_FALSE(script->canStart);
  EXPECT_EQ(script->timer, 0.0f);
}

TEST_F(AdLoadingScriptTest, NothingFor20SecondsShowsTheFailureAndClosesHalfASecondLater) {
  overlay->SetActive(true);
  world->RunFor(19.8);
  EXPECT_EQ(text->text, "Loading ad...");
  // 19.8 + 0.3 = 20.1 s passes the time-out, but the overlay stays up to show the message.
  world->RunFor(0.3);
  EXPECT_EQ(text->text, "The ad failed to load");
  EXPECT_FALSE(script->canStart);
  EXPECT_TRUE(overlay->ActiveSelf());
  world->RunFor(0.55);
  EXPECT_FALSE(overlay->ActiveSelf());
}

TEST_F(AdLoadingScriptTest, ALoadFailureStopsTheTimeOutAndClosesOnce) {
  overlay->SetActive(true);
  world->RunFor(19.9);
  // Fails 0.1 s before the time-out, so the next 0.3 s would cross 20 s if the timer still ran.
  facade->OnRewardedLoadFailed("No fill.");
  EXPECT_EQ(text->text, "The ad failed to load");
  const float stopped = script->timer;
  world->RunFor(0.3);  // past 20 s: the stopped time-out does not fire again
  EXPECT_EQ(script->timer, stopped);
  EXPECT_TRUE(overlay->ActiveSelf());
  world->RunFor(0.25);
  EXPECT_FALSE(overlay->ActiveSelf());
}

TEST_F(AdLoadingScriptTest, ShowingAgainStartsFresh) {
  overlay->SetActive(true);
  facade->OnRewardedLoadFailed("No fill.");
  world->RunFor(0.2);
  overlay->SetActive(false);  // a page hides it before its own close is due
  // The close from the first showing was due 0.3 s from now, well inside the 19.5 s run below.
  overlay->SetActive(true);
  EXPECT_EQ(text->text, "Loading ad...");
  EXPECT_EQ(script->timer, 0.0f);
  world->RunFor(19.5);  // the earlier close must not cut this showing short
  EXPECT_TRUE(overlay->ActiveSelf());
  EXPECT_EQ(text->text, "Loading ad...");
}

TEST_F(AdLoadingScriptTest, AMissingTranslationShowsTheEmptyText) {
  engine::Localization::Main().SetTranslations("Klingon", {});
  engine::Localization::Main().SetCurrentLanguage("Klingon");
  // Placeholder text that shows whether the script really overwrites the label.
  text->text = "stale";
  overlay->SetActive(true);
  EXPECT_EQ(text->text, "");
}

}  // namespace
