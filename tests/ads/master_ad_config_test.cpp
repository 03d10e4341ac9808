// The master ad configuration: the document's defaults, what a document may set, when it fails to parse,
// and the placement lookup's order (index over name, first match, "StrictBlock").
#include <gtest/gtest.h>

#include "ads/zaq_ad_ids.h"

using namespace ads;

namespace {

// Stands in for a plain call where the test expects the document to parse. A failed parse is
// recorded with the parser's error text but does not stop the test, so the defaults are returned
// instead of reading through an empty config.
MasterAdConfig parse(const std::string& text) {
  const auto parsed = parseMasterAdConfig(text);
  EXPECT_TRUE(parsed.config) << parsed.error;
  return parsed.config ? *parsed.config : MasterAdConfig{};
}

// Pins the values that the other tests here rely on when they check that a key left alone kept its
// default. The network default differs by section: banners and app-open ads start on ADMOB, the
// rewarded video on MAX.
TEST(MasterAdConfig, TheEmptyDocumentIsTheAllDefaultConfiguration) {
  const MasterAdConfig c = parse("{}");
  for (const BannerConfig* b : {&c.banners.left, &c.banners.right, &c.banners.mrec}) {
    EXPECT_TRUE(b->enabled);
    EXPECT_EQ(b->network, "ADMOB");
    EXPECT_FALSE(b->fallback);
  }
  for (const AppOpenItem* a : {&c.app_open.splash, &c.app_open.resume}) {
    EXPECT_TRUE(a->enabled);
    EXPECT_EQ(a->network, "ADMOB");
    EXPECT_EQ(a->cooldown, 0);
    EXPECT_EQ(a->show_count, 1);
  }
  EXPECT_TRUE(c.rewarded.enabled);
  EXPECT_EQ(c.rewarded.network, "MAX");
  EXPECT_TRUE(c.rewarded.fallback);
  EXPECT_TRUE(c.rewarded.show_app_open_after_reward);
  EXPECT_EQ(c.rewarded.app_open_count_after, 1);
  EXPECT_TRUE(c.screens.empty());
  // With no screens at all the lookup still returns an item, and that item is inactive. A
  // placement the document does not mention is therefore blocked, although an item written in the
  // document without "active" is active.
  const ScreenItem blocked = ZAQ_AdIDs::GetEffectiveConfig(c, -1, "Half");
  EXPECT_FALSE(blocked.active);
  EXPECT_EQ(blocked.name, "StrictBlock");
}

TEST(MasterAdConfig, ADocumentWithOnlyScreensKeepsTheOtherSectionsDefault) {
  const MasterAdConfig c = parse(R"({"screens": [{"name": "Half", "network": "ADMOB", "placement_tag": "x"}]})");
  ASSERT_EQ(c.screens.size(), 1u);
  const ScreenItem& s = c.screens[0];
  // -1 stands for "no index". A lookup with index -1 does not match such an item by index, as the
  // last lookup case below shows, so this item can be found only by its name.
  EXPECT_EQ(s.index, -1);
  EXPECT_TRUE(s.active);
  EXPECT_EQ(s.network, "ADMOB");
  EXPECT_TRUE(s.fallback);
  EXPECT_FALSE(s.show_app_open_after);
  EXPECT_EQ(s.app_open_count_after, 1);
  EXPECT_EQ(s.placement_tag, "x");
  EXPECT_EQ(c.banners.mrec.network, "ADMOB");
  EXPECT_EQ(c.app_open.resume.show_count, 1);
  EXPECT_EQ(c.rewarded.network, "MAX");
}

// Sets one field at different depths and looks at its neighbours: mrec changes network but stays
// enabled, and resume's show_count of 3 leaves splash at 1. The unknown top-level key does not
// make the parse fail.
TEST(MasterAdConfig, NestedKeysOverwriteOnlyTheirField) {
  const MasterAdConfig c = parse(R"({"banners": {"mrec": {"network": "MAX"}}, "app_open": {"resume": {"cooldown": 2.5,
      "show_count": 3}}, "rewarded": {"fallback": false}, "unknown": 1})");
  EXPECT_EQ(c.banners.mrec.network, "MAX");
  EXPECT_TRUE(c.banners.mrec.enabled);
  EXPECT_FLOAT_EQ(c.app_open.resume.cooldown, 2.5f);
  EXPECT_EQ(c.app_open.resume.show_count, 3);
  EXPECT_EQ(c.app_open.splash.show_count, 1);
  EXPECT_FALSE(c.rewarded.fallback);
  EXPECT_EQ(c.rewarded.network, "MAX");
}

