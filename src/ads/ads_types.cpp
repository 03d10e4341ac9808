#include "ads/ads_types.h"

#include "ads/ads_manager.h"

namespace ads {

void registerTypes(platform::Registry& registry) {
  registry.add<AdsBannerModule>();
  registry.add<AdsInterstitialModule>();
  registry.add<AdsRewardedModule>();
  registry.add<AdsManager>();
}

}  // namespace ads
