// Every scene, template and shared asset under content/ loads, and every reference in it resolves, before
// any level is played: a broken file fails here with its file and JSON path. New files are found by walking
// the folders, so a level or scene added later is checked without a word here.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "platform/engine/engine.h"
#include "platform/platform_types.h"
#include "platform/scenefile/content_loader.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

enum class Kind { Scene, Template, Asset };

struct ContentFile {
  Kind kind;
  fs::path file;
  std::string name;  // the scene name, template path or asset name the game asks for
};

// The folder of each kind under content/.
const char* folderOf(Kind kind) {
  switch (kind) {
    case Kind::Scene: return "scenes";
    case Kind::Template: return "resources";
    case Kind::Asset: return "assets";
  }
  return "";
}

void PrintTo(Kind kind, std::ostream* os) { *os << folderOf(kind); }

std::vector<ContentFile> contentFiles(const fs::path& content, Kind kind) {
  std::vector<ContentFile> out;
  const fs::path dir = content / folderOf(kind);
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    fs::path name = it->path().lexically_relative(dir);
    name.replace_extension();
    out.push_back({kind, it->path(), name.generic_string()});
  }
  std::sort(out.begin(), out.end(), [](const ContentFile& a, const ContentFile& b) { return a.file < b.file; });
  return out;
}

// What is wrong with the file, as the game would report it; empty when it loads. Each file gets an engine of
// its own, so one that fails to load cannot hide behind another that loaded it first.
std::string problemsOf(const fs::path& content, const ContentFile& f) {
  Engine engine;
  registerPlatformTypes(engine.registry());
  app::registerGameTypes(engine.registry());
  scenefile::installContentLoader(engine, content);
  std::string error;
  switch (f.kind) {
    case Kind::Scene: {
      for (const std::string& line : scenefile::checkSceneFile(engine, f.file)) error += line + "\n";
      break;
    }
    case Kind::Template:
      if (!engine.assets().findTemplate(f.name, &error) && error.empty()) error = "no template";
      break;
    case Kind::Asset:
      if (!engine.assets().find(f.name, &error) && error.empty()) error = "no asset";
      break;
  }
  return error;
}

class ContentFolder : public ::testing::TestWithParam<Kind> {};

TEST_P(ContentFolder, EveryFileLoadsAndEveryReferenceResolves) {
  const fs::path content = fs::path(ROADCREW_SOURCE_DIR) / "content";
  const std::vector<ContentFile> files = contentFiles(content, GetParam());
  ASSERT_FALSE(files.empty()) << "nothing under " << (content / folderOf(GetParam()));
  for (const ContentFile& f : files) EXPECT_EQ(problemsOf(content, f), "") << f.file;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ContentFolder, ::testing::Values(Kind::Scene, Kind::Template, Kind::Asset),
                         [](const auto& info) { return std::string(folderOf(info.param)); });

// The check on a small content folder that holds one fault.
TEST(ContentCheck, ABrokenFileFailsWithItsFileAndJsonPath) {
  // A sound asset and a one-object template that the broken files lean on.
  const char* kClip = R"({"type":"AudioClip","fields":{}})";
  const char* kGood = R"({"name":"Root"})";
  const char* kBrokenLevel = R"({"name":"Root","components":[{"type":"ParkingPoint","fields":{"nosuch":1}}]})";
  struct Case {
    const char* what;
    const char* file;  // below content/
    const char* text;
    const char* says;  // "FILE: /json/pointer" the message holds, FILE below content/
  };
  const Case cases[] = {
      {"unknown component", "resources/Levels/Level_1.json", R"({"name":"Root","components":[{"type":"NoSuchThing"}]})",
       "resources/Levels/Level_1.json: /components/0/type"},
      {"unknown field", "resources/Levels/Level_1.json", kBrokenLevel,
       "resources/Levels/Level_1.json: /components/0/fields/nosuch"},
      {"a path to no object", "resources/Levels/Level_1.json",
       R"({"name":"P","components":[{"type":"ParkingPoint","fields":{"nextLevel":"../Nowhere"}}]})",
       "resources/Levels/Level_1.json: /components/0/fields/nextLevel"},
      {"a template that is not there", "scenes/city__.json",
       R"({"objects":[{"name":"Root","children":[{"template":"Levels/Missing"}]}]})",
       "scenes/city__.json: /objects/0/children/0"},
      {"a shared asset that is not there", "resources/UI/Panel.json",
       R"({"name":"Root","components":[{"type":"AudioSource","fields":{"clip":"asset:Sound_Nothing"}}]})",
       "resources/UI/Panel.json: /components/0/fields/clip"},
      {"a broken template inside a good one", "resources/Levels/Level_2.json",
       R"({"name":"Root","children":[{"template":"Levels/Level_1"}]})",
       "resources/Levels/Level_1.json: /components/0/fields/nosuch"},
      {"an asset with a field of the wrong type", "assets/Sound_Click.json",
       R"({"type":"AudioClip","fields":{"length":"long"}})", "assets/Sound_Click.json: /fields/length"},
      {"not JSON", "resources/Levels/Level_1.json", R"({"name":"Root",)", "resources/Levels/Level_1.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir dir("roadcrew-content");
    const fs::path content = dir.path() / "content";
    auto write = [&](const std::string& file, const std::string& text) {
      fs::create_directories((content / file).parent_path());
      std::ofstream(content / file) << text;
    };
    write("assets/Sound_Ok.json", kClip);
    write("resources/Good.json", kGood);
    // The nested case needs the broken level beside the good one that instances it.
    if (std::string(c.what) == "a broken template inside a good one") write("resources/Levels/Level_1.json", kBrokenLevel);
    write(c.file, c.text);

    std::string found;
    for (const Kind kind : {Kind::Scene, Kind::Template, Kind::Asset})
      for (const ContentFile& f : contentFiles(content, kind))
        if (f.file == content / c.file) found = problemsOf(content, f);
    EXPECT_NE(found.find((content / c.says).string()), std::string::npos) << found;
    for (const ContentFile& f : contentFiles(content, Kind::Template))
      if (f.name == "Good") {
        EXPECT_EQ(problemsOf(content, f), "") << "a sound file beside a broken one";
      }
    EXPECT_NE(found, "") << "the broken file was not checked";
  }
}

}  // namespace
