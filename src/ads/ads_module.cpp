/*
 * Passes a module's log lines, clock reads and app-open lookups on to its manager, answering with
 * nothing, 0 or null until one is attached, and fills numbered marks in log texts.
 */
#include "ads/ads_module.h"

#include "ads/ads_manager.h"

namespace ads {

void AdsModule::Log(const std::string& tag, const std::string& msg) const {
  if (manager_) manager_->Log(tag, msg);
}
void AdsModule::LogSuccess(const std::string& tag, const std::string& msg) const {
  if (manager_) manager_->LogSuccess(tag, msg);
}
void AdsModule::LogWarning(const std::string& tag, const std::string& msg) const {
  if (manager_) manager_->LogWarning(tag, msg);
}
void AdsModule::LogError(const std::string& tag, const std::string& msg) const {
  if (manager_) manager_->LogError(tag, msg);
}
double AdsModule::now() const { return manager_ ? manager_->unscaledNow() : 0; }
AdsAppOpenModule* AdsModule::appOpen() const { return manager_ ? manager_->AppOpen.get() : nullptr; }

std::string fill(std::string text, std::initializer_list<std::string> values) {
  int i = 0;
  for (const std::string& v : values) {
    const std::string mark = "{" + std::to_string(i++) + "}";
    // Replaces the first occurrence of each mark only: "MAX Load Failed: {0}" with "7" gives "MAX
    // Load Failed: 7". A value without a mark is dropped.
    if (const size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), v);
  }
  return text;
}

}  // namespace ads
