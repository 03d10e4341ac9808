// Three banner positions: the small banners top right ("Right") and top left ("Left") and the medium
// rectangle bottom left ("MRec"). Screens say which they want shown; the module remembers it, picks the
// network per position from the configuration, shows whichever network has a loaded view, creates and
// loads views lazily, and applies the requests again whenever a network or a view becomes ready.
#pragma once

#include <memory>
#include <string>

#include "ads/ads_module.h"

namespace platform::adsdk {
class AdMobBannerView;
}

namespace ads {

class AdsBannerModule : public AdsModule {
  ROADCREW_TYPE(AdsBannerModule)
 public:
  static void reflect(platform::TypeBuilder<AdsBannerModule>& t);

  void ShowSmallBannerRight();
  void ShowSmallBannerLeft();
  void ShowMRec();
  void HideSmallBannerRight();
  void HideSmallBannerLeft();
  void HideMRec();

  void RefreshAll();
  void RefreshIfActive(const std::string& pos);
  void RefreshBanner(const BannerConfig& config, const std::string& pos);
  void HideByType(const std::string& pos);

  void InitializeMax() { RefreshAll(); }
  void InitializeAdMob() { RefreshAll(); }
  void WatchdogCheck() { RefreshAll(); }

  // For tests: whether a position is requested, and whether each network's view exists.
  bool requested(const std::string& pos) const;
  bool maxCreated(const std::string& pos) const;
  bool admobCreated(const std::string& pos) const;

 private:
  // One position's state: its request and each network's view.
  struct Position {
    bool req = false;
    bool maxCreated = false;
    bool maxLoaded = false;
    std::shared_ptr<platform::adsdk::AdMobBannerView> admob;
    bool admobLoaded = false;
    bool admobLoading = false;
  };

  bool ShowMax(const std::string& pos);
  bool ShowAdMob(const std::string& pos);
  void LoadMax(const std::string& pos);
  void LoadAdMob(const std::string& pos);
  void CreateAdMobBanner(const std::string& pos);
  std::string GetMaxID(const std::string& pos) const;
  static const BannerConfig& configOf(const MasterAdConfig& config, const std::string& pos);
  Position* at(const std::string& pos);
  const Position* at(const std::string& pos) const;
  void request(const std::string& pos, bool shown);

  Position right_, left_, mrec_;
  bool maxBannerEventsSet_ = false;
  bool maxMrecEventsSet_ = false;
};

}  // namespace ads