// One document that must be refused. The error is only the beginning of the expected message, so a
// row may leave the JSON library's own wording open after "malformed JSON: ".
struct BadDocument {
  const char* text;
  const char* error;
};

class MasterAdConfigFails : public ::testing::TestWithParam<BadDocument> {};

TEST_P(MasterAdConfigFails, NamingThePlace) {
  const auto parsed = parseMasterAdConfig(GetParam().text);
  EXPECT_FALSE(parsed.config);
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // "begins with". The expected text further inside the message would give npos and fail.
  EXPECT_EQ(parsed.error.rfind(GetParam().error, 0), 0u) << parsed.error;
}

// The path counts array items from 0, so the fault in the second placement is at /screens/1. Types
// are strict: 1 is not true, "5" is not a number, and null is not the same as leaving the key out.
// The interval must also lie within 0 to 86400. A cooldown of 1e300 fits a double but not the
// float it is stored in, and is refused as not a number.
INSTANTIATE_TEST_SUITE_P(
    Documents, MasterAdConfigFails,
    ::testing::Values(BadDocument{R"({"screens": [)", "malformed JSON: "},
                      BadDocument{"[]", "/: expected a JSON object"},
                      BadDocument{R"({"screens": {}})", "/screens: expected an array of placements"},
                      BadDocument{R"({"screens": [{"index": "4"}]})", "/screens/0/index: expected a whole number"},
                      BadDocument{R"({"screens": [{}, {"index": 2.5}]})", "/screens/1/index: expected a whole number"},
                      BadDocument{R"({"banners": {"left": {"enabled": 1}}})", "/banners/left/enabled: expected true or false"},
                      BadDocument{R"({"app_open": {"resume": {"cooldown": "5"}}})", "/app_open/resume/cooldown: expected a number"},
                      BadDocument{R"({"rewarded": {"network": null}})", "/rewarded/network: expected a string"},
                      BadDocument{R"({"app_open": []})", "/app_open: expected a JSON object"},
                      BadDocument{R"({"fullscreen_min_interval": "120"})", "/fullscreen_min_interval: expected a number"},
                      BadDocument{R"({"fullscreen_min_interval": -1})",
                                  "/fullscreen_min_interval: expected seconds from 0 to 86400"},
                      BadDocument{R"({"fullscreen_min_interval": 1e9})",
                                  "/fullscreen_min_interval: expected seconds from 0 to 86400"},
                      // A number beyond a double is the library's range error, not its parse error.
                      BadDocument{R"({"screens": [{"index": 1e400}]})", "malformed JSON: number overflow"},
                      BadDocument{R"({"unread": [-1e999]})", "malformed JSON: number overflow"},
                      // Whole numbers beyond an int fail instead of wrapping (2^64 - 1 read as -1).
                      BadDocument{R"({"screens": [{"index": 18446744073709551615}]})", "/screens/0/index: expected a whole number"},
                      BadDocument{R"({"screens": [{"index": 2147483648}]})", "/screens/0/index: expected a whole number"},
                      BadDocument{R"({"screens": [{"index": -2147483649}]})", "/screens/0/index: expected a whole number"},
                      BadDocument{R"({"app_open": {"splash": {"cooldown": 1e300}}})", "/app_open/splash/cooldown: expected a number"}));

