/*
 * Turns a window placement into JSON text and back, and moves that text between memory and the
 * data folder. Loading passes the whole file through the parser, which refuses bad values with a
 * message naming the file and key; saving writes a sibling file and renames it over the real one.
 */
#include "app/window_placement.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace app {

namespace fs = std::filesystem;

std::optional<WindowPlacement> parseWindowPlacement(std::string_view json, const fs::path& file, std::string& error) {
  // With exceptions turned off, malformed text gives a discarded value, which the next test
  // catches.
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = file.string() + ": not a JSON object";
    return std::nullopt;
  }
  WindowPlacement p;
  for (const auto& [key, target] : {std::pair{"x", &p.x}, std::pair{"y", &p.y}, std::pair{"width", &p.width},
                                    std::pair{"height", &p.height}}) {
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_number_integer()) {
      error = file.string() + ": /" + key + ": a whole number is wanted";
      return std::nullopt;
    }
    const auto v = it->get<long long>();
    // Checked as long long, before the narrowing to int. The bound is 65536 either way, so x and y
    // may be negative; sides get a tighter test below.
    if (v < -kMaxWindowSide * 4LL || v > kMaxWindowSide * 4LL) {
      error = file.string() + ": /" + key + ": " + std::to_string(v) + " is out of range";
      return std::nullopt;
    }
    *target = static_cast<int>(v);
  }
  for (const auto& [key, side] : {std::pair{"width", p.width}, std::pair{"height", p.height}})
    if (side < kMinWindowSide || side > kMaxWindowSide) {
      error = file.string() + ": /" + key + ": " + std::to_string(side) + " is not a window size (" +
              std::to_string(kMinWindowSide) + " to " + std::to_string(kMaxWindowSide) + ")";
      return std::nullopt;
    }
  // The one optional key: left out, the window is not full screen, but a value of another type
  // still fails the whole file.
  if (const auto it = doc.find("full_screen"); it != doc.end()) {
    if (!it->is_boolean()) {
      error = file.string() + ": /full_screen: true or false is wanted";
      return std::nullopt;
    }
    p.fullScreen = it->get<bool>();
  }
  return p;
}

std::string formatWindowPlacement(WindowPlacement p) {
  // 720 by 1280 is written as 1280 by 720. p is a copy, so the caller's placement keeps its shape.
  if (p.height > p.width) std::swap(p.width, p.height);
  nlohmann::ordered_json doc;
  doc["x"] = p.x;
  doc["y"] = p.y;
  doc["width"] = p.width;
  doc["height"] = p.height;
  doc["full_screen"] = p.fullScreen;
  return doc.dump(2) + "\n";
}

std::optional<WindowPlacement> loadWindowPlacement(const fs::path& dataDir, std::string& error) {
  const fs::path file = dataDir / kWindowPlacementFile;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return parseWindowPlacement(text.str(), file, error);
}

bool saveWindowPlacement(const fs::path& dataDir, const WindowPlacement& p, std::string& error) {
  const fs::path file = dataDir / kWindowPlacementFile, partial = dataDir / (std::string(kWindowPlacementFile) + ".new");
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << formatWindowPlacement(p);
    // The flush brings out write errors while they can still be reported; a failed open also ends
    // up here. The stream then closes with its block, ahead of the rename.
    if (!out.flush()) {
      error = partial.string() + ": " + std::strerror(errno);
      return false;
    }
  }
  // Whole or not at all: a run killed mid-write leaves the last good file.
  std::error_code ec;
  fs::rename(partial, file, ec);
  if (ec) {
    // The message is built first because the remove below reuses ec.
    error = file.string() + ": " + ec.message();
    fs::remove(partial, ec);
    return false;
  }
  return true;
}

}  // namespace app
