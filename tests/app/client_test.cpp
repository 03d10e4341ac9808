// The desktop client, run as a person runs it, in a window on a virtual display (Xvfb): the picture it
// saves shows the scene and the HUD where they belong.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/client/ad_display.h"
#include "app/game_types.h"
#include "core/progress_keys.h"
#include "platform/engine/app.h"
#include "platform/platform_types.h"
#include "platform/scenefile/content_loader.h"
#include "platform/services/settings.h"
#include "platform/store/kv_store.h"
#include "platform/ui/rect_transform.h"
#include "support/http_server.h"
#include "support/temp_dir.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// A picture read back from its PNG.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;

  // The mean colour of a small patch around a point given as fractions of the picture.
  Rgb at(float fx, float fy) const {
    const int cx = static_cast<int>(fx * static_cast<float>(width)), cy = static_cast<int>(fy * static_cast<float>(height));
    Rgb sum;
    int n = 0;
    for (int y = std::max(cy - 3, 0); y <= std::min(cy + 3, height - 1); ++y)
      for (int x = std::max(cx - 3, 0); x <= std::min(cx + 3, width - 1); ++x, ++n) {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
        sum.r += p[0], sum.g += p[1], sum.b += p[2];
      }
    return n ? Rgb{sum.r / n, sum.g / n, sum.b / n} : Rgb{};
  }

  // Pixels that sit clearly between their neighbours' brightness on either side, across or down: a hard
  // edge steps from one colour to the other, a smoothed one passes through blends.
  int blendedPixels() const {
    auto brightness = [&](int x, int y) {
      const unsigned char* p = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
      return p[0] + p[1] + p[2];
    };
    auto between = [](int a, int m, int b) { return std::abs(b - a) > 60 && std::min(m - std::min(a, b), std::max(a, b) - m) > 12; };
    int n = 0;
    for (int y = 1; y + 1 < height; ++y)
      for (int x = 1; x + 1 < width; ++x) {
        const int m = brightness(x, y);
        if (between(brightness(x - 1, y), m, brightness(x + 1, y)) || between(brightness(x, y - 1), m, brightness(x, y + 1))) ++n;
      }
    return n;
  }

  // Colours (to 5 bits a channel) that each cover at least a two-hundredth of the picture.
  int majorColours() const {
    std::map<int, int> counts;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) ++counts[(rgb[i] >> 3) << 10 | (rgb[i + 1] >> 3) << 5 | rgb[i + 2] >> 3];
    int major = 0;
    for (const auto& [colour, count] : counts) major += count * 200 >= width * height;
    return major;
  }
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << '(' << c.r << ", " << c.g << ", " << c.b << ')'; }

// The fixture's colours as lit: a red crate, a blue panel. Loose enough for any rasterizer.
bool isCrateRed(Rgb c) { return c.r > 150 && c.g < 80 && c.b < 80; }
bool isPanelBlue(Rgb c) { return c.b > 170 && c.r < 80 && c.g < 110; }
bool isAdDark(Rgb c) { return c.r < 30 && c.g < 30 && c.b < 36; }
bool isBannerPaper(Rgb c) { return c.r > 220 && c.g > 220 && c.b > 210; }

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

fs::path findInPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((fs::path(dir) / program).c_str(), X_OK) == 0) return fs::path(dir) / program;
  return {};
}

class Client : public ::testing::Test {
 protected:
  void SetUp() override {
#if !defined(ROADCREW_TESTS_HAVE_CLIENT)
    GTEST_SKIP() << "the binary was built without the desktop client";
#endif
    std::string pattern = (fs::temp_directory_path() / "roadcrew-client-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    tmp_ = pattern;
    xvfbRun_ = findInPath("xvfb-run");
  }
  void TearDown() override {
    if (!tmp_.empty()) fs::remove_all(tmp_);
  }

  // Runs the binary with a private data folder: on a fresh virtual display, or with none at all, with
  // these variables added to its environment.
  // With a `driver`, a shell script run on the display that starts the game with "$@" and plays it.
  Outcome run(std::vector<std::string> args, bool onVirtualDisplay,
              const std::vector<std::pair<std::string, std::string>>& env = {}, const std::string& scene = kScene,
              const std::string& driver = "") {
    if (!args.empty() && args[0] != "--replay") args.insert(args.end(), {"--data-dir", (tmp_ / "data").string()});
    if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
    std::vector<std::string> command;
    if (onVirtualDisplay) command = {xvfbRun_.string(), "-a", "-s", "-screen 0 1280x800x24"};
    if (!driver.empty()) command.insert(command.end(), {"/bin/sh", "-c", driver, "sh"});
    command.push_back(ROADCREW_BINARY);
    command.insert(command.end(), args.begin(), args.end());

    const fs::path outFile = tmp_ / "stdout", errFile = tmp_ / "stderr";
    const pid_t pid = fork();
    if (pid == 0) {
      const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(out, 1);
      dup2(err, 2);
      // The picture must come from the virtual display, whatever the desktop running the tests offers.
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      unsetenv("SDL_VIDEODRIVER");
      // Under AddressSanitizer: the graphics driver and the desktop bus keep memory to the end of the
      // process, some of it in a driver already unloaded by then, which no suppression can name. Leaks
      // are not looked for in the client; every other sanitizer finding still fails its run.
      const char* asan = std::getenv("ASAN_OPTIONS");
      setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
      for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
      std::vector<char*> argv;
      for (auto& a : command) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    Outcome r;
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = slurp(outFile);
    r.err = slurp(errFile);
    return r;
  }

  // The window's picture at a game time, read back; empty when the run failed (the reason is in `r`).
  Picture screenshot(const char* at, Outcome& r, const std::vector<std::pair<std::string, std::string>>& env = {},
                     const std::string& scene = kScene, const std::vector<std::string>& options = {}) {
    const fs::path file = tmp_ / "shot.png";
    fs::remove(file);
    std::vector<std::string> args{"--screenshot", file.string(), "--at", at};
    args.insert(args.end(), options.begin(), options.end());
    r = run(args, true, env, scene);
    Picture pic;
    if (r.status != 0) return pic;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &pic.width, &pic.height, &channels, 3);
    if (!data) return pic;
    pic.rgb.assign(data, data + static_cast<size_t>(pic.width) * static_cast<size_t>(pic.height) * 3);
    stbi_image_free(data);
    return pic;
  }

  // Skips the test when the virtual display can't be had or the binary was built without the client.
  bool clientRunnable(const Outcome& r) {
    if (r.err.find("not available in this build") != std::string::npos) {
      skipReason_ = "the binary was built without the desktop client";
      return false;
    }
    return true;
  }

  static constexpr const char* kScene = ROADCREW_SOURCE_DIR "/tests/fixtures/client/screenshot.json";
  fs::path tmp_;
  fs::path xvfbRun_;
  std::string skipReason_;
};

}  // namespace

