/*
 * Pairs the rectangle banner's show and hide calls so that the banner goes when the page does.
 */
#include "game/overlays/LoadingPage.h"

#include "game/ads/AdManager.h"

namespace Velmora {

void LoadingPage::OnEnable() { Ads::AdManager::Instance()->ShowBanner(Ads::BannerPlacement::RECTANGLE); }

void LoadingPage::OnDisable() { Ads::AdManager::Instance()->HideBanner(Ads::BannerPlacement::RECTANGLE); }

}  // namespace Velmora
