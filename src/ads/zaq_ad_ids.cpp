/*
 * Turns the text of the master ad configuration into typed records, holds the current set for the
 * whole process and answers which placement applies to a request. parseMasterAdConfig fills a
 * fresh set through Reader, which overwrites defaults and throws ShapeError at the first wrong
 * value, so a caller gets either a complete configuration or an error. SetMasterConfig swaps the
 * shared pointer under the mutex, and a reader keeps the set it took for as long as it holds the
 * pointer. GetEffectiveConfig searches such a set in document order.
 */
#include "ads/zaq_ad_ids.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/json/json.h"

namespace ads {

namespace {

using json = platform::Json;

// Thrown inside the reader only; the parse function turns it into its error text.
struct ShapeError {
  std::string at;
  std::string what;
};

// Walks the document through nested callbacks: object visits the keys that are present and a
// callback returns true for each one it reads. Fields the document leaves out are not touched,
// which is how the defaults survive.
class Reader {
 public:
  explicit Reader(std::vector<std::string>& ignored) : ignored_(ignored) {}

  // When field returns false the key's pointer is recorded and its value goes unchecked. The
  // pointer grows with the depth, so an unknown "top" inside the banners is noted as
  // "/banners/top".
  template <class Fn>
  void object(const json& v, const std::string& at, Fn&& field) {
    if (!v.is_object()) throw ShapeError{at, "expected a JSON object"};
    for (const auto& [key, value] : v.items())
      if (!field(key, value, at + "/" + key)) ignored_.push_back(at + "/" + key);
  }
  static void read(const json& v, const std::string& at, bool& out) {
    if (!v.is_boolean()) throw ShapeError{at, "expected true or false"};
    out = v.get<bool>();
  }
  // Takes only integers that fit an int: 2147483647 passes and 2147483648 does not. A JSON 3.0 is
  // held as a floating-point number, so it is refused although its value is whole.
  static void read(const json& v, const std::string& at, int& out) {
    // An unsigned value is held apart from the signed ones: read as signed, 2^64 - 1 would be -1.
    const bool inRange = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t{INT32_MAX}
                         : v.is_number_integer() ? v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX
                                                 : false;
    if (!inRange) throw ShapeError{at, "expected a whole number"};
    out = static_cast<int>(v.get<int64_t>());
  }
  static void read(const json& v, const std::string& at, float& out) {
    // Beyond a float's range the conversion has no defined result.
    if (!v.is_number() || std::fabs(v.get<double>()) > std::numeric_limits<float>::max())
      throw ShapeError{at, "expected a number"};
    out = v.get<float>();
  }
  static void read(const json& v, const std::string& at, std::string& out) {
    if (!v.is_string()) throw ShapeError{at, "expected a string"};
    out = v.get<std::string>();
  }

  void banner(const json& v, const std::string& at, BannerConfig& b) {
    object(v, at, [&](const std::string& k, const json& x, const std::string& here) {
      if (k == "enabled") read(x, here, b.enabled);
      else if (k == "network") read(x, here, b.network);
      else if (k == "fallback") read(x, here, b.fallback);
      else return false;
      return true;
    });
  }
  void appOpen(const json& v, const std::string& at, AppOpenItem& a) {
    object(v, at, [&](const std::string& k, const json& x, const std::string& here) {
      if (k == "enabled") read(x, here, a.enabled);
      else if (k == "network") read(x, here, a.network);
      else if (k == "cooldown") read(x, here, a.cooldown);
      else if (k == "show_count") read(x, here, a.show_count);
      else return false;
      return true;
    });
  }
  void screen(const json& v, const std::string& at, ScreenItem& s) {
    object(v, at, [&](const std::string& k, const json& x, const std::string& here) {
      if (k == "index") read(x, here, s.index);
      else if (k == "name") read(x, here, s.name);
      else if (k == "active") read(x, here, s.active);
      else if (k == "network") read(x, here, s.network);
      else if (k == "fallback") read(x, here, s.fallback);
      else if (k == "show_app_open_after") read(x, here, s.show_app_open_after);
      else if (k == "app_open_count_after") read(x, here, s.app_open_count_after);
      else if (k == "placement_tag") read(x, here, s.placement_tag);
      else return false;
      return true;
    });
  }
  void root(const json& v, MasterAdConfig& c) {
    object(v, "", [&](const std::string& k, const json& x, const std::string& here) {
      if (k == "banners") {
        object(x, here, [&](const std::string& pos, const json& y, const std::string& at) {
          if (pos == "left") banner(y, at, c.banners.left);
          else if (pos == "right") banner(y, at, c.banners.right);
          else if (pos == "mrec") banner(y, at, c.banners.mrec);
          else return false;
          return true;
        });
      } else if (k == "app_open") {
        object(x, here, [&](const std::string& use, const json& y, const std::string& at) {
          if (use == "splash") appOpen(y, at, c.app_open.splash);
          else if (use == "resume") appOpen(y, at, c.app_open.resume);
          else return false;
          return true;
        });
      } else if (k == "rewarded") {
        RewardedSection& r = c.rewarded;
        object(x, here, [&](const std::string& f, const json& y, const std::string& at) {
          if (f == "enabled") read(y, at, r.enabled);
          else if (f == "network") read(y, at, r.network);
          else if (f == "fallback") read(y, at, r.fallback);
          else if (f == "show_app_open_after_reward") read(y, at, r.show_app_open_after_reward);
          else if (f == "app_open_count_after") read(y, at, r.app_open_count_after);
          else return false;
          return true;
        });
      } else if (k == "fullscreen_min_interval") {
        // Both ends of the range are accepted. The field is already overwritten when the check
        // throws, but parseMasterAdConfig then drops the whole configuration, so the bad value
        // reaches nobody.
        read(x, here, c.fullscreen_min_interval);
        if (!(c.fullscreen_min_interval >= 0) || c.fullscreen_min_interval > 86400)
          throw ShapeError{here, "expected seconds from 0 to 86400"};
      } else if (k == "screens") {
        if (!x.is_array()) throw ShapeError{here, "expected an array of placements"};
        // Entries keep their array order because the lookup returns the first match. Each starts
        // from ScreenItem's defaults, and its position goes into the pointer, as in
        // "/screens/0/network".
        for (size_t i = 0; i < x.size(); ++i) {
          ScreenItem item;
          screen(x[i], here + "/" + std::to_string(i), item);
          c.screens.push_back(std::move(item));
        }
      } else {
        return false;
      }
      return true;
    });
  }