// The crate drives in from off screen and stops in front of the camera after a second; the coin panel
// sits in the top left corner throughout.
TEST_F(Client, TheScreenshotShowsTheSceneAtItsTimeAndTheHudInItsCorner) {
  if (xvfbRun_.empty()) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  struct Case {
    const char* at;
    bool crateInView;
  };
  for (const Case c : {Case{"2", true}, Case{"0.1", false}}) {
    SCOPED_TRACE(std::string("--at ") + c.at);
    Outcome r;
    const Picture pic = screenshot(c.at, r);
    if (!clientRunnable(r)) GTEST_SKIP() << skipReason_;
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_GT(pic.width, 100) << "no picture";
    ASSERT_GT(pic.height, 100);

    // Sky, ground, panel, and the crate once it is in view: not a blank or one-colour frame.
    EXPECT_GE(pic.majorColours(), c.crateInView ? 4 : 3);
    const Rgb centre = pic.at(0.5f, 0.5f);
    EXPECT_EQ(isCrateRed(centre), c.crateInView) << "centre " << centre;
    const Rgb topLeft = pic.at(0.03f, 0.05f);
    EXPECT_TRUE(isPanelBlue(topLeft)) << "top left " << topLeft;
    for (const auto& [fx, fy] : {std::pair{0.97f, 0.05f}, std::pair{0.03f, 0.95f}, std::pair{0.97f, 0.95f}}) {
      const Rgb corner = pic.at(fx, fy);
      EXPECT_FALSE(isPanelBlue(corner)) << "corner at " << fx << ", " << fy << ": " << corner;
    }
  }
}

// Where a widget of a scene's canvas sits in a 1280x720 window (from the top left, as xdotool counts),
// its scene loaded in an engine of its own as the game loads it: the reference screen is 1920x1080.
struct WindowPoint {
  int x = -1, y = -1;
};

WindowPoint windowPointOf(const std::string& scene, const std::string& widget, int mode) {
  testing_support::TempDir data{"roadcrew-client-layout"};
  platform::Engine engine;
  platform::registerPlatformTypes(engine.registry());
  app::registerGameTypes(engine.registry());
  platform::scenefile::installContentLoader(engine, ROADCREW_SOURCE_DIR "/content");
  engine.module<platform::RunSettings>().dataDir = data.path();
  platform::prefs().setInt(core::keys::SelectedMode, mode);
  if (!engine.loadSceneNow(scene)) return {};
  for (platform::SceneObject* root : engine.roots())
    if (const platform::SceneObject* o = root->find(widget)) {
      const auto* rt = o->getComponent<platform::RectTransform>();
      if (!rt) return {};
      const platform::Vec2 c = rt->screenRect().center();
      const platform::Vec2 ref = platform::kReferenceLandscape;
      return {static_cast<int>(c.x / ref.x * 1280), static_cast<int>((1 - c.y / ref.y) * 720)};
    }
  return {};
}

