/*
 * Enters the ad layer's enum and component types in the registry it is given; a new component
 * needs its own add line here and its header included above.
 */
#include "ads/ads_types.h"

#include "ads/ad_banner_switch.h"
#include "ads/ads_app_open_module.h"
#include "ads/ads_banner_module.h"
#include "ads/ads_interstitial_module.h"
#include "ads/ads_manager.h"
#include "ads/ads_rewarded_module.h"
#include "ads/give_rewardvideo_ad.h"
#include "ads/remote_config_initialize.h"
#include "ads/show_ads.h"
#include "ads/show_ads_unscale.h"

namespace ads {

void registerTypes(platform::Registry& registry) {
  // The names and numbers are paired by hand, so a new provider needs a pair of its own.
  registry.addEnum<AnalyticsProvider>("AnalyticsProvider", {{"Attribution", 0}, {"Solar", 1}});
  registry.add<AdsBannerModule>();
  registry.add<AdsInterstitialModule>();
  registry.add<AdsRewardedModule>();
  registry.add<AdsAppOpenModule>();
  registry.add<AdsManager>();
  registry.add<RemoteConfigInitialize>();
  registry.add<ShowAds>();
  registry.add<ShowAdsUnScale>();
  registry.add<GiveRewardvideoAd>();
  registry.add<ad_banner_switch>();
  registry.add<MediumBannerHandler>();
}

}  // namespace ads
