/*
 * Turns the JSON text of the network's settings into a SimSettings, starting from built-in
 * defaults and overwriting only the values that pass their check. A bad value or unknown key
 * doesn't stop the walk: it adds one line to the error list and the next key is read, so one load
 * reports many mistakes. An unreadable file, malformed JSON or a root that isn't an object ends
 * the load early with the defaults in place. The settings are filled in even when there are
 * errors, so a caller has to look at ok() to tell a clean load from a partial one.
 */
#include "platform/adsdk/sim_settings.h"

#include <algorithm>

#include "platform/json/json.h"
#include "platform/services/outside_file.h"

namespace platform::adsdk {

namespace {

using json = platform::Json;

// The lookup table from a JSON key to its format. Each format has to be listed: a forgotten entry
// would be value-initialised to Interstitial, and the key of the format left out would be reported
// as unknown.
constexpr std::array<AdFormat, kFormatCount> kFormats{AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen,
                                                      AdFormat::Banner, AdFormat::MRec};

// Checks one JSON value at a time and writes it to `out` only when it fits, so a rejected value
// leaves the earlier default or shared setting standing. It holds references, so the file name and
// the error list must outlive it.
class Reader {
 public:
  Reader(const std::string& file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

  void fail(const std::string& at, const std::string& what) { errors_.push_back(file_ + ": " + at + ": " + what); }

  bool object(const json& v, const std::string& at) {
    if (v.is_object()) return true;
    fail(at, "expected a JSON object");
    return false;
  }
  // Both bounds are inclusive. The type test comes first, so get<double>() is reached only for a
  // number.
  void number(const json& v, const std::string& at, double& out, double min, double max) {
    if (!v.is_number() || v.get<double>() < min || v.get<double>() > max) {
      // The wording follows from the range: fill_rate passes a max of 1 and gets the first
      // message, the other keys pass 1e9 and get the second.
      fail(at, max <= 1 ? "expected a number from 0 to 1" : "expected a number of seconds or dollars, 0 or more");
      return;
    }
    out = v.get<double>();
  }
  void boolean(const json& v, const std::string& at, bool& out) {
    if (v.is_boolean()) out = v.get<bool>();
    else fail(at, "expected true or false");
  }
  void text(const json& v, const std::string& at, std::string& out) {
    if (v.is_string()) out = v.get<std::string>();
    else fail(at, "expected a string");
  }
  void unknown(const std::string& at, const char* known) { fail(at, std::string("unknown key (known: ") + known + ")"); }

  void formats(const json& v, const std::string& at, std::array<FormatSettings, kFormatCount>& out) {
    if (!object(v, at)) return;
    for (const auto& item : v.items()) {
      // A plain reference, not a structured binding: clang before 16 cannot capture those in a lambda.
      const std::string& key = item.key();
      const json& value = item.value();
      const std::string here = at + "/" + key;
      auto it = std::find_if(kFormats.begin(), kFormats.end(), [&](AdFormat f) { return key == formatKey(f); });
      if (it == kFormats.end()) {
        unknown(here, "interstitial, rewarded, app_open, banner, mrec");
        continue;
      }
      // The slot is the enum's own value, not the position in kFormats, which matches how
      // NetworkSettings::format() indexes the array.
      format(value, here, out[static_cast<size_t>(*it)]);
    }
  }

  // Merges over what `out` already holds: {"fill_rate": 0.5} changes the fill rate and keeps the
  // load time, show time, revenue and message.
  void format(const json& v, const std::string& at, FormatSettings& out) {
    if (!object(v, at)) return;
    constexpr double kMax = 1e9;
    for (const auto& [key, value] : v.items()) {
      const std::string here = at + "/" + key;
      if (key == "fill_rate") number(value, here, out.fillRate, 0, 1);
      else if (key == "load_seconds") number(value, here, out.loadSeconds, 0, kMax);
      else if (key == "show_seconds") number(value, here, out.showSeconds, 0, kMax);
      else if (key == "revenue") number(value, here, out.revenue, 0, kMax);
      else if (key == "fail_message") text(value, here, out.failMessage);
      else unknown(here, "fill_rate, load_seconds, show_seconds, revenue, fail_message");
    }
  }

  // Reads the network's own keys. "formats" is let through without an error because
  // parseSimSettings merges it afterwards.
  void network(const json& v, const std::string& at, NetworkSettings& out) {
    if (!object(v, at)) return;
    for (const auto& [key, value] : v.items()) {
      const std::string here = at + "/" + key;
      if (key == "initialises") boolean(value, here, out.initialises);
      else if (key == "init_seconds") number(value, here, out.initSeconds, 0, 1e9);
      else if (key == "source_name") text(value, here, out.sourceName);
      else if (key == "response_info") boolean(value, here, out.responseInfo);
      else if (key == "requires_sdk_key") boolean(value, here, out.requiresSdkKey);
      else if (key != "formats") unknown(here, "initialises, init_seconds, source_name, response_info, requires_sdk_key, formats");
    }
  }

 private:
  const std::string& file_;
  std::vector<std::string>& errors_;
};

}  // namespace

const char* formatKey(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::AppOpen: return "app_open";
    case AdFormat::Banner: return "banner";
    case AdFormat::MRec: return "mrec";
  }
  // Reached only by a value outside the enum.
  return "";
}

SimSettings::SimSettings() {
  // A network that fills nearly every request within a second or two and pays phone-like amounts.
  auto fill = [](NetworkSettings& n) {
    // The values follow FormatSettings' member order: fill rate, load seconds, show seconds,
    // revenue, fail message. Reordering that struct would silently change their meaning.
    n.format(AdFormat::Interstitial) = {0.95, 1.0, 5, 0.012, "No fill"};
    n.format(AdFormat::Rewarded) = {0.95, 1.5, 15, 0.025, "No fill"};
    n.format(AdFormat::AppOpen) = {0.9, 1.0, 4, 0.006, "No fill"};
    n.format(AdFormat::Banner) = {0.95, 0.8, 0, 0.0005, "No fill"};
    n.format(AdFormat::MRec) = {0.9, 1.0, 0, 0.001, "No fill"};
  };
  fill(admob);
  fill(max);
  admob.initSeconds = 0.8;
  admob.sourceName = "AdMob Network";
  max.initSeconds = 0.6;
  max.sourceName = "APPLOVIN_EXCHANGE";
}

SimSettingsLoad parseSimSettings(std::string_view text, const std::string& file) {
  SimSettingsLoad out;
  json doc;
  if (std::string error; !parseJson(text, doc, error)) {
    out.errors.push_back(file + ": malformed JSON: " + error);
    return out;
  }
  Reader r(file, out.errors);
  if (!r.object(doc, "/")) return out;
  SimSettings& s = out.settings;
  // Shared formats first, so each network's own override them whatever order the keys come in.
  if (doc.contains("formats")) {
    // Starting from AdMob's formats serves both networks, since the constructor fills the two
    // alike. With a shared banner fill_rate of 0.5 and 0.2 under max, AdMob ends at 0.5 and MAX at
    // 0.2.
    std::array<FormatSettings, kFormatCount> shared = s.admob.formats;
    r.formats(doc["formats"], "/formats", shared);
    s.admob.formats = shared;
    s.max.formats = shared;
  }
  for (const auto& [key, value] : doc.items()) {
    const std::string here = "/" + key;
    if (key == "seed") {
      // A negative or fractional number is refused and the default seed stays.
      if (value.is_number_unsigned()) s.seed = value.get<uint64_t>();
      else r.fail(here, "expected a whole number, 0 or more");
    } else if (key == "reward_order") {
      std::string order;
      // When the value isn't a string, text() has already reported it and `order` stays empty; the
      // is_string() test below prevents a second error for the same key.
      r.text(value, here, order);
      if (order == "reward_then_close") s.rewardOrder = RewardOrder::RewardThenClose;
      else if (order == "close_then_reward") s.rewardOrder = RewardOrder::CloseThenReward;
      else if (value.is_string()) r.fail(here, "expected \"reward_then_close\" or \"close_then_reward\"");
    } else if (key == "networks") {
      if (!r.object(value, here)) continue;
      for (const auto& [name, network] : value.items()) {
        const std::string at = here + "/" + name;
        NetworkSettings* n = name == "admob" ? &s.admob : name == "max" ? &s.max : nullptr;
        if (!n) {
          r.unknown(at, "admob, max");
          continue;
        }
        r.network(network, at, *n);
        // A network that isn't an object was already reported by network(), so it is skipped here
        // without another error.
        if (network.is_object() && network.contains("formats")) r.formats(network["formats"], at + "/formats", n->formats);
      }
    } else if (key != "formats") {
      r.unknown(here, "seed, reward_order, formats, networks");
    }
  }
  return out;
}

SimSettingsLoad loadSimSettingsFile(const std::filesystem::path& file) {
  std::string text, error;
  if (!readOutsideFile(file, text, error)) {
    SimSettingsLoad out;
    out.errors.push_back(file.string() + ": couldn't read the simulated ad network's settings: " + error);
    return out;
  }
  return parseSimSettings(text, file.string());
}

}  // namespace platform::adsdk