// `roadcrew` alone opens on the splash, and a person gets from there to the level selection and back to
// the menu with the keys the buttons show (xdotool's), then by clicks to the road mode's first level,
// through its briefing into the game, to the pause panel and home to the menu again, and out of the game
// by the exit panel's keys. Each step waits for the analytics event the step before it gives. The run is
// recorded, and its recording replays headless to the same store, digest by digest.
TEST_F(Client, FromTheSplashIntoALevelAndBackToTheMenuByKeysAndClicks) {
  if (xvfbRun_.empty()) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  if (findInPath("xdotool").empty()) GTEST_SKIP() << "xdotool is not installed (package xdotool)";
  const WindowPoint menuPlay = windowPointOf("MainMenu", "Canvas/MainMenuPanel/Play", 0);
  const WindowPoint briefingPlay = windowPointOf("city__", "Canvas/MissionStatement/Card/PlayButton", 0);
  const WindowPoint pause = windowPointOf("city__", "Canvas/Pausebutton", 0);
  const WindowPoint home = windowPointOf("city__", "Canvas/PausePanel/Card/Home", 0);
  for (const WindowPoint& p : {menuPlay, briefingPlay, pause, home}) ASSERT_GE(p.x, 0) << "a widget was not found";
  auto at = [](const WindowPoint& p) { return std::to_string(p.x) + " " + std::to_string(p.y); };

  // No full-screen ad fills, so none covers the way: the splash waits its 10 s for a launch ad after its
  // 5 s of loading, play and a level's press wait out the interstitial's time.
  const fs::path sim = tmp_ / "no_fill.json";
  std::ofstream(sim) << R"({"formats": {"app_open": {"fill_rate": 0}, "interstitial": {"fill_rate": 0}}})";
  const std::string driver = R"sh(
    events=')sh" + (tmp_ / "data" / "analytics.jsonl").string() + R"sh('
    seen() { [ "$(grep -c "\"event\":\"$1\"" "$events" 2>/dev/null)" -ge "${2:-1}" ]; }
    fail() { echo "driver: $1" >&2; kill $game; exit 1; }
    # The event's count reaching the given one (1 unless said), then a moment for the screen to settle.
    waitfor() { n=0; until seen "$1" "$2"; do n=$((n + 1)); [ $n -le 900 ] || fail "never saw $1"; sleep 0.2; done; sleep 1; }
    click() { xdotool mousemove --window "$win" $1 $2 click 1; }
    "$@" & game=$!
    win=$(xdotool search --sync --name '^roadcrew$' | head -1)
    xdotool windowsize --sync "$win" 1280 720
    xdotool windowfocus --sync "$win"
    waitfor In_MainMenu
    xdotool key p; waitfor Open_Mode_Selection
    xdotool key 1; waitfor Open_Level_Selection
    xdotool key b; waitfor In_MainMenu 2
    click )sh" + at(menuPlay) + R"sh(; waitfor Open_Mode_Selection 2
    xdotool key 1; waitfor Open_Level_Selection 2
    xdotool key 1; waitfor Level_Start_Mode_0_Level_0
    # The briefing types itself out letter by letter before its play button shows, and the intro's shots
    # play before the pause button does: how long each takes depends on the frame rate.
    n=0
    until seen Game_Paused_Mode_0_Level_0; do
      n=$((n + 1)); [ $n -le 120 ] || fail "never paused"
      click )sh" + at(briefingPlay) + R"sh(; sleep 0.5; click )sh" + at(pause) + R"sh(; sleep 0.5
    done
    sleep 1
    click )sh" + at(home) + R"sh(; waitfor In_MainMenu 3
    xdotool key x; sleep 1; xdotool key y
    wait $game)sh";
  const fs::path recording = tmp_ / "window.rec";
  const Outcome r = run({"--seconds", "300", "--ads-sim", sim.string(), "--record", recording.string()}, true,
                        {{"SDL_AUDIODRIVER", "dummy"}}, "", driver);
  if (!clientRunnable(r)) GTEST_SKIP() << skipReason_;
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> events;
  const std::regex event(R"re("event":"([^"]+)")re");
  std::istringstream lines(slurp(tmp_ / "data" / "analytics.jsonl"));
  for (std::string line; std::getline(lines, line);)
    if (std::smatch m; std::regex_search(line, m, event)) events.push_back(m[1]);
  const std::vector<std::string> path{"In_MainMenu", "Open_Mode_Selection", "Mode_Selected_0",
                                      "Open_Level_Selection", "In_MainMenu", "Open_Mode_Selection",
                                      "Mode_Selected_0", "Level_Load_Mode_0_Level_0", "Level_Start_Mode_0_Level_0",
                                      "Game_Paused_Mode_0_Level_0", "Pause_HOME_LEVEL_0_MODE_0", "In_MainMenu"};
  // Each step of the way, in order (other events come in between).
  size_t at_ = 0;
  for (const std::string& e : events)
    if (at_ < path.size() && e == path[at_]) ++at_;
  EXPECT_EQ(at_, path.size()) << "reached only up to " << (at_ < path.size() ? path[at_] : "") << " in:\n"
                              << [&] { std::string all; for (auto& e : events) all += e + "\n"; return all; }();
  EXPECT_EQ(run({"prefs", "get", "CurrentLevel"}, false, {}, "").out, "0\n");

  const std::string recorded = slurp(recording);
  for (const char* input : {"\ni ", " keyclick P\n", " tap ", "\nend "})
    EXPECT_NE(recorded.find(input), std::string::npos) << "no '" << input << "' in the recording";
  const Outcome replayed = run({"--replay", recording.string(), "--headless"}, false, {}, "");
  EXPECT_EQ(replayed.status, 0) << replayed.err;
}

// Without a display a run that needs the window is refused, saying so and which runs need none.
TEST_F(Client, PlaysInAWindowAndRefusesWithoutADisplay) {
  const Outcome picture = run({"--screenshot", (tmp_ / "never.png").string()}, false);
  if (!clientRunnable(picture)) GTEST_SKIP() << skipReason_;
  EXPECT_EQ(picture.status, 2) << picture.err;
  EXPECT_EQ(picture.err, "roadcrew: --screenshot needs a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
  EXPECT_FALSE(fs::exists(tmp_ / "never.png"));

  const Outcome headless = run({"--seconds", "0.5"}, false);
  EXPECT_EQ(headless.status, 2) << headless.err;
  EXPECT_EQ(headless.err,
            "roadcrew: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): the runs that need none are "
            "--headless --autoplay --campaign and --headless --autoplay --mode M --level L\n");
  EXPECT_EQ(headless.out, "");

  if (xvfbRun_.empty()) GTEST_SKIP() << "xvfb-run is not installed (package xvfb): the window was not tried";
  const Outcome windowed = run({"--seconds", "0.5"}, true);
  EXPECT_EQ(windowed.status, 0) << windowed.err;
  EXPECT_EQ(windowed.err.find("headless"), std::string::npos) << windowed.err;
}

// The ad layer's pictures: a boot scene with the ads manager hands over to a screen whose loading panel
// asks for an interstitial. Shown, it hides the whole frame but its caption (the close button comes once
// it has run its length); with no interstitial to fill it, the banners sit in their corners.
TEST_F(Client, AFullScreenAdCoversTheFrameAndBannersSitInTheirCorners) {
  if (xvfbRun_.empty()) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  const fs::path screen = tmp_ / "ads_screen.json", boot = tmp_ / "ads_boot.json";
  std::ofstream(screen) << R"({"objects": [
    {"name": "Delay", "active": false, "components": [{"type": "panelDelay", "fields": {"gameplayCheck": true}}]},
    {"name": "Loading", "components": [{"type": "ShowAds", "fields": {"AdsLoading": "/Delay"}}]}]})";
  std::ofstream(boot) << R"({"objects": [
    {"name": "Ads", "components": [
      {"type": "AdsManager", "fields": {"AL_Interstitial": "i", "AL_Banner_TopRight": "r", "AL_Banner_TopLeft": "l",
        "AL_MRec_Bottom": "m", "admobIds.Banner_TopRight": "ar", "admobIds.Banner_TopLeft": "al",
        "admobIds.MRec_Bottom": "am"}},
      {"type": "AdsBannerModule"}, {"type": "AdsInterstitialModule"}, {"type": "AdsRewardedModule"},
      {"type": "AdsAppOpenModule"}]},
    {"name": "Boot", "components": [{"type": "RemoteConfigInitialize", "fields": {"nextScene": ")" +
                       screen.string() + R"("}}]}]})";
  testing_support::HttpServer remote(R"({"ads_master_config": "{\"screens\": [{\"name\": \"Selection\"}]}"})");
  auto network = [&](double interstitialFill) {
    const fs::path file = tmp_ / ("sim" + std::to_string(interstitialFill) + ".json");
    std::ofstream(file) << R"({"formats": {"interstitial": {"fill_rate": )" << interstitialFill
                        << R"(, "load_seconds": 0.1, "show_seconds": 2}, "banner": {"load_seconds": 0.1, "fill_rate": 1},
        "mrec": {"load_seconds": 0.1, "fill_rate": 1}},
        "networks": {"admob": {"init_seconds": 0.1}, "max": {"init_seconds": 0.1}}})";
    // The placement this screen asks for, on, whatever the shipped configuration keeps off.
    return std::vector<std::string>{"--ads-sim", file.string(), "--remote-config", remote.url()};
  };

  // The ad has run its two seconds long before the picture: nobody pressed its close, so it is still up.
  Outcome r;
  const Picture full = screenshot("5", r, {}, boot.string(), network(1));
  if (!clientRunnable(r)) GTEST_SKIP() << skipReason_;
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_GT(full.width, 100) << "no picture";
  for (float fy = 0.05f; fy < 1; fy += 0.1f)
    for (float fx = 0.05f; fx < 1; fx += 0.1f) {
      const bool caption = fx > 0.05f && fx < 0.95f && fy > 0.35f && fy < 0.65f;
      const bool closeButton = fx > 0.9f && fy < 0.1f;
      if (caption || closeButton) continue;
      EXPECT_TRUE(isAdDark(full.at(fx, fy))) << "at " << fx << ", " << fy << ": " << full.at(fx, fy);
    }
  EXPECT_FALSE(isAdDark(full.at(0.95f, 0.05f))) << "its close button, there once it has run its length";

  const Picture banners = screenshot("3", r, {}, boot.string(), network(0));
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_GT(banners.width, 100) << "no picture";
  const platform::Vec2 size = platform::kReferenceLandscape;
  for (const app::BannerPlace place : app::kBannerPlaces) {
    const platform::ScreenRect rect = app::bannerRect(place, size);
    // Below and right of the caption, clear of the badge and the frame.
    const platform::Vec2 at{rect.min.x + rect.size.x * 0.9f, rect.min.y + rect.size.y * 0.25f};
    const Rgb c = banners.at(at.x / size.x, 1 - at.y / size.y);
    EXPECT_TRUE(isBannerPaper(c)) << "banner " << static_cast<int>(place) << ": " << c;
  }
  // The medium rectangle's caption wraps inside its paper: the paper along the frame's inner edge, left and
  // right, from the bottom to the badge, shows no ink.
  const platform::ScreenRect medium = app::bannerRect(app::BannerPlace::MediumBottomLeft, size);
  const float inside = medium.size.y * 0.03f + 6;
  for (const float x : {medium.min.x + inside, medium.max().x - inside})
    for (float fy = 0.05f; fy < 0.8f; fy += 0.01f) {
      const Rgb c = banners.at(x / size.x, 1 - (medium.min.y + medium.size.y * fy) / size.y);
      EXPECT_TRUE(isBannerPaper(c)) << "the caption on the frame at " << x << ", " << fy << ": " << c;
    }
  EXPECT_FALSE(isBannerPaper(banners.at(0.5f, 0.5f))) << banners.at(0.5f, 0.5f);
  EXPECT_FALSE(isBannerPaper(banners.at(0.97f, 0.95f))) << "bottom right " << banners.at(0.97f, 0.95f);
}

