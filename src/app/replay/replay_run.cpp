/*
 * Turns a live engine's settings, device and store into a recording's header, and turns a
 * recording back into a fresh engine that is ticked until the recording ends or the state differs.
 * Recording goes start, out, finish while the engine lives, then end, which closes the file.
 * Replaying goes bootReplay, prepareReplay, the start scene, the ticks and replayVerdict, and a
 * ReplayBoot carries the engine, its temporary folder and the replayer through those steps. What
 * one side reads into the header, the other puts back.
 */
#include "app/replay/replay_run.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <ostream>
#include <sstream>
#include <unistd.h>

#include "app/exit_codes.h"
#include "app/headless.h"
#include "app/level_run.h"
#include "platform/adsdk/ad_network_module.h"
#include "platform/engine/app.h"
#include "platform/services/remote_config.h"
#include "platform/services/settings.h"
#include "platform/store/kv_store.h"
#include "platform/ui/render.h"

namespace app::replay {

namespace fs = std::filesystem;

namespace {

// A file that can't be opened gives an empty string, not an error.
std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A recorded or replayed run has its remote configuration land on a frame that does not depend on the
// machine's speed.
void fetchInStep(platform::Engine& engine) { engine.module<platform::RemoteConfig>().setWaitForFetches(true); }

}  // namespace

std::shared_ptr<RecordingWriter> createRecording(const fs::path& file, std::string& error) {
  auto writer = std::make_shared<RecordingWriter>();
  if (!writer->create(file, error)) return nullptr;
  return writer;
}

RunRecorder& startRecording(platform::Engine& engine, std::shared_ptr<RecordingWriter> writer, RunHeader h) {
  // Asked for ahead of the other modules here, as bootReplay asks for its replayer ahead of the
  // store, so both runs begin in the same order.
  RunRecorder& recorder = engine.module<RunRecorder>();
  const platform::RunSettings& run = engine.module<platform::RunSettings>();
  h.gameVersion = ROADCREW_VERSION;
  h.contentDigest = contentDigest(run.contentDir);
  h.seed = engine.options().seed;
  h.memoryMb = engine.module<platform::AppModule>().systemMemoryMb();
  h.reachable = run.settings.reachable;
  h.appServicesAvailable = run.settings.appServicesAvailable;
  h.remoteConfigUrl = run.settings.remoteConfigUrl;
  h.adsSdkKeySet = !run.settings.adsSdkKey.empty();
  if (!run.settings.adsSimFile.empty()) h.adsSim = readText(run.settings.adsSimFile);
  h.store.clear();
  for (const auto& e : engine.module<platform::KeyValueStore>().entries())
    h.store.push_back({e.key, platform::KeyValueStore::typeName(e.type), e.text});
  // Before the recorder starts, so the header precedes the lines the recorder writes; the next
  // line also gives this pointer away.
  writer->header(h);
  recorder.start(std::move(writer), h);
  fetchInStep(engine);
  return recorder;
}

void RunRecording::start(platform::Engine& engine) {
  if (writer) startRecording(engine, writer, header);
}

std::ostream& RunRecording::out() {
  if (!writer) return std::cout;
  // The tee is made on first use and then kept; the returned reference is good until end()
  // destroys it.
  if (!teeStream_) {
    tee_ = std::make_unique<TeeLines>(std::cout, *writer);
    teeStream_ = std::make_unique<std::ostream>(tee_.get());
  }
  return *teeStream_;
}

void RunRecording::finish(platform::Engine& engine) const {
  if (writer) engine.module<RunRecorder>().finish();
}

int RunRecording::end(int status) {
  if (!writer) return status;
  // The stream goes before the buffer it points at, and both before the writer they feed closes
  // its file.
  teeStream_.reset();
  tee_.reset();
  writer->end(status);
  return status;
}

std::string replayMismatch(const Recording& rec, const fs::path& contentDir) {
  const RunHeader& h = rec.header;
  if (h.gameVersion != ROADCREW_VERSION)
    return "it was recorded with roadcrew " + h.gameVersion + ", and this is roadcrew " ROADCREW_VERSION;
  // The version is compared first, so the content folder is hashed only when the versions agree.
  if (const std::string here = contentDigest(contentDir); h.contentDigest != here)
    return "it was recorded with other content (digest " + h.contentDigest + "; the content here, " +
           contentDir.string() + ", is " + here + ")";
  return {};
}

ReplayBoot::ReplayBoot(ReplayBoot&& other) noexcept
    : boot(std::move(other.boot)), folder(std::move(other.folder)), replayer(other.replayer) {
  // A moved-from path may still hold its value, and the destructor of the emptied object would
  // then delete the folder the new one uses.
  other.folder.clear();
  other.replayer = nullptr;
}

ReplayBoot::~ReplayBoot() {
  // The engine goes first, as its store lives in the folder removed below.
  boot.engine.reset();
  if (folder.empty()) return;
  std::error_code ec;
  fs::remove_all(folder, ec);
}

std::optional<ReplayBoot> bootReplay(std::shared_ptr<const Recording> recording, const BootOptions& base,
                                     std::string& error) {
  const RunHeader& h = recording->header;
  ReplayBoot replay;
  std::string pattern = (fs::temp_directory_path() / "roadcrew-replay-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so on success the pattern is the new folder's name.
  if (!mkdtemp(pattern.data())) {
    error = "couldn't make a data folder for the replay in " + fs::temp_directory_path().string();
    return std::nullopt;
  }
  // Set at once, so that each failed return below removes the folder through the destructor.
  replay.folder = pattern;
  BootOptions options = base;
  options.seed = h.seed;
  options.simulatedClock = true;
  options.dataDir = replay.folder;
  // Drops the caller's settings whole; only what the header holds is put back.
  options.settings = {};
  options.settings.reachable = h.reachable;
  options.settings.appServicesAvailable = h.appServicesAvailable;
  options.settings.remoteConfigUrl = h.remoteConfigUrl;
  // The key is never recorded: a stand-in says there was one.
  if (h.adsSdkKeySet) options.settings.adsSdkKey = platform::Secret("replay-stand-in");
  if (h.adsSim) {
    options.settings.adsSimFile = replay.folder / "ads_sim.json";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // checkAdsInputs runs.
    std::ofstream(options.settings.adsSimFile, std::ios::binary) << *h.adsSim;
  }
  // What a run named on its command line is checked there; a recording's are checked here the same way.
  const platform::AdsInputFaults faults = platform::checkAdsInputs(options.settings);
  if (!faults.remoteConfigUrl.empty() || !faults.adsSimFile.empty()) {
    error = "the recording's " + (faults.remoteConfigUrl.empty() ? "ads_sim: " + faults.adsSimFile
                                                                 : "remote_config_url: " + faults.remoteConfigUrl);
    return std::nullopt;
  }
  // The caller's sink is held back until the store is seeded, so what is logged during the boot
  // doesn't reach it.
  const platform::Log::Sink sink = std::move(options.logSink);
  options.logSink = nullptr;
  replay.boot = bootstrap(options);
  platform::Engine& engine = *replay.boot.engine;
  if (!replay.boot.storeOpened) {
    error = "the replay's store couldn't be made: " + replay.boot.storeMessage;
    return std::nullopt;
  }
  // First, as in the recorded run: its start of a tick comes before the ad network's.
  replay.replayer = &engine.module<RunReplayer>();
  auto& store = engine.module<platform::KeyValueStore>();
  // The recorded text is parsed back by its type: an int entry with text 250 becomes setInt(key,
  // 250). A type other than int or float is stored as a string.
  for (const StoreEntry& e : h.store) {
    if (e.type == "int") store.setInt(e.key, std::atoi(e.text.c_str()));
    else if (e.type == "float") store.setFloat(e.key, std::strtof(e.text.c_str(), nullptr));
    else store.setString(e.key, e.text);
  }
  // Zero, the header's default, leaves the engine's own figure in place.
  if (h.memoryMb > 0) engine.module<platform::AppModule>().setSystemMemoryMb(h.memoryMb);
  engine.log().setSink(sink);
  // h refers into the recording, whose pointer is given away here, so h is not used past this
  // line.
  replay.replayer->load(std::move(recording));
  fetchInStep(engine);
  return replay;
}

std::string prepareReplay(platform::Engine& engine, const Recording& rec, std::ostream& err) {
  const RunHeader& h = rec.header;
  if (h.quality) engine.module<platform::RenderModule>().pinQualityLevel(*h.quality);
  // In the window a full-screen ad waited for its close button; headless it closed by itself.
  if (h.window) engine.module<platform::adsdk::AdNetworkModule>().setAutoClose(false);
  switch (h.kind) {
    case RunHeader::Kind::Scene: return h.scene;
    case RunHeader::Kind::Campaign: return firstScene();
    case RunHeader::Kind::Level: break;
  }
  // Only a level gets here; the choice is checked by itself first, and against the engine only if
  // that passes.
  const LevelChoice choice{h.mode, h.level};
  std::string why = checkLevelChoice(choice);
  if (why.empty()) why = checkLevelBuilt(engine, choice);
  if (!why.empty()) {
    err << "roadcrew: the recorded level: " << why << '\n';
    return {};
  }
  return prepareLevelRun(engine, choice);
}

int replayHeadless(ReplayBoot& replay, const Recording& rec, std::ostream& out, std::ostream& err) {
  platform::Engine& engine = *replay.boot.engine;
  const std::string scene = prepareReplay(engine, rec, err);
  if (scene.empty() || !loadStartScene(engine, scene, err)) return kExitUsage;
  const auto& app = engine.module<platform::AppModule>();
  // A stop or quit request also ends the loop, with the replayer not done; replayVerdict reports
  // that as a replay that ended early.
  RunReplayer& replayer = *replay.replayer;
  while (!replayer.done() && !engine.stopRequested() && !app.quitRequested()) engine.tick();
  return replayVerdict(replay, rec, out, err);
}

int replayVerdict(ReplayBoot& replay, const Recording& rec, std::ostream& out, std::ostream& err) {
  RunReplayer& replayer = *replay.replayer;
  replayer.finish();
  // A difference is reported ahead of an early end, so a run with both names the difference.
  if (replayer.diverged()) {
    err << "roadcrew: the replay diverges " << replayer.divergence() << '\n';
    return kExitFailed;
  }
  const double seconds = replay.boot.engine->time().unscaledTime;
  // For example, stopping at frame 420 of a recording whose last frame is 600 names both frames
  // and fails.
  if (!replayer.done()) {
    err << "roadcrew: the replay ended at frame " << replayer.frames() << " (" << seconds
        << " s), the recording goes on to frame " << rec.lastFrame() << '\n';
    return kExitFailed;
  }
  // These lines come from the recording, not from the replayed run, and are printed only once the
  // states have matched.
  for (const std::string& line : rec.output) out << line << '\n';
  out << std::flush;
  // A missing end line still counts as a match, with a note on err.
  if (!rec.endFrame)
    err << "roadcrew: the recording stops at frame " << rec.lastFrame() << " (" << seconds
        << " s) without its end, as a run cut short does: it matches to there\n";
  return kExitOk;
}

}  // namespace app::replay
