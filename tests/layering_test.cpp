// The layers' arrows point one way: app -> game -> engine -> libraries. Every #include under src/ is read
// and placed in the layer of the file it names, so a platform file that includes a game header, a game file
// that includes an app header or a library header, or a core file that reaches into a subsystem built on
// the core fails here, with the file and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

const std::set<std::string> kGameFolders{"core", "frontend", "machines", "world", "parkingjam", "ads", "services"};

// The layer of a path below src/: "platform", "app", a game folder's name, or "" outside them all.
std::string folderOf(const fs::path& relative) {
  if (relative.empty() || relative.begin() == relative.end()) return {};
  return relative.begin()->string();
}

bool isGame(const std::string& folder) { return kGameFolders.count(folder) > 0; }

struct Include {
  fs::path file;  // relative to src/
  int line = 0;
  std::string text;      // as written between the quotes or brackets
  bool angled = false;   // <...>
  fs::path target;       // quoted: the file it names, relative to src/ (may lie outside it)
};

// Every #include of every source file under `src`.
std::vector<Include> readIncludes(const fs::path& src) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> out;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
    std::ifstream in(path);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      std::smatch m;
      if (!std::regex_search(text, m, kInclude)) continue;
      Include inc{fs::relative(path, src), line, m[2].str(), m[1].str() == "<", {}};
      if (!inc.angled) {
        // As the compiler looks: beside the including file first, then from src/.
        const fs::path beside = (path.parent_path() / inc.text).lexically_normal();
        inc.target = fs::exists(beside) ? fs::relative(beside, src) : fs::path(inc.text).lexically_normal();
      }
      out.push_back(inc);
    }
  }
  std::sort(out.begin(), out.end(), [](const Include& a, const Include& b) {
    return a.file != b.file ? a.file < b.file : a.line < b.line;
  });
  return out;
}

// A standard header has neither a folder nor an extension (<vector>, <cmath>); anything else is a library's
// or the system's, which only the engine and the app talk to.
bool isStandardHeader(const std::string& name) { return name.find_first_of("./") == std::string::npos; }

// The headers of the subsystems built on the core that the core still calls, each because the game's design
// has it call them by name: the HUD and the delay panel ask `AdsManager::Instance` for ads, and a parking
// point resets the `TraficScaleManage` of its level. Nothing else of theirs, their registration least of all.
const std::set<std::string> kCoreCalls{"ads/ads_manager.h", "world/trafic_scale_manage.h"};

struct Rule {
  const char* name;
  const char* says;
  // Whether `inc`, in a file of `folder`, breaks the rule.
  bool (*breaks)(const std::string& folder, const Include& inc);
};

const Rule kRules[] = {
    {"EnginePlatformIncludesOnlyItself", "the engine layer includes no game or app header",
     [](const std::string& folder, const Include& inc) {
       return folder == "platform" && !inc.angled && folderOf(inc.target) != "platform";
     }},
    {"GameIncludesNoAppHeader", "game code includes no app header",
     [](const std::string& folder, const Include& inc) {
       return isGame(folder) && !inc.angled && folderOf(inc.target) == "app";
     }},
    {"GameIncludesNoLibraryHeader", "game code reaches libraries only through engine headers",
     [](const std::string& folder, const Include& inc) {
       return isGame(folder) && inc.angled && !isStandardHeader(inc.text);
     }},
    {"CoreIncludesOnlyTheEngineAndItself", "the core includes the engine and itself, not what is built on it",
     [](const std::string& folder, const Include& inc) {
       if (folder != "core" || inc.angled) return false;
       const std::string to = folderOf(inc.target);
       return to != "platform" && to != "core" && !kCoreCalls.count(inc.target.generic_string());
     }},
    {"EveryFileLiesInALayer", "every folder under src/ is the engine, the app or a game subsystem",
     [](const std::string& folder, const Include&) {
       return folder != "platform" && folder != "app" && !isGame(folder);
     }},
};