// In a 1280x720 window the banners are a phone's standard sizes, pixel for pixel: 320x50 for the small
// ones and 300x250 for the medium rectangle.
TEST(ClientAdPlaces, BannersHaveThePhoneSizesInA720pWindow) {
  struct Case {
    app::BannerPlace place;
    platform::Vec2 pixels;
  };
  const float pixelsPerUnit = 720.0f / platform::kReferenceLandscape.y;
  for (const Case c : {Case{app::BannerPlace::SmallTopLeft, {320, 50}}, Case{app::BannerPlace::SmallTopRight, {320, 50}},
                       Case{app::BannerPlace::MediumBottomLeft, {300, 250}}}) {
    SCOPED_TRACE(static_cast<int>(c.place));
    const platform::Vec2 size = app::bannerRect(c.place, platform::kReferenceLandscape).size * pixelsPerUnit;
    EXPECT_NEAR(size.x, c.pixels.x, 0.5f);
    EXPECT_NEAR(size.y, c.pixels.y, 0.5f);
  }
}

// Banners stay on screen and clear of each other in both orientations, each in its own corner.
TEST(ClientAdPlaces, BannersFitTheirCornersInBothOrientations) {
  for (const platform::Vec2 screen : {platform::kReferenceLandscape, platform::kReferencePortrait}) {
    SCOPED_TRACE(testing::Message() << "screen " << screen.x << "x" << screen.y);
    std::vector<platform::ScreenRect> rects;
    for (const app::BannerPlace place : app::kBannerPlaces) {
      const platform::ScreenRect r = app::bannerRect(place, screen);
      EXPECT_GE(r.min.x, 0);
      EXPECT_GE(r.min.y, 0);
      EXPECT_LE(r.max().x, screen.x);
      EXPECT_LE(r.max().y, screen.y);
      EXPECT_GT(r.size.x, r.size.y) << "a banner keeps its wide shape";
      const bool left = r.center().x < screen.x / 2, top = r.center().y > screen.y / 2;
      EXPECT_EQ(left, place != app::BannerPlace::SmallTopRight);
      EXPECT_EQ(top, place != app::BannerPlace::MediumBottomLeft);
      rects.push_back(r);
    }
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const bool apart = rects[i].max().x <= rects[j].min.x || rects[j].max().x <= rects[i].min.x ||
                           rects[i].max().y <= rects[j].min.y || rects[j].max().y <= rects[i].min.y;
        EXPECT_TRUE(apart) << "banners " << i << " and " << j << " overlap";
      }
  }
}

namespace {

// Mean square of the raw 32-bit float samples SDL's disk driver wrote, and how many there were.
std::pair<double, size_t> loudness(const fs::path& raw) {
  const std::string bytes = slurp(raw);
  const size_t n = bytes.size() / sizeof(float);
  double sum = 0;
  for (size_t i = 0; i < n; ++i) {
    float v = 0;
    std::memcpy(&v, bytes.data() + i * sizeof(float), sizeof v);
    sum += static_cast<double>(v) * v;
  }
  return {n ? sum / static_cast<double>(n) : 0, n};
}

}  // namespace