// The accepted side of the range whose other side is in the table above: 2147483647 is read and
// 2147483648 fails. The count of 0 is kept as written and is not replaced by its default of 1.
TEST(MasterAdConfig, WholeNumbersAtTheEndsOfAnIntAreRead) {
  const MasterAdConfig c =
      parse(R"({"screens": [{"index": 2147483647}, {"index": -2147483648}], "rewarded": {"app_open_count_after": 0}})");
  ASSERT_EQ(c.screens.size(), 2u);
  EXPECT_EQ(c.screens[0].index, 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so the direct literal would
  // be a wider type with a minus sign before it.
  EXPECT_EQ(c.screens[1].index, -2147483647 - 1);
  EXPECT_EQ(c.rewarded.app_open_count_after, 0);
}

// An interval of 0 is how the configuration says that nothing is held back. Fractions of a second
// are kept, and 90.5 has an exact float value.
TEST(MasterAdConfig, TheFullScreenIntervalIsReadInSecondsAndIsNoneWithoutTheKey) {
  EXPECT_FLOAT_EQ(parseMasterAdConfig("{}").config->fullscreen_min_interval, 0);
  EXPECT_FLOAT_EQ(parseMasterAdConfig(R"({"fullscreen_min_interval": 90.5})").config->fullscreen_min_interval, 90.5f);
}

TEST(MasterAdConfig, KeysTheGameDoesNotReadAreListedAndIgnored) {
  const auto parsed = parseMasterAdConfig(R"({"banner": {}, "screens": [{"idx": 1}], "banners": {"top": {}}})");
  ASSERT_TRUE(parsed.config) << parsed.error;
  // The whole list is compared, order included. The paths come sorted, not in document order:
  // "/banners/top" stands before "/screens/0/idx" although the document has it last. Each path
  // names the unread key itself, not the object around it.
  EXPECT_EQ(parsed.ignoredKeys, (std::vector<std::string>{"/banner", "/banners/top", "/screens/0/idx"}));
}

// One request and the placement it must find. An index of -1 or an empty name means the request
// does not use that key; a foundIndex of -1 means the item returned carries no index, as with
// "StrictBlock".
struct Lookup {
  const char* screens;
  int index;
  const char* name;
  bool active;
  const char* foundName;
  int foundIndex;
};

class PlacementLookup : public ::testing::TestWithParam<Lookup> {};

TEST_P(PlacementLookup, IndexOverNameFirstMatchElseStrictBlock) {
  const Lookup& l = GetParam();
  // The rows hold only the array, which is wrapped here into a full document, so each case goes
  // through the real parser and gets its defaults from there.
  const MasterAdConfig c = parse(std::string(R"({"screens": )") + l.screens + "}");
  const ScreenItem item = ZAQ_AdIDs::GetEffectiveConfig(c, l.index, l.name);
  EXPECT_EQ(item.active, l.active);
  EXPECT_EQ(item.name, l.foundName);
  EXPECT_EQ(item.index, l.foundIndex);
}

// The active flag has no part in the search; it only comes back with the item found. For index 2
// with two such items, the inactive "a" is returned and "b" is not tried, so switching off the
// first item blocks the placement.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementLookup,
    ::testing::Values(
        // Index 4 is not in the list: a name "4" does not stand in for it.
        Lookup{R"([{"index": 1}, {"name": "4"}])", 4, "", false, "StrictBlock", -1},
        // A name matches whatever the item's index.
        Lookup{R"([{"index": 7, "name": "Half"}, {"name": "Half", "active": false}])", -1, "Half", true, "Half", 7},
        // The first of two equal indices wins, inactive or not.
        Lookup{R"([{"index": 2, "active": false, "name": "a"}, {"index": 2, "name": "b"}])", 2, "", false, "a", 2},
        // An index match wins over a name match that comes first.
        Lookup{R"([{"name": "pause"}, {"index": 3, "name": "x"}])", 3, "pause", true, "x", 3},
        // No index match: the name is looked for next.
        Lookup{R"([{"index": 1}, {"name": "pause", "index": 9}])", 3, "pause", true, "pause", 9},
        // Names compare exactly, letter case too.
        Lookup{R"([{"name": "Pause"}])", -1, "pause", false, "StrictBlock", -1},
        // Neither key: blocked.
        Lookup{R"([{"name": ""}])", -1, "", false, "StrictBlock", -1}));

TEST(MasterAdConfig, APlacementPrintsWithTheDocumentsKeyNames) {
  ScreenItem s;
  s.index = 4;
  s.placement_tag = "InterAdmobMed";
  // The text is compared exactly, so the key order and the writing of default values are both
  // fixed. The output of `ads lookup` expected in ads_tools_test.cpp has the same form and changes
  // with it.
  EXPECT_EQ(screenItemJson(s),
            R"({"index":4,"name":"","active":true,"network":"MAX","fallback":true,"show_app_open_after":false,)"
            R"("app_open_count_after":1,"placement_tag":"InterAdmobMed"})");
}

}  // namespace
