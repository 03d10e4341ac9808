/*
 * Turns each ad revenue report into one "ad_revenue" event and hands it to the module's own
 * Analytics log, which does the formatting, locking and writing.
 */
#include "platform/services/attribution.h"

namespace platform {

void Attribution::reportAdRevenue(const AdRevenueReport& r) {
  // AnalyticsValue has no constructor for the enum, hence the cast: AppLovinMax is written as 3.
  log_.logEvent("ad_revenue", {{"monetization_network", r.monetizationNetwork},
                               {"mediation_network", static_cast<int>(r.mediationNetwork)},
                               {"revenue", r.revenue},
                               {"currency", r.currency},
                               {"ad_unit", r.adUnit},
                               {"ad_type", r.adType}});
}

}  // namespace platform