// A scene with one looping audio source, played for a second in the window with SDL's disk driver
// standing in for a sound card: what comes out is what a person would hear.
TEST_F(Client, AudioSourcesSoundAtTheirVolumeAndMutedOnesStaySilent) {
  if (xvfbRun_.empty()) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  const fs::path content = tmp_ / "content";
  fs::create_directories(content / "scenes");
  fs::create_directories(content / "assets");
  std::ofstream(content / "assets" / "Hum.json") << R"({ "type": "AudioClip", "fields": { "synth": "engine", "length": 1 } })";
  struct Case {
    const char* fields;
    bool heard;
  };
  for (const Case c : {Case{R"("volume": 1)", true}, Case{R"("volume": 1, "mute": true)", false},
                       Case{R"("volume": 0)", false}}) {
    SCOPED_TRACE(c.fields);
    const fs::path scene = tmp_ / "sound.json";
    std::ofstream(scene) << R"({ "objects": [
      { "name": "Camera", "components": [ { "type": "Camera" } ] },
      { "name": "Engine", "components": [ { "type": "AudioSource", "fields": {
          "clip": "asset:Hum", "loop": true, "playOnEnable": true, )" << c.fields << R"( } } ] } ] })";
    const fs::path raw = tmp_ / "sound.raw";
    fs::remove(raw);
    const Outcome r = run({"--seconds", "1"}, true,
                          {{"ROADCREW_CONTENT_DIR", content.string()}, {"SDL_AUDIODRIVER", "disk"},
                           {"SDL_DISKAUDIOFILE", raw.string()}},
                          scene.string());
    if (!clientRunnable(r)) GTEST_SKIP() << skipReason_;
    ASSERT_EQ(r.status, 0) << r.err;
    const auto [meanSquare, samples] = loudness(raw);
    ASSERT_GT(samples, 10000u) << "the disk driver wrote next to nothing: " << r.err;
    if (c.heard) EXPECT_GT(meanSquare, 1e-3);
    else EXPECT_LT(meanSquare, 1e-8);
  }
}

TEST_F(Client, WithoutAnAudioDeviceItPlaysSilentAndSaysSoOnce) {
  if (xvfbRun_.empty()) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  const Outcome r = run({"--seconds", "0.5"}, true, {{"SDL_AUDIODRIVER", "no-such-driver"}});
  if (!clientRunnable(r)) GTEST_SKIP() << skipReason_;
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string line = "[warning] No audio device (";
  const size_t first = r.out.find(line);
  ASSERT_NE(first, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(line, first + 1), std::string::npos) << "said more than once:\n" << r.out;
  EXPECT_NE(r.out.find("the game runs silent"), std::string::npos) << r.out;
}

// Sprites: a picture shipped in content/assets shows as itself (cut by its fill), a name with no picture
// shows its built-in icon, not a filled rectangle, and a name that is neither leaves the image's colour.
TEST_F(Client, SpritesShowTheirPictureOrTheirIcon) {
  if (xvfbRun_.empty()) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  const fs::path content = tmp_ / "content";
  fs::create_directories(content / "scenes");
  fs::create_directories(content / "assets" / "Art");
  const unsigned char magenta[] = {230, 0, 230, 255, 230, 0, 230, 255, 230, 0, 230, 255, 230, 0, 230, 255};
  ASSERT_TRUE(stbi_write_png((content / "assets" / "Art" / "Swatch.png").c_str(), 2, 2, 4, magenta, 8));
  // Three images in a row across the middle of the screen, each 400 units square.
  auto image = [](const char* name, float x, const char* fields) {
    return std::string(R"({ "name": ")") + name + R"(", "components": [
      { "type": "RectTransform", "fields": { "anchorMin": [ 0, 0.5 ], "anchorMax": [ 0, 0.5 ], "pivot": [ 0, 0.5 ],
        "anchoredPosition": [ )" + std::to_string(x) + R"(, 0 ], "sizeDelta": [ 400, 400 ] } },
      { "type": "Image", "fields": { )" + fields + " } } ] }";
  };
  const fs::path scene = tmp_ / "sprites.json";
  std::ofstream(scene) << R"({ "objects": [
    { "name": "Camera", "components": [ { "type": "Camera", "fields": { "backgroundColor": [ 0.1, 0.1, 0.1 ] } } ] },
    { "name": "HUD", "components": [ { "type": "RectTransform", "fields": { "anchorMin": [ 0, 0 ], "anchorMax": [ 1, 1 ] } } ],
      "children": [ )"
                       << image("Picture", 100, R"("sprite": "Art/Swatch", "kind": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.5)")
                       << ", " << image("Icon", 760, R"("sprite": "Icons/Play", "color": [ 1, 0.85, 0.2 ])") << ", "
                       << image("Unknown", 1420, R"("sprite": "Nothing/ByThisName", "color": [ 0.2, 0.9, 0.2 ])")
                       << " ] } ] }";
  Outcome r;
  const Picture pic = screenshot("0.1", r, {{"ROADCREW_CONTENT_DIR", content.string()}}, scene.string());
  if (!clientRunnable(r)) GTEST_SKIP() << skipReason_;
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_GT(pic.width, 100) << "no picture";

  auto isMagenta = [](Rgb c) { return c.r > 200 && c.g < 40 && c.b > 200; };
  auto isYellow = [](Rgb c) { return c.r > 200 && c.g > 170 && c.b < 90; };
  auto isBackground = [](Rgb c) { return c.r < 50 && c.g < 50 && c.b < 50; };
  auto isGreen = [](Rgb c) { return c.g > 200 && c.r < 80 && c.b < 80; };
  // Fractions of a 1920-wide, 1080-high screen: x / 1920, the middle row at 0.5.
  const struct {
    float x, y;
    bool (*expected)(Rgb);
    const char* what;
  } probes[] = {
      {200 / 1920.f, 0.5f, +isMagenta, "the picture's kept half"},
      {440 / 1920.f, 0.5f, +isBackground, "the picture's cut half"},
      {960 / 1920.f, 0.5f, +isYellow, "inside the play triangle"},
      {790 / 1920.f, 0.35f, +isBackground, "the icon's corner, outside the triangle"},
      {1620 / 1920.f, 0.5f, +isGreen, "an image whose sprite is neither"},
  };
  for (const auto& probe : probes)
    EXPECT_TRUE(probe.expected(pic.at(probe.x, probe.y))) << probe.what << ": " << pic.at(probe.x, probe.y);
}

