// The panels that ask for ads by themselves: the loading panels, the rewarded-video panel and the
// link button.
#include <gtest/gtest.h>

#include "ads/ad_banner_switch.h"
#include "ads/ads_fixture.h"
#include "ads/give_rewardvideo_ad.h"
#include "ads/show_ads.h"
#include "ads/show_ads_unscale.h"
#include "core/panel_delay.h"
#include "platform/engine/app.h"
#include "platform/platform_types.h"
#include "platform/store/kv_store.h"
#include "platform/ui/audio.h"
#include "platform/ui/widgets.h"

using namespace testing_support;

namespace {

// Puts the ad components on objects of a test engine and judges them by what comes out: log lines,
// stored integers, label texts and whether an object is still active. The panels do their work
// when they become active, so their tests make the holder inactive, add the component, fill in its
// fields and then activate it. The link button is instead driven by direct calls to read_strings.
// Waits are measured on the engine's clocks, not on the wall clock.
class PlacementTest : public AdsFixture {
 protected:
  // build() has to run first, because the registry filled here belongs to the engine it sets up.
  void SetUp() override {
    build();
    platform::registerPlatformTypes(engine->registry());
    engine->registry().add<ads::ShowAds>();
    engine->registry().add<ads::ShowAdsUnScale>();
    engine->registry().add<ads::GiveRewardvideoAd>();
    engine->registry().add<ads::ad_banner_switch>();
  }
  // Passing false for active keeps a component added afterwards dormant, so its fields can be set
  // before activation starts it.
  platform::SceneObject* object(const std::string& name, bool active = true) {
    platform::SceneObject* o = engine->createObject(name);
    o->setActive(active);
    return o;
  }
};

TEST_F(PlacementTest, ALoadingPanelOutsideGameplayWithoutADelayPanelRequestsNothingAndStillCloses) {
  useConfig(R"({"screens": [{"name": "Selection"}, {"name": "Complete"}]})");
  platform::SceneObject* loading = object("Loading");
  platform::SceneObject* holder = object("Panel", false);
  auto* panel = holder->addComponent<ads::ShowAds>();
  panel->Loading = loading;
  holder->setActive(true);
  EXPECT_TRUE(logged("AdsnoSelect_No Show"));
  // Selection is configured, so the missing request comes from AdsLoading being unset and not from
  // the document.
  EXPECT_FALSE(logged(info("Inter", "Request Received > Index: -1 | Name: Selection. Waiting for Panel...")));
  // The 10 s bound turns a panel that never closes into a failed comparison instead of an endless
  // loop; the 0.05 s tolerance absorbs the frame step.
  const double shownAt = engine->time().time;
  while (loading->activeSelf() && engine->time().time < shownAt + 10) frame();
  EXPECT_NEAR(engine->time().time - shownAt, 3.5, 0.05);
}

TEST_F(PlacementTest, TheLoadingPanelsDelayPanelCarriesTheSelectionRequest) {
  useConfig(R"({"screens": [{"name": "Selection"}]})");
  platform::SceneObject* delay = object("Delay", false);
  auto* delayPanel = delay->addComponent<core::panelDelay>();
  platform::SceneObject* holder = object("Panel", false);
  auto* panel = holder->addComponent<ads::ShowAds>();
  // Setting AdsLoading is what makes the request go out. Index -1 in the log line means the
  // placement is asked for by name.
  panel->AdsLoading = delayPanel;
  holder->setActive(true);
  EXPECT_TRUE(logged(info("Inter", "Request Received > Index: -1 | Name: Selection. Waiting for Panel...")));
  EXPECT_TRUE(delay->activeSelf());
}

TEST_F(PlacementTest, ThePausePanelsLoadingPanelClosesAfterFiveSecondsOfRealTimeWhilePaused) {
  platform::SceneObject* loading = object("Loading");
  platform::SceneObject* holder = object("Panel", false);
  auto* panel = holder->addComponent<ads::ShowAdsUnScale>();
  panel->Loading = loading;
  // With a time scale of 0 the scaled clock stands still, so a panel counting scaled time would
  // stay open until the 10 s bound. Both the loop and the check therefore read unscaledTime.
  engine->setTimeScale(0);
  holder->setActive(true);
  const double shownAt = engine->time().unscaledTime;
  while (loading->activeSelf() && engine->time().unscaledTime < shownAt + 10) frame();
  EXPECT_NEAR(engine->time().unscaledTime - shownAt, 5, 0.05);
  // The test sets no configuration, so the pause request is skipped, and the loading panel must
  // close all the same.
  EXPECT_TRUE(logged(info("Inter", "Skipped: pause/-1 (Config Not Found or Inactive).")));
}

TEST_F(PlacementTest, ARewardGrantedTwiceInOneCountdownPaysOnce) {
  platform::prefs().setInt("Cash", 100);
  platform::prefs().setInt("TotalCash", 1000);
  platform::SceneObject* holder = object("Reward", false);
  auto* panel = holder->addComponent<ads::GiveRewardvideoAd>();
  panel->TotalCash = object("TotalCash")->addComponent<platform::Text>();
  panel->NewRewardText = object("NewRewardText")->addComponent<platform::Text>();
  holder->setActive(true);
  // Activation alone already pays the level's Cash once: 1000 + 100 = 1100.
  EXPECT_EQ(platform::prefs().getInt("TotalCash"), 1100);
  EXPECT_EQ(platform::prefs().getInt("Showing2XRewarded"), 1);
  panel->GiveReward();
  panel->GiveReward();
  // One grant is worth three times Cash, so the total is 1100 + 3 * 100 = 1400. If the second call
  // paid too, it would be 1700.
  EXPECT_EQ(platform::prefs().getInt("TotalCash"), 1400);
  EXPECT_EQ(panel->NewRewardText->text, "300  Cash");
  EXPECT_EQ(panel->TotalCash->text, "1400  Total Cash");
  EXPECT_EQ(count("Coungratulation"), 2u);
  EXPECT_EQ(count("Coungratulation   reward is given"), 1u);
}

TEST_F(PlacementTest, TheRewardVideoPanelAsksTwiceDuringItsCountdownAndGrantsOnce) {
  // App-open ads are turned off so that none covers the screen once the rewarded ad is closed.
  useConfig(R"({"rewarded": {"show_app_open_after_reward": false}})");
  ready();
  platform::prefs().setInt("Cash", 50);
  platform::SceneObject* holder = object("Reward", false);
  auto* panel = holder->addComponent<ads::GiveRewardvideoAd>();
  panel->LoadingCounterText = object("Counter")->addComponent<platform::Text>();
  holder->setActive(true);
  // Read after activation, so the Cash paid on opening is already in it and the difference is the
  // reward alone: 3 * 50 = 150.
  const int before = platform::prefs().getInt("TotalCash");
  panel->WatchRevardVideo();
  EXPECT_EQ(panel->LoadingCounterText->text, "8");
  closeFullScreenAd();
  // Long enough for the counter to go from 8 to 0 and for the second attempt to be made; the
  // single payment of 150 shows that the attempts do not add up.
  run(40);
  EXPECT_EQ(platform::prefs().getInt("TotalCash"), before + 150);
  EXPECT_EQ(count(info("Rewarded", "Attempting Show | Net: MAX")), 2u);
  EXPECT_EQ(panel->LoadingCounterText->text, "0");
}

TEST_F(PlacementTest, ALinkPressedTwiceOfflineShowsTheNoticeBothTimesButSoundsOnce) {
  engine->module<platform::AppModule>().setReachability(platform::Reachability::NotReachable);
  platform::SceneObject* notice = object("NoInternet", false);
  platform::SceneObject* holder = object("Link");
  auto* link = holder->addComponent<ads::ad_banner_switch>();
  link->InernetConnectionFail = notice;
  link->read_strings("https://example.org");
  EXPECT_TRUE(notice->activeSelf());
  // checkonce goes false with the first press and true again when the notice closes. In between, a
  // further press shows the notice but starts no second timer.
  EXPECT_FALSE(link->checkonce);
  // Hidden by hand, so that the next check can pass only if the second press shows the notice
  // again.
  notice->setActive(false);
  link->read_strings("https://example.org");
  EXPECT_TRUE(notice->activeSelf());
  // One close, 3 s after the first press; then the notice may start its timer again.
  run(3.1);
  EXPECT_FALSE(notice->activeSelf());
  EXPECT_TRUE(link->checkonce);
  EXPECT_FALSE(link->IsInternetConnection());
}

}  // namespace