void PrintTo(const Rule& rule, std::ostream* os) { *os << rule.name; }

// "file:line includes X: why" for every include under `src` that breaks the rule.
std::vector<std::string> breaches(const fs::path& src, const Rule& rule) {
  std::vector<std::string> out;
  for (const Include& inc : readIncludes(src))
    if (rule.breaks(folderOf(inc.file), inc))
      out.push_back("src/" + inc.file.generic_string() + ":" + std::to_string(inc.line) + " includes " +
                    (inc.angled ? "<" + inc.text + ">" : "\"" + inc.text + "\"") + ": " + rule.says);
  return out;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

class Layering : public ::testing::TestWithParam<Rule> {};

TEST_P(Layering, HoldsInTheSourceTree) {
  const std::vector<std::string> found = breaches(fs::path(ROADCREW_SOURCE_DIR) / "src", GetParam());
  EXPECT_TRUE(found.empty()) << joined(found);
}

INSTANTIATE_TEST_SUITE_P(Rules, Layering, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.name); });

// The check itself, on a small tree that breaks each rule once.
class LayeringCheck : public ::testing::Test {
 protected:
  testing_support::TempDir dir{"roadcrew-layers"};
  fs::path src() const { return dir.path() / "src"; }

  void write(const std::string& file, const std::string& text) {
    fs::create_directories((src() / file).parent_path());
    std::ofstream(src() / file) << text;
  }
  const Rule& rule(std::string_view name) {
    for (const Rule& r : kRules)
      if (r.name == name) return r;
    throw std::runtime_error("no rule " + std::string(name));
  }
};

TEST_F(LayeringCheck, FindsEachKindOfWrongArrow) {
  write("platform/engine/engine.h", "#include <vector>\n#include \"platform/math/math.h\"\n");
  write("platform/math/math.h", "#include <glm/glm.hpp>\n");
  write("platform/engine/scene.cpp", "#include \"platform/engine/engine.h\"\n#include \"core/level.h\"\n");
  write("platform/engine/relative.cpp", "#include \"../../machines/road/dumper.h\"\n");
  write("core/level.h", "#include \"platform/engine/engine.h\"\n#include \"ads/ads_manager.h\"\n");
  write("core/hud.cpp", "#include \"core/level.h\"\n  #  include \"app/cli.h\"\n#include \"machines/road/road_types.h\"\n");
  write("machines/road/dumper.h", "#include \"core/level.h\"\n#include <string>\n#include <box2d/box2d.h>\n");
  write("ads/ads_manager.h", "#include \"platform/engine/engine.h\"\n");
  write("app/cli.cpp", "#include <CLI/CLI.hpp>\n#include \"core/level.h\"\n");
  write("tools/odd.cpp", "#include <vector>\n");

  struct Case {
    const char* rule;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"EnginePlatformIncludesOnlyItself",
       {"src/platform/engine/relative.cpp:1 includes \"../../machines/road/dumper.h\": the engine layer includes no "
        "game or app header",
        "src/platform/engine/scene.cpp:2 includes \"core/level.h\": the engine layer includes no game or app header"}},
      {"GameIncludesNoAppHeader", {"src/core/hud.cpp:2 includes \"app/cli.h\": game code includes no app header"}},
      {"GameIncludesNoLibraryHeader",
       {"src/machines/road/dumper.h:3 includes <box2d/box2d.h>: game code reaches libraries only through engine "
        "headers"}},
      {"CoreIncludesOnlyTheEngineAndItself",
       {"src/core/hud.cpp:2 includes \"app/cli.h\": the core includes the engine and itself, not what is built on it",
        "src/core/hud.cpp:3 includes \"machines/road/road_types.h\": the core includes the engine and itself, not "
        "what is built on it"}},
      {"EveryFileLiesInALayer",
       {"src/tools/odd.cpp:1 includes <vector>: every folder under src/ is the engine, the app or a game subsystem"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(breaches(src(), rule(c.rule)), c.found);
  }
}

}  // namespace
