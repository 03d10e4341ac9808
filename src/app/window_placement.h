// Where the game's window was when it last closed: window.json in the data folder, beside the store (not
// among the game's keys, which are the game's own):
//
//   { "x": 80, "y": 60, "width": 1280, "height": 720, "full_screen": false }
//
// The size is kept in landscape, the shape every run opens in: a window turned for the parking jam is
// kept turned back. A file that can't be read or holds nonsense is said once and the window opens as on a
// first run; it is written over when the window next closes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace app {

struct WindowPlacement {
  int x = 0, y = 0, width = 0, height = 0;
  bool fullScreen = false;
  bool operator==(const WindowPlacement&) const = default;
};

inline constexpr const char* kWindowPlacementFile = "window.json";
// Sizes outside these are not a window anyone could use, and are not taken.
inline constexpr int kMinWindowSide = 160;
inline constexpr int kMaxWindowSide = 16384;

// The placement in a file's text; empty, and what is wrong (naming the file and the key), when the text
// holds none a window can take.
std::optional<WindowPlacement> parseWindowPlacement(std::string_view json, const std::filesystem::path& file,
                                                    std::string& error);
std::string formatWindowPlacement(WindowPlacement p);

// From and to the data folder. Loading a missing file gives nothing and no error.
std::optional<WindowPlacement> loadWindowPlacement(const std::filesystem::path& dataDir, std::string& error);
bool saveWindowPlacement(const std::filesystem::path& dataDir, const WindowPlacement& p, std::string& error);

}  // namespace app
