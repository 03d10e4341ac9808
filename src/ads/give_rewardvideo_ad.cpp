/*
 * Drives a reward panel: enabling it adds the stored Cash to TotalCash and arms one video offer,
 * and WatchRevardVideo runs a timed countdown that asks the rewarded module for a video twice. The
 * payment comes through a callback to GiveReward, not from the countdown, which never waits for
 * it. OneTimeReward ties the two together: onEnable sets it and the first payment clears it.
 * Balances live in the key-value store, and the labels are rewritten from there.
 */
#include "ads/give_rewardvideo_ad.h"

#include "ads/ads_manager.h"
#include "core/progress_keys.h"
#include "platform/engine/app.h"
#include "platform/store/kv_store.h"
#include "platform/ui/widgets.h"

namespace ads {

namespace {
constexpr const char* kShowing2XRewarded = "Showing2XRewarded";

// These helpers ignore an empty Ref, so a scene may leave out any of the panel's widgets. The
// button and text overloads switch the whole object that carries the component.
void setShown(const platform::Ref<platform::SceneObject>& obj, bool shown) {
  if (obj) obj->setActive(shown);
}
void setShown(const platform::Ref<platform::Button>& button, bool shown) {
  if (button) button->object().setActive(shown);
}
void setShown(const platform::Ref<platform::Text>& label, bool shown) {
  if (label) label->object().setActive(shown);
}
void setLabel(const platform::Ref<platform::Text>& label, const std::string& text) {
  if (label) label->setText(text);
}
}  // namespace

void GiveRewardvideoAd::reflect(platform::TypeBuilder<GiveRewardvideoAd>& t) {
  using G = GiveRewardvideoAd;
  t.field("LoadingPanel", &G::LoadingPanel)
      .field("loadCircle", &G::loadCircle)
      .field("internetprob", &G::internetprob)
      .field("loadingVideoText", &G::loadingVideoText)
      .field("videoLoadingFailed", &G::videoLoadingFailed)
      .field("LoadingCounterText", &G::LoadingCounterText)
      .field("currRewardText", &G::currRewardText)
      .field("NewRewardText", &G::NewRewardText)
      .field("TotalCash", &G::TotalCash)
      .field("LevelReward", &G::LevelReward)
      .field("NewReward", &G::NewReward)
      .field("RewardButton", &G::RewardButton)
      .field("OneTimeReward", &G::OneTimeReward)
      .method("WatchRevardVideo", &G::WatchRevardVideo)
      .method("GiveReward", &G::GiveReward);
}

void GiveRewardvideoAd::onEnable() {
  platform::KeyValueStore& store = platform::prefs();
  const int cash = core::storedProgress(core::keys::Cash);
  setLabel(currRewardText, std::to_string(cash) + "  Cash");
  // With Cash at 500 and TotalCash at 2000, this stores 2500. Cash itself is left unchanged, and
  // GiveReward reads it again to work out the video's amount.
  store.setInt(core::keys::TotalCash, core::storedProgress(core::keys::TotalCash) + cash);
  setLabel(TotalCash, std::to_string(core::storedProgress(core::keys::TotalCash)) + "  TotalCash");
  setShown(NewReward, false);
  setShown(RewardButton, true);
  setShown(loadingVideoText, true);
  store.setInt(kShowing2XRewarded, 1);
  OneTimeReward = true;
}

void GiveRewardvideoAd::WatchRevardVideo() { startRoutine(videoReward()); }

void GiveRewardvideoAd::requestVideo() {
  // The reward can arrive after the panel has been destroyed, so the callback holds a Ref and
  // tests it instead of keeping a bare this. With no manager or rewarded module nothing is
  // requested, and the countdown simply carries on.
  if (AdsManager* ads = AdsManager::Instance.get(); ads && ads->Rewarded)
    ads->Rewarded->ShowRewarded([self = platform::Ref<GiveRewardvideoAd>(this)] {
      if (self) self->GiveReward();
    });
}

platform::Routine GiveRewardvideoAd::videoReward() {
  setShown(LoadingPanel, true);
  // Hidden for the whole sequence, so the button cannot start a second countdown beside this one.
  setShown(RewardButton, false);
  const bool online =
      engine().module<platform::AppModule>().reachability() != platform::Reachability::NotReachable;
  // Offline, no video is requested: the spinner shows for 2 s, the connection notice for 2 s, and
  // then the button comes back for another try.
  if (!online) {
    setShown(LoadingCounterText, false);
    setShown(loadCircle, true);
    setShown(loadingVideoText, true);
    co_await platform::waitRealtime(2);
    setShown(loadCircle, false);
    setShown(loadingVideoText, false);
    setShown(internetprob, true);
    platform::logInfo("Error. Check internet connection!");
    co_await platform::waitRealtime(2);
    setShown(internetprob, false);
    setShown(RewardButton, true);
    setShown(LoadingPanel, false);
    co_await platform::waitRealtime(0.5f);
    co_return;
  }
  setShown(loadCircle, true);
  setShown(LoadingCounterText, true);
  // At normal game speed, 8 to 3 stay up 1.5 s each and 2 and 1 for 1 s each, so 0 appears about
  // 11 s after the first request.
  setLabel(LoadingCounterText, "8");
  setShown(internetprob, false);
  setShown(loadingVideoText, true);
  setShown(videoLoadingFailed, false);
  if (AdsManager* ads = AdsManager::Instance.get(); ads && ads->Banners) ads->Banners->HideMRec();
  requestVideo();
  co_await platform::waitRealtime(1);
  co_await platform::waitRealtime(0.5f);
  for (const char* n : {"7", "6", "5", "4"}) {
    setLabel(LoadingCounterText, n);
    co_await platform::waitRealtime(1.5f);
  }
  setLabel(LoadingCounterText, "3");
  co_await platform::wait(1.5f);
  setLabel(LoadingCounterText, "2");
  co_await platform::wait(1);
  setLabel(LoadingCounterText, "1");
  // A second request, about 10 s after the first, gives a video that finished loading during the
  // countdown its chance. Should both requests end in a reward, OneTimeReward lets only one pay.
  requestVideo();
  co_await platform::wait(1);
  setLabel(LoadingCounterText, "0");
  setShown(videoLoadingFailed, true);
  setShown(loadingVideoText, false);
  setShown(internetprob, false);
  // The failure text stays for 2 s before the panel closes and the widgets return to a state from
  // which the player can ask again.
  co_await platform::waitRealtime(2);
  setShown(LoadingPanel, false);
  setShown(RewardButton, true);
  setShown(LevelReward, true);
  setShown(NewReward, false);
  setShown(LoadingCounterText, false);
  setShown(loadCircle, false);
  co_await platform::waitRealtime(0.5f);
}

void GiveRewardvideoAd::GiveReward() {
  platform::logInfo("Coungratulation");
  // Only onEnable arms this again, so further calls during the same showing change nothing.
  if (!OneTimeReward) return;
  platform::logInfo("Coungratulation   reward is given");
  OneTimeReward = false;
  platform::KeyValueStore& store = platform::prefs();
  // Comes on top of the single amount onEnable has already paid. Continuing the example, 3 * 500 =
  // 1500 takes TotalCash from 2500 to 4000, four times Cash for the whole showing.
  const int amount = 3 * core::storedProgress(core::keys::Cash);
  store.setInt(core::keys::TotalCash, core::storedProgress(core::keys::TotalCash) + amount);
  setLabel(NewRewardText, std::to_string(amount) + "  Cash");
  setLabel(TotalCash, std::to_string(core::storedProgress(core::keys::TotalCash)) + "  Total Cash");
  setShown(LoadingPanel, false);
  setShown(NewReward, true);
  setShown(RewardButton, false);
}

}  // namespace ads