 private:
  std::vector<std::string>& ignored_;
};

}  // namespace

MasterConfigParse parseMasterAdConfig(std::string_view text) {
  MasterConfigParse out;
  json doc;
  if (std::string error; !platform::parseJson(text, doc, error)) {
    out.error = "malformed JSON: " + error;
    return out;
  }
  // Filled while it is still private to this function; callers receive it as const, so it can be
  // shared between threads without locking its contents.
  auto config = std::make_shared<MasterAdConfig>();
  try {
    Reader(out.ignoredKeys).root(doc, *config);
  } catch (const ShapeError& e) {
    // The document itself has an empty pointer, shown as "/": an array at the top gives "/:
    // expected a JSON object".
    out.error = (e.at.empty() ? std::string("/") : e.at) + ": " + e.what;
    // The walk stopped early, so the list of ignored keys would be incomplete.
    out.ignoredKeys.clear();
    return out;
  }
  out.config = std::move(config);
  return out;
}

std::string screenItemJson(const ScreenItem& s) {
  // The ordered type writes the keys in the order they are assigned here.
  platform::OrderedJson j;
  j["index"] = s.index;
  j["name"] = s.name;
  j["active"] = s.active;
  j["network"] = s.network;
  j["fallback"] = s.fallback;
  j["show_app_open_after"] = s.show_app_open_after;
  j["app_open_count_after"] = s.app_open_count_after;
  j["placement_tag"] = s.placement_tag;
  // An indent of -1 puts everything on one line, and bytes that are not valid UTF-8 are replaced,
  // where the default handler would throw.
  return j.dump(-1, ' ', false, platform::OrderedJson::error_handler_t::replace);
}

// The lock covers only the copy of the pointer; the configuration behind it is read without it.
std::shared_ptr<const MasterAdConfig> ZAQ_AdIDs::MasterConfig() {
  std::lock_guard lock(mutex_);
  return masterConfig_;
}

void ZAQ_AdIDs::SetMasterConfig(std::shared_ptr<const MasterAdConfig> config) {
  // Ignoring null keeps masterConfig_ non-null, which the dereference in GetEffectiveConfig relies
  // on.
  if (!config) return;
  std::lock_guard lock(mutex_);
  masterConfig_ = std::move(config);
}

// Three separate stores: a thread reading meanwhile may see some values reset and others not.
void ZAQ_AdIDs::Reset() {
  SetMasterConfig(std::make_shared<const MasterAdConfig>());
  SetEnableAllAds(true);
  SetImprMultiplyer(1.0);
}

ScreenItem ZAQ_AdIDs::GetEffectiveConfig(int queryIndex, const std::string& queryName) {
  // The temporary pointer lives until the end of this statement, so the set survives a swap during
  // the search. The result is a copy and outlives both.
  return GetEffectiveConfig(*MasterConfig(), queryIndex, queryName);
}

ScreenItem ZAQ_AdIDs::GetEffectiveConfig(const MasterAdConfig& config, int queryIndex, const std::string& queryName) {
  // -1 means no index was asked for. It is also the default of an entry without an index, so
  // searching for it would hit such entries by accident. The first hit ends the search even when
  // that entry is inactive; the name is tried only if no index matches.
  if (queryIndex != -1)
    for (const ScreenItem& item : config.screens)
      if (item.index == queryIndex) return item;
  if (!queryName.empty())
    for (const ScreenItem& item : config.screens)
      if (item.name == queryName) return item;
  ScreenItem blocked;
  blocked.active = false;
  blocked.name = "StrictBlock";
  return blocked;
}

}  // namespace ads
