// The window's place kept in the data folder: what a file says, what is refused (naming the file and
// the key) and how a turned window is kept.
#include "app/window_placement.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace {

TEST(WindowPlacement, IsKeptInLandscapeAndReadBackAsItWas) {
  testing_support::TempDir dir;
  std::string error;
  // A missing file is no error: the result is empty and so is the message. That tells a first run
  // from a refused file, which gives a message.
  EXPECT_EQ(app::loadWindowPlacement(dir.path(), error), std::nullopt) << "a first run has none";
  EXPECT_EQ(error, "");
  ASSERT_TRUE(app::saveWindowPlacement(dir.path(), {40, 30, 1600, 900, true}, error)) << error;
  EXPECT_EQ(app::loadWindowPlacement(dir.path(), error), (app::WindowPlacement{40, 30, 1600, 900, true})) << error;
  // Turned for the parking jam when it closed: the next run opens in landscape.
  ASSERT_TRUE(app::saveWindowPlacement(dir.path(), {10, 20, 720, 1280, false}, error)) << error;
  // Only the sizes are swapped, 720 by 1280 to 1280 by 720; the position 10, 20 stays as saved.
  EXPECT_EQ(app::loadWindowPlacement(dir.path(), error), (app::WindowPlacement{10, 20, 1280, 720, false})) << error;
  // A finished save must leave no file under this second name beside window.json.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "window.json.new"));
}

TEST(WindowPlacement, RefusesWhatNoWindowCanTake) {
  struct Case {
    const char* json;
    const char* error;  // after "FILE: "
  };
  // The cases cover what is no object, a key that is missing or of the wrong type, and numbers out
  // of bounds. A missing height gets the same message as one that is not a whole number. Sizes
  // must lie within 160 to 16384, so 40 and 20000 both fail, while 9000000000 is more than a
  // 32-bit integer holds. A 1 does not pass for true.
  const Case cases[] = {
      {"{", "not a JSON object"},
      {"[1, 2]", "not a JSON object"},
      {R"({"x": 0, "y": 0, "width": 1280})", "/height: a whole number is wanted"},
      {R"({"x": "left", "y": 0, "width": 1280, "height": 720})", "/x: a whole number is wanted"},
      {R"({"x": 0, "y": 0, "width": 12.5, "height": 720})", "/width: a whole number is wanted"},
      {R"({"x": 0, "y": 0, "width": 40, "height": 720})", "/width: 40 is not a window size (160 to 16384)"},
      {R"({"x": 0, "y": 0, "width": 1280, "height": 20000})", "/height: 20000 is not a window size (160 to 16384)"},
      {R"({"x": 9000000000, "y": 0, "width": 1280, "height": 720})", "/x: 9000000000 is out of range"},
      {R"({"x": 0, "y": 0, "width": 1280, "height": 720, "full_screen": 1})", "/full_screen: true or false is wanted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    // The path only names the file in the message; the text is passed in directly, so nothing
    // needs to exist there.
    EXPECT_EQ(app::parseWindowPlacement(c.json, "/data/window.json", error), std::nullopt);
    EXPECT_EQ(error, std::string("/data/window.json: ") + c.error);
  }
  std::string error;
  // A position may be negative, since the size limits apply to width and height alone.
  EXPECT_EQ(app::parseWindowPlacement(R"({"x": -20, "y": 5, "width": 800, "height": 600})", "w.json", error),
            (app::WindowPlacement{-20, 5, 800, 600, false}))
      << "full screen is off when the file does not say: " << error;
}

}  // namespace