// A step button that asks to be pressed (its looping attention clip playing) glows and fades once per
// loop, so a person sees which button is next; a held or quiet button does not.
TEST_F(Client, AStepButtonAskingToBePressedGlowsOncePerLoop) {
  if (xvfbRun_.empty()) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  const fs::path scene = tmp_ / "pulse.json";
  std::ofstream(scene) << R"({ "objects": [
    { "name": "Camera", "components": [ { "type": "Camera", "fields": { "backgroundColor": [ 0.1, 0.1, 0.1 ] } } ] },
    { "name": "HUD", "components": [ { "type": "RectTransform", "fields": { "anchorMin": [ 0, 0 ], "anchorMax": [ 1, 1 ] } } ],
      "children": [ { "name": "Step", "components": [
        { "type": "RectTransform", "fields": { "anchorMin": [ 0.5, 0.5 ], "anchorMax": [ 0.5, 0.5 ], "sizeDelta": [ 400, 400 ] } },
        { "type": "Image", "fields": { "color": [ 0.2, 0.2, 0.2 ] } },
        { "type": "TouchButton", "fields": { "key": "M" } },
        { "type": "Animator", "fields": { "clips": [ "asset:Clip_StepButtonPulse" ] } } ] } ] } ] })";
  // The attention clip lasts a second: halfway through the loop is its brightest, its turn its dimmest.
  int brightness[2] = {};
  const char* times[2] = {"2.5", "3"};
  for (int i = 0; i < 2; ++i) {
    Outcome r;
    const Picture pic = screenshot(times[i], r, {}, scene.string());
    if (!clientRunnable(r)) GTEST_SKIP() << skipReason_;
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_GT(pic.width, 100) << "no picture";
    const Rgb centre = pic.at(0.5f, 0.5f);
    brightness[i] = centre.r + centre.g + centre.b;
  }
  EXPECT_GT(brightness[0], brightness[1] + 3 * 40) << "glowing " << brightness[0] << ", quiet " << brightness[1];
}

// A person at the keyboard and mouse (xdotool's): Escape pauses through the shown pause button, then
// resumes through the resume button that replaced it; after the window is reshaped, a click lands on the
// button where it is now drawn, and one on the bars beside the picture lands on nothing.
TEST_F(Client, EscapePausesAndResumesAndClicksFollowTheWindowsShape) {
  if (xvfbRun_.empty()) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  if (findInPath("xdotool").empty()) GTEST_SKIP() << "xdotool is not installed (package xdotool)";
  // Each button's click leaves a line in the log: it asks a disabled audio source to play.
  auto button = [](const char* name, bool active, const char* mark, const char* other) {
    return std::string(R"({ "name": ")") + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [
      { "type": "RectTransform", "fields": { "anchorMin": [ 0.5, 0.5 ], "anchorMax": [ 0.5, 0.5 ], "sizeDelta": [ 300, 300 ] } },
      { "type": "Image", "fields": { "color": [ 0.9, 0.9, 0.2 ] } },
      { "type": "Button", "fields": { "onClick": [
        { "target": "/)" + mark + R"(", "component": "AudioSource", "method": "play" },
        { "target": ".", "method": "SetActive", "arg": false },
        { "target": "../)" + other + R"(", "method": "SetActive", "arg": true } ] } } ] })";
  };
  const fs::path scene = tmp_ / "pause.json";
  std::ofstream(scene) << R"({ "objects": [
    { "name": "Camera", "components": [ { "type": "Camera" } ] },
    { "name": "Paused", "components": [ { "type": "AudioSource", "enabled": false } ] },
    { "name": "Resumed", "components": [ { "type": "AudioSource", "enabled": false } ] },
    { "name": "HUD", "components": [ { "type": "RectTransform", "fields": { "anchorMin": [ 0, 0 ], "anchorMax": [ 1, 1 ] } } ],
      "children": [ )" << button("PauseButton", true, "Paused", "ResumeButton") << ", "
                       << button("ResumeButton", false, "Resumed", "PauseButton") << " ] } ] }";
  // 800x800 shows the 16:9 picture from y 175 to 625: (400, 400) is its middle, (400, 80) a bar.
  const std::string driver = R"(
    "$@" & game=$!
    win=$(xdotool search --sync --name '^roadcrew$' | head -1)
    sleep 0.5
    xdotool windowfocus --sync "$win"
    xdotool key Escape; sleep 0.3
    xdotool key Escape; sleep 0.3
    xdotool windowsize --sync "$win" 800 800; sleep 0.3
    xdotool mousemove --window "$win" 400 80 click 1; sleep 0.3
    xdotool mousemove --window "$win" 400 400 click 1; sleep 0.3
    wait $game)";
  const Outcome r = run({"--seconds", "4"}, true, {{"SDL_AUDIODRIVER", "dummy"}}, scene.string(), driver);
  if (!clientRunnable(r)) GTEST_SKIP() << skipReason_;
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> clicks;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);)
    for (const char* mark : {"Paused", "Resumed"})
      if (line.find(std::string("AudioSource on ") + mark + " can't play") != std::string::npos) clicks.push_back(mark);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Paused", "Resumed", "Paused"})) << r.out;
}

// A mouse drag on a parked vehicle is a swipe: the vehicle drives the way of the drag, here up the
// screen into the lot's border, which takes it over for its way out.
TEST_F(Client, AMouseDragOnAVehicleDrivesItOut) {
  if (xvfbRun_.empty()) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  if (findInPath("xdotool").empty()) GTEST_SKIP() << "xdotool is not installed (package xdotool)";
  const fs::path scene = tmp_ / "lot.json";
  std::ofstream(scene) << R"({ "objects": [
    { "name": "Camera", "transform": { "position": [ 0, 20, 0 ], "rotation": [ 90, 0, 0 ] },
      "components": [ { "type": "Camera" } ] },
    { "name": "Vehicle", "tag": "Player", "components": [
      { "type": "Rigidbody", "fields": { "isKinematic": true } },
      { "type": "BoxCollider", "fields": { "size": [ 0.6, 0.8, 1.4 ], "center": [ 0, 0.25, 0 ] } },
      { "type": "PlayerControl", "fields": { "up": true } },
      { "type": "PathfindingAgent", "enabled": false } ] },
    { "name": "Border", "transform": { "position": [ 0, 0, 3 ] }, "components": [
      { "type": "BoxCollider", "fields": { "size": [ 6, 0.8, 0.2 ], "center": [ 0, 0.25, 0 ] } },
      { "type": "Border" } ] } ] })";
  // 800x800 shows the 16:9 picture from y 175 to 625: the vehicle stands in its middle, (400, 400).
  const std::string driver = R"(
    "$@" & game=$!
    win=$(xdotool search --sync --name '^roadcrew$' | head -1)
    sleep 0.5
    xdotool windowsize --sync "$win" 800 800; sleep 0.3
    xdotool mousemove --window "$win" 400 400 mousedown 1 sleep 0.1 mousemove --window "$win" 400 350 sleep 0.1 mousemove --window "$win" 400 300 sleep 0.1 mouseup 1
    wait $game)";
  const Outcome r = run({"--seconds", "3", "--verbose"}, true, {{"SDL_AUDIODRIVER", "dummy"}}, scene.string(), driver);
  if (!clientRunnable(r)) GTEST_SKIP() << skipReason_;
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("[info] UP"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("WHAT!!!!!!!!!!!"), std::string::npos) << "the vehicle reached the border:\n" << r.out;
}

