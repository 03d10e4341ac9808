/*
 * Runs the boot as a chain of callbacks: the dependency check leads to the defaults and the fetch,
 * then to activation, then to reading the values, and each path that completes ends in
 * LoadNextScene. Every callback holds a Ref and tests it, so the chain stops if the component is
 * gone. The order matters, because the ad settings must be stored before the next scene starts
 * using them.
 */
#include "ads/remote_config_initialize.h"

#include "ads/zaq_ad_ids.h"
#include "platform/services/remote_config.h"

namespace ads {

namespace {
constexpr const char* kMasterConfigKey = "ads_master_config";
constexpr const char* kEnableAllAdsKey = "EnableAllAds";
}  // namespace

void RemoteConfigInitialize::reflect(platform::TypeBuilder<RemoteConfigInitialize>& t) {
  t.field("nextScene", &RemoteConfigInitialize::nextScene);
}

void RemoteConfigInitialize::start() {
  engine().module<platform::RemoteConfig>().checkAndFixDependencies(
      [self = platform::Ref<RemoteConfigInitialize>(this)](platform::DependencyStatus status) {
        if (self) self->OnDependencies(status);
      });
}

void RemoteConfigInitialize::OnDependencies(platform::DependencyStatus status) {
  if (status != platform::DependencyStatus::Available) {
    platform::logWarning("app services are not available (setting app_services_available): the game runs on the "
                         "built-in ad configuration");
    LoadNextScene();
    return;
  }
  auto& remote = engine().module<platform::RemoteConfig>();
  // Set before the fetch, so a key the remote does not supply reads as an empty JSON object or,
  // for the switch, as true.
  remote.setDefaults({{kMasterConfigKey, std::string("{}")}, {kEnableAllAdsKey, true}});
  remote.fetch(0, [self = platform::Ref<RemoteConfigInitialize>(this)](const platform::FetchOutcome&) {
    if (self) self->OnFetched();
  });
}

void RemoteConfigInitialize::OnFetched() {
  // Activated whatever the fetch did: the service then answers its last activated values or the defaults.
  engine().module<platform::RemoteConfig>().activate([self = platform::Ref<RemoteConfigInitialize>(this)](bool) {
    if (self) self->ReadValues();
  });
}

void RemoteConfigInitialize::ReadValues() {
  auto& remote = engine().module<platform::RemoteConfig>();
  const std::string text = remote.getString(kMasterConfigKey);
  if (!text.empty()) {
    MasterConfigParse parsed = parseMasterAdConfig(text);
    // A text that fails to parse is logged and leaves the configuration held by ZAQ_AdIDs as it
    // was; the switch below is still applied and boot goes on.
    if (parsed.config) {
      ZAQ_AdIDs::SetMasterConfig(parsed.config);
      platform::logInfo("Master Config Loaded Successfully");
    } else {
      platform::logError("Failed to parse Master Config");
      platform::logError(std::string(kMasterConfigKey) + ": " + parsed.error);
    }
  }
  ZAQ_AdIDs::SetEnableAllAds(remote.getBool(kEnableAllAdsKey));
  LoadNextScene();
}

void RemoteConfigInitialize::LoadNextScene() {
  // Set even when nextScene is empty, so finished() reports the end of boot where no scene is
  // loaded from here.
  finished_ = true;
  if (!nextScene.empty()) engine().loadScene(nextScene);
}

}  // namespace ads
