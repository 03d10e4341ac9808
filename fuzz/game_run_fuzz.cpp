// libFuzzer target: arbitrary bytes as a scene or a level template of the real game, played for a while.
//
// A scene is loaded with the game's own content around it. A template takes the place of the first road
// level, so the gameplay scene's HUD instances it as it would the real one. Either way the run lasts a
// bounded number of simulated frames while a fixed-seed player presses the virtual keys of the touch buttons
// on screen and now and then clicks a button, so the machines' start, update, contact, scheduled and routine
// paths meet the fuzzed values. Build and run as docs/fuzzing.md says; fuzz/make_corpus.sh seeds a corpus.
//
// Most byte-level mutations of a large content file break its JSON, and the loader refuses the file before
// anything runs. So a mutation here mostly edits the parsed document instead: a value set to zero, a
// negative, a huge or tiny number, an emptied or shortened list, a reference swapped for another string of
// the file (a reference to the wrong kind of object), a field left out. The rest is libFuzzer's own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz_player.h"
#include "platform/scenefile/content_loader.h"
#include "platform/scenefile/scene_parser.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 120;
constexpr int kClickEvery = 20;  // frames between button clicks
constexpr const char* kHostScene = "city__";
constexpr const char* kReplacedLevel = "Levels/Level_1.json";

const fs::path kContent = fs::path(ROADCREW_SOURCE_DIR) / "content";

// A copy of the content folder made of links, except for the level a fuzzed template replaces. Each worker
// process has its own.
struct Overlay {
  fs::path root;

  Overlay() {
    char pattern[] = "/tmp/roadcrew-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    root = fs::path(pattern) / "content";
    fs::create_directories(root / "resources" / "Levels");
    fs::create_directory_symlink(kContent / "scenes", root / "scenes");
    fs::create_directory_symlink(kContent / "assets", root / "assets");
    for (const auto& entry : fs::directory_iterator(kContent / "resources")) {
      if (entry.path().filename() == "Levels") continue;
      fs::create_directory_symlink(entry.path(), root / "resources" / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(kContent / "resources" / "Levels"))
      if (entry.path().filename() != fs::path(kReplacedLevel).filename())
        fs::create_symlink(entry.path(), root / "resources" / "Levels" / entry.path().filename());
  }
  ~Overlay() {
    std::error_code ec;
    fs::remove_all(root.parent_path(), ec);
  }

  void replaceLevel(std::string_view text) const {
    std::ofstream out(root / "resources" / kReplacedLevel, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
};

const Overlay& overlay() {
  static const Overlay o;
  return o;
}

using Json = nlohmann::json;

void collect(Json& node, std::vector<Json*>& values, std::vector<std::string>& strings) {
  values.push_back(&node);
  if (node.is_string()) strings.push_back(node.get<std::string>());
  if (node.is_structured())
    for (Json& child : node) collect(child, values, strings);
}

void mutateNumber(Json& node, std::minstd_rand& rng) {
  const double v = node.get<double>();
  if (node.is_number_integer() || node.is_number_unsigned()) {
    const long long choices[] = {0, -1, 1, 2147483647LL, -2147483647LL - 1, node.get<long long>() + 1,
                                 node.get<long long>() - 1, -node.get<long long>(), 100000};
    node = choices[rng() % std::size(choices)];
    return;
  }
  const double choices[] = {0.0, -0.0001, -1.0, 1e-7, 1e9, -1e9, 3.0e38, v * 10, -v, v / 1000};
  node = choices[rng() % std::size(choices)];
}

void mutateArray(Json& node, std::minstd_rand& rng) {
  if (node.empty()) return;
  switch (rng() % 4) {
    case 0: node = Json::array(); break;
    case 1: node.erase(node.begin() + static_cast<std::ptrdiff_t>(rng() % node.size())); break;
    case 2: node.push_back(node[rng() % node.size()]); break;
    default: node.erase(node.begin() + 1, node.end()); break;
  }
}

void mutateValue(Json& node, std::minstd_rand& rng, const std::vector<std::string>& strings) {
  if (node.is_number()) {
    mutateNumber(node, rng);
  } else if (node.is_boolean()) {
    node = !node.get<bool>();
  } else if (node.is_string()) {
    const char* const odd[] = {".", "..", "", "/"};
    if (!strings.empty() && rng() % 3 != 0)
      node = strings[rng() % strings.size()];
    else
      node = odd[rng() % std::size(odd)];
  } else if (node.is_array()) {
    mutateArray(node, rng);
  } else if (node.is_object() && !node.empty()) {
    auto it = node.begin();
    std::advance(it, static_cast<std::ptrdiff_t>(rng() % node.size()));
    node.erase(it);
  } else if (node.is_null() && !strings.empty()) {
    node = strings[rng() % strings.size()];
  }
}

}  // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  std::minstd_rand rng(seed);
  if (rng() % 5 == 0) return LLVMFuzzerMutate(data, size, maxSize);
  Json doc = Json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded() || !doc.is_structured()) return LLVMFuzzerMutate(data, size, maxSize);
  std::vector<Json*> values;
  std::vector<std::string> strings;
  for (int edits = 1 + static_cast<int>(rng() % 3); edits > 0; --edits) {
    // Collected afresh each time: an edit frees the nodes under the one it changes.
    values.clear();
    strings.clear();
    collect(doc, values, strings);
    if (values.size() < 2) break;
    // The root itself stays: emptying the whole file is no set-up worth trying.
    mutateValue(*values[1 + rng() % (values.size() - 1)], rng, strings);
  }
  const std::string out = doc.dump();
  if (out.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::copy(out.begin(), out.end(), data);
  return out.size();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> errors;
  // The input is parsed once for its two readings here; the level file it becomes is read as any is.
  platform::scenefile::ParsedDocuments input;
  {
    auto engine = fuzzing::makeEngine(kContent);
    if (auto build = platform::scenefile::readScene(*engine, text, "fuzz.json", errors, &input)) {
      build(*engine);
      fuzzing::play(*engine, kFrames, kClickEvery);
      return 0;
    }
    errors.clear();
    // Checked on the engine that found it no scene, so a text that is no template costs no host scene;
    // the host scene gets an engine of its own.
    if (!platform::scenefile::readTemplate(*engine, text, "fuzz.json", errors, &input)) return 0;
  }
  overlay().replaceLevel(text);
  auto engine = fuzzing::makeEngine(overlay().root);
  if (!engine->loadSceneNow(kHostScene)) return 0;
  fuzzing::play(*engine, kFrames, kClickEvery);
  return 0;
}