// The sun's shadow by quality level: the lowest level draws none, every other one darkens the ground
// under the floating crate (the sun comes from the front left, above).
TEST_F(Client, QualityLevelsAboveTheLowestDrawTheSunsShadow) {
  if (xvfbRun_.empty()) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  auto brightness = [](Rgb c) { return c.r + c.g + c.b; };
  for (const auto& [quality, shadowed] : {std::pair{"0", false}, std::pair{"1", true}, std::pair{"2", true},
                                          std::pair{"3", true}}) {
    SCOPED_TRACE(std::string("--quality ") + quality);
    Outcome r;
    const Picture pic = screenshot("2", r, {}, kScene, {"--quality", quality});
    if (!clientRunnable(r)) GTEST_SKIP() << skipReason_;
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_GT(pic.width, 100) << "no picture";
    const Rgb under = pic.at(0.47f, 0.69f), open = pic.at(0.8f, 0.85f);
    const double ratio = static_cast<double>(brightness(under)) / std::max(brightness(open), 1);
    if (shadowed) EXPECT_LT(ratio, 0.7) << "under the crate " << under << ", open ground " << open;
    else EXPECT_GT(ratio, 0.9) << "under the crate " << under << ", open ground " << open;
  }
}

// Edges smoothed at Ultra alone: the tilted crate's outline passes through blends of its colour and
// what lies behind it, where High steps from one to the other.
TEST_F(Client, UltraSmoothsTheEdgesOfWhatItDraws) {
  if (xvfbRun_.empty()) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  const std::string scene = ROADCREW_SOURCE_DIR "/tests/fixtures/client/tilted_crate.json";
  std::map<std::string, int> blended;
  for (const char* quality : {"2", "3"}) {
    Outcome r;
    const Picture pic = screenshot("1", r, {}, scene, {"--quality", quality});
    if (!clientRunnable(r)) GTEST_SKIP() << skipReason_;
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_GT(pic.width, 100) << "no picture at quality " << quality;
    blended[quality] = pic.blendedPixels();
  }
  EXPECT_GT(blended["3"], 3 * blended["2"] + 50) << "blended pixels: Ultra " << blended["3"] << ", High " << blended["2"];
}

// The benchmark option draws its frames and says how fast, how much processor time a frame took and when
// the first one was on the screen; without a window it can't, and says why.
TEST_F(Client, BenchFramesPrintsTheFrameRateOfAWindowOnly) {
  const Outcome headless = run({"--bench-frames", "5"}, false);
  if (!clientRunnable(headless)) GTEST_SKIP() << skipReason_;
  EXPECT_EQ(headless.status, 2) << headless.err;
  EXPECT_NE(headless.err.find("--bench-frames needs a window"), std::string::npos) << headless.err;
  EXPECT_EQ(headless.out.find("fps="), std::string::npos) << headless.out;

  if (xvfbRun_.empty()) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  const auto started = std::chrono::system_clock::now();
  const Outcome r = run({"--bench-frames", "5", "--quality", "1"}, true, {{"SDL_AUDIODRIVER", "dummy"}});
  const auto ended = std::chrono::system_clock::now();
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  double fps = 0, cpu = 0, firstFrame = 0;
  int frames = 0, quality = -1;
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("fps=", 0) == 0)
      std::sscanf(line.c_str(), "fps=%lf frames=%d seconds=%*f quality=%d cpu_ms_a_frame=%lf first_frame_at=%lf", &fps,
                  &frames, &quality, &cpu, &firstFrame);
  EXPECT_GT(fps, 0) << r.out;
  EXPECT_EQ(frames, 5) << r.out;
  EXPECT_EQ(quality, 1) << r.out;
  EXPECT_GT(cpu, 0) << r.out;
  // The wall clock's seconds: within the run.
  const auto seconds = [](std::chrono::system_clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
  };
  EXPECT_GE(firstFrame, seconds(started)) << r.out;
  EXPECT_LE(firstFrame, seconds(ended)) << r.out;
}

// The pad's part of a driver script: a virtual pad fed through a named pipe, the analytics events to wait
// on, and the coins a checkpoint pays.
namespace {

std::string padDriver(const fs::path& tmp, const std::string& steps) {
  return R"sh(
    pad=')sh" + (tmp / "pad").string() + R"sh('
    events=')sh" + (tmp / "data" / "analytics.jsonl").string() + R"sh('
    mkfifo "$pad"; exec 3<>"$pad"
    seen() { c=$(grep -c "\"event\":\"$1\"" "$events" 2>/dev/null); [ "${c:-0}" -ge "${2:-1}" ]; }
    fail() { echo "driver: $1" >&2; kill $game; exit 1; }
    waitfor() { n=0; until seen "$1" "$2"; do n=$((n + 1)); [ $n -le 600 ] || fail "never saw $1"; sleep 0.2; done; sleep 0.5; }
    tap() { for b in "$@"; do echo "tap $b" >&3; sleep 0.3; done; }
    flick() { echo "axis $1 $2" >&3; sleep 0.2; echo "axis $1 0" >&3; sleep 1.2; }
    ROADCREW_VIRTUAL_PAD="$pad" "$@" & game=$!
    win=$(xdotool search --sync --name '^roadcrew$' | head -1)
    xdotool windowsize --sync "$win" 1280 720
    xdotool windowfocus --sync "$win"
)sh" + steps + R"sh(
    wait $game)sh";
}

}  // namespace

