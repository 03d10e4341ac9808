#include "app/headless.h"

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <vector>
#include <unistd.h>

#include "app/bootstrap.h"
#include "app/exit_codes.h"
#include "app/level_run.h"
#include "app/rich_text.h"

namespace app {

std::string firstScene() {
  std::error_code ec;
  return std::filesystem::exists(findContentDir() / "scenes" / (std::string(kBootScene) + ".json"), ec) ? kBootScene
                                                                                                       : kStartupScene;
}

namespace {

// The engine logs why a load failed; the loader's reason is the part after its own lead-in, one line
// per fault. `errors` are the error lines the load logged.
std::string loadFailureReason(const std::vector<std::string>& errors, const std::string& scene) {
  std::string text = errors.empty() ? "scene '" + scene + "' couldn't be loaded" : errors.back();
  if (const auto lead = text.find("couldn't be loaded: "); lead != std::string::npos)
    text.erase(0, lead + std::string_view("couldn't be loaded: ").size());
  // The loader's lead-in line says the faults follow: the first fault is the reason worth printing.
  if (text.rfind("its faults follow\n", 0) == 0) text.erase(0, std::string_view("its faults follow\n").size());
  const auto newline = text.find('\n');
  if (newline == std::string::npos) return text;
  size_t more = 0;
  for (size_t i = newline; i < text.size(); ++i) more += text[i] == '\n' && i + 1 < text.size();
  return text.substr(0, newline) + " (and " + std::to_string(more) + " more)";
}

}  // namespace

void printLogLine(platform::LogLevel level, std::string_view text) {
  // One write per line, so lines from the ad network's thread never interleave within a line.
  FILE* stream = level == platform::LogLevel::Error ? stderr : stdout;
  static const RichTextOutput kOut = richTextOutputFor(STDOUT_FILENO), kErr = richTextOutputFor(STDERR_FILENO);
  const std::string shown = renderRichText(text, stream == stderr ? kErr : kOut);
  std::string line;
  line.reserve(shown.size() + 12);
  line.append("[").append(platform::logLevelName(level)).append("] ").append(shown).append("\n");
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fflush(stream);
}

bool loadStartScene(platform::Engine& engine, const std::string& scene, std::ostream& err) {
  // The loader's error lines are kept for the one-line reason, which would say again, at length, what
  // they say; a game keeps no copy of its log to find them in afterwards.
  std::vector<std::string> errors;
  const platform::Log::Sink sink = engine.log().sink();
  engine.log().setSink([sink, &errors](platform::LogLevel level, std::string_view text) {
    if (level == platform::LogLevel::Error) errors.emplace_back(text);
    else if (sink) sink(level, text);
  });
  const bool loaded = engine.loadSceneNow(scene);
  engine.log().setSink(sink);
  if (loaded) return true;
  err << "roadcrew: " << loadFailureReason(errors, scene) << '\n';
  return false;
}

int runHeadless(platform::Engine& engine, const HeadlessRequest& request, std::ostream& err) {
  if (!loadStartScene(engine, request.scene, err)) return kExitUsage;
  if (request.seconds) {
    engine.runFor(*request.seconds);
    return kExitOk;
  }
  engine.runFor(kDefaultHeadlessSeconds);
  if (engine.stopRequested()) return kExitOk;
  err << "roadcrew: stopped at the bound of " << kDefaultHeadlessSeconds
      << " s of simulated time (--seconds S runs for S)\n";
  return kExitFailed;
}

}  // namespace app