// A road level by the pad alone: the briefing's play by A, the right trigger drives through the first
// ring, the pad is pulled out and plugged in again, Start pauses, A resumes; leaving the window pauses again; F11 fills the screen, and the window's
// size and full screen are kept for the next run, where F11 goes back.
TEST_F(Client, APadDrivesALevelLeavingTheWindowPausesAndTheWindowIsRemembered) {
  if (xvfbRun_.empty()) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  if (findInPath("xdotool").empty()) GTEST_SKIP() << "xdotool is not installed (package xdotool)";
  const fs::path sim = tmp_ / "no_fill.json";
  std::ofstream(sim) << R"({"formats": {"app_open": {"fill_rate": 0}, "interstitial": {"fill_rate": 0}}})";
  const std::string coins = std::string(ROADCREW_BINARY) + " prefs --data-dir '" + (tmp_ / "data").string() + "' get TotalCoins";
  const std::string steps = R"sh(
    waitfor Level_Start_Mode_0_Level_0
    # The briefing types itself out before its play button shows: A until the first ring has paid.
    echo "axis righttrigger 32767" >&3
    n=0
    until [ "$()sh" + coins + R"sh()" -ge 30 ]; do n=$((n + 1)); [ $n -le 400 ] || fail "never through a ring"; tap a; done
    echo "axis righttrigger 0" >&3
    # Pulled out and plugged in again: the pad is taken up anew.
    echo detach >&3; sleep 0.5; echo attach >&3; sleep 0.5
    tap start; waitfor Game_Paused_Mode_0_Level_0
    tap a; sleep 1
    xdotool windowfocus --sync "$(xdotool search --maxdepth 0 --name '' | head -1)"; waitfor Game_Paused_Mode_0_Level_0 2
    xdotool windowfocus --sync "$win"; sleep 0.5
    xdotool key F11; sleep 0.5
    kill -TERM $game)sh";
  const Outcome r = run({"--mode", "0", "--level", "0", "--seconds", "240", "--ads-sim", sim.string()}, true,
                        {{"SDL_AUDIODRIVER", "dummy"}}, "", padDriver(tmp_, steps));
  if (!clientRunnable(r)) GTEST_SKIP() << skipReason_;
  // Ended by SIGTERM, as a desktop ends a program: cleanly, the window's place written on the way out.
  ASSERT_EQ(r.status, 128 + SIGTERM) << r.err;
  const std::string kept = slurp(tmp_ / "data" / "window.json");
  EXPECT_NE(kept.find("\"width\": 1280"), std::string::npos) << kept;
  EXPECT_NE(kept.find("\"height\": 720"), std::string::npos) << kept;
  EXPECT_NE(kept.find("\"full_screen\": true"), std::string::npos) << kept;

  const Outcome again = run({"--seconds", "6"}, true, {{"SDL_AUDIODRIVER", "dummy"}}, "", R"sh(
    "$@" & game=$!
    win=$(xdotool search --sync --name '^roadcrew$' | head -1)
    xdotool windowfocus --sync "$win"; sleep 1
    xdotool key F11
    wait $game)sh");
  ASSERT_EQ(again.status, 0) << again.err;
  const std::string back = slurp(tmp_ / "data" / "window.json");
  EXPECT_NE(back.find("\"full_screen\": false"), std::string::npos) << back;
  EXPECT_NE(back.find("\"width\": 1280"), std::string::npos) << back;
}

// From the splash by the pad alone: the settings panel (sound off, Low), the mode selection, a parking
// jam cleared by picking vehicles with the d-pad and flicking the stick, and the next lot by A. The
// settings hold in the next run, and --quality still overrides them for one.
TEST_F(Client, APadGoesFromTheSplashThroughTheSettingsAndClearsAParkingJam) {
  if (xvfbRun_.empty()) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  if (findInPath("xdotool").empty()) GTEST_SKIP() << "xdotool is not installed (package xdotool)";
  const fs::path sim = tmp_ / "no_fill.json";
  std::ofstream(sim) << R"({"formats": {"app_open": {"fill_rate": 0}, "interstitial": {"fill_rate": 0}}})";
  // The bridge and the parking jam open, so no unlock badge sits among the mode cards.
  for (const char* key : {"Mode2Unlocked", "Mode3Unlocked"})
    ASSERT_EQ(run({"prefs", "set", key, "1"}, false, {}, "").status, 0);
  const std::string steps = R"sh(
    # The menu's loading panel covers it for a moment after it opens.
    waitfor In_MainMenu; sleep 2
    # The first press shows the highlight on PLAY; SETTINGS is left of it; in the panel SOUND ON first.
    tap dpleft dpleft a dpright a dpdown dpleft dpleft a b
    tap a; waitfor Open_Mode_Selection; sleep 2
    tap dpright dpright a; waitfor Mode_Selected_2
    waitfor GamePlay_Start_JamMode_0
    # Each vehicle in turn, flicked every way: the ones shut in bump and come back, the free ones leave.
    # Once the lot is clear a flick would move the result panel's highlight off NEXT: no more then.
    jam() { seen SuccessGame_JamMode_0 || flick "$@"; }
    for n in 1 2 3 4 5 6; do
      seen SuccessGame_JamMode_0 && break
      seen SuccessGame_JamMode_0 || tap dpright; jam lefty -32767; jam lefty 32767; jam leftx 32767; jam leftx -32767
    done
    waitfor SuccessGame_JamMode_0
    sleep 2; tap a; waitfor GamePlay_Start_JamMode_1
    kill -TERM $game)sh";
  const Outcome r = run({"--seconds", "240", "--ads-sim", sim.string()}, true, {{"SDL_AUDIODRIVER", "dummy"}}, "",
                        padDriver(tmp_, steps));
  if (!clientRunnable(r)) GTEST_SKIP() << skipReason_;
  ASSERT_EQ(r.status, 128 + SIGTERM) << r.err;
  EXPECT_EQ(run({"prefs", "get", "SoundOff"}, false, {}, "").out, "1\n");
  EXPECT_EQ(run({"prefs", "get", "QualityChoice"}, false, {}, "").out, "0\n");
  auto benchQuality = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"--bench-frames", "2"});
    const Outcome b = run(args, true, {{"SDL_AUDIODRIVER", "dummy"}}, "");
    const size_t at = b.out.find("quality=");
    return at == std::string::npos ? std::string("none: ") + b.err : b.out.substr(at + 8, 1);
  };
  EXPECT_EQ(benchQuality({}), "0") << "Low, as chosen";
  EXPECT_EQ(benchQuality({"--quality", "2"}), "2") << "--quality for the run";
}
