#include "app/client/client.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ostream>
#include <sys/resource.h>
#include <time.h>

#include "app/client/audio_output.h"
#include "app/client/input_feeder.h"
#include "app/client/pad_feeder.h"
#include "app/client/png_writer.h"
#include "app/client/ui_renderer.h"
#include "app/client/virtual_pad.h"
#include "app/client/window.h"
#include "app/bootstrap.h"
#include "app/exit_codes.h"
#include "app/headless.h"
#include "app/replay/input_gate.h"
#include "platform/engine/app.h"
#include "platform/services/settings.h"
#include "platform/ui/render.h"

namespace app {

using platform::AppModule;
using platform::Engine;
using platform::Vec2;

void ClientWindowDeleter::operator()(ClientWindow* w) const { delete w; }

ClientWindowPtr openClientWindow(std::string& reason) { return ClientWindowPtr(ClientWindow::open(reason).release()); }

namespace {

// Without vsync (a virtual display, a driver that refuses it) frames are spaced to about this rate,
// rather than spinning a core.
constexpr double kFallbackFrameSeconds = 1.0 / 60.0;

// Above the game's UI: the banners, and over everything a full-screen ad.
void drawAds(const UiRenderer& ui, ImDrawList& list, const ScreenMapping& mapping, const AdDisplay* ads) {
  if (!ads) return;
  for (const BannerPlace place : kBannerPlaces)
    if (ads->bannerShown(place))
      ui.drawBanner(list, mapping, bannerRect(place, mapping.reference), ads->bannerCaption(place));
  if (ads->fullScreenShowing()) ui.drawOverlay(list, mapping, ads->fullScreenCaption(), ads->fullScreenClosable());
}

void drawFrame(ClientWindow& window, Engine& engine, const UiRenderer& ui, const platform::Component* pressed,
               const AdDisplay* ads, float deltaSeconds, const PadLook& pad = {}) {
  const ScreenMapping mapping = window.mapping(engine.module<AppModule>().screenSize());
  window.scene().draw(engine, window.framebuffer(), window.picture(mapping));
  ImDrawList& list = window.beginUi(deltaSeconds);
  const Vec2 topLeft = mapping.origin, bottomRight = mapping.origin + mapping.size();
  list.PushClipRect({topLeft.x, topLeft.y}, {bottomRight.x, bottomRight.y}, true);
  ui.draw(engine, list, mapping, pressed, pad);
  drawAds(ui, list, mapping, ads);
  list.PopClipRect();
  window.endUi();
}

UiRenderer uiFor(ClientWindow& window) {
  UiRenderer ui;
  ui.setFont(window.font());
  ui.setTextures(&window.textures());
  return ui;
}

// A frame nobody plays: the window is kept answering, and what a person does to it meanwhile is not
// part of the run.
void tickUnattended(Engine& engine, const ClientRequest& request) {
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  if (request.beforeTick) request.beforeTick();
  engine.tick();
}

// The picture's time has come: the game clock reached it, or stands still and the real one did.
bool reached(const platform::Time& t, double at) {
  constexpr double kTolerance = 1e-6;
  return t.frameCount > 0 && (t.time >= at - kTolerance || (t.timeScale == 0 && t.unscaledTime >= at - kTolerance));
}

// A full-screen ad stops the game clock too; the picture is then taken at that real time.
bool reached(const Engine& engine, double at) {
  const platform::Time& t = engine.time();
  return reached(t, at) || (engine.applicationPaused() && t.unscaledTime >= at - 1e-6);
}

int screenshot(ClientWindow& window, Engine& engine, const ClientRequest& request, std::ostream& err) {
  const UiRenderer ui = uiFor(window);
  while (!reached(engine, request.at) && !engine.stopRequested()) tickUnattended(engine, request);
  drawFrame(window, engine, ui, nullptr, request.ads, static_cast<float>(engine.options().frameTime));
  int width = 0, height = 0;
  const auto rgb = window.readPixels(width, height);
  std::string error;
  if (!writePng(request.screenshot, width, height, rgb, error)) {
    err << "roadcrew: " << error << '\n';
    return kExitUsage;
  }
  return kExitOk;
}

// Frames before the timed ones: shaders compile and buffers fill on first use.
constexpr int kBenchWarmUpFrames = 10;

int bench(ClientWindow& window, Engine& engine, const ClientRequest& request) {
  const UiRenderer ui = uiFor(window);
  window.setVsync(false);
  bool portrait = false;  // the window opens in landscape
  const auto frame = [&] {
    // The window turns with the game, as it does in play, so a portrait mode is measured in portrait.
    if (const bool turned = engine.module<AppModule>().isPortrait(); turned != portrait) {
      portrait = turned;
      window.matchOrientation(portrait);
    }
    tickUnattended(engine, request);
    drawFrame(window, engine, ui, nullptr, request.ads, static_cast<float>(engine.options().frameTime));
    window.present();
  };
  // The processor time the process spends (its rasterizer threads included): on a shared machine it
  // moves less with the load than the frame rate does.
  const auto cpuSeconds = [] {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
  };
  // When the first frame was on the screen, by the wall clock (bench/first_frame.sh takes the time from
  // the process's start to it).
  frame();
  window.finish();
  timespec firstFrame{};
  clock_gettime(CLOCK_REALTIME, &firstFrame);
  for (int i = 1; i < kBenchWarmUpFrames; ++i) frame();
  window.finish();
  const uint64_t start = SDL_GetPerformanceCounter();
  const double cpuStart = cpuSeconds();
  for (int i = 0; i < request.benchFrames; ++i) frame();
  window.finish();
  const double seconds =
      static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
  const double cpu = cpuSeconds() - cpuStart;
  std::printf("fps=%.1f frames=%d seconds=%.3f quality=%d cpu_ms_a_frame=%.2f first_frame_at=%lld.%06ld\n",
              seconds > 0 ? request.benchFrames / seconds : 0.0, request.benchFrames, seconds,
              engine.module<platform::RenderModule>().qualityLevel(), 1000 * cpu / request.benchFrames,
              static_cast<long long>(firstFrame.tv_sec), firstFrame.tv_nsec / 1000);
  std::fflush(stdout);
  return kExitOk;
}

class Player {
 public:
  Player(ClientWindow& window, Engine& engine, const ClientRequest& request, std::ostream& err)
      : err_(err),
        window_(window),
        engine_(engine),
        request_(request),
        ui_(uiFor(window)),
        input_(ui_),
        pad_(input_),
        audio_(engine, findContentDir() / "assets"),
        dataDir_(engine.module<platform::RunSettings>().dataDir) {
    std::string reason;
    if (!pad_.start(dataDir_, reason)) err_ << "roadcrew: " << reason << '\n';
    reason.clear();
    virtualPad_ = VirtualPad::fromEnvironment(reason);
    if (!reason.empty()) err_ << "roadcrew: " << reason << '\n';
    if (dataDir_.empty()) return;
    reason.clear();
    if (const auto placed = loadWindowPlacement(dataDir_, reason)) window_.place(*placed);
    else if (!reason.empty()) err_ << "roadcrew: " << reason << "; the window opens as on a first run\n";
  }

  ~Player() {
    if (dataDir_.empty()) return;
    std::string error;
    if (!saveWindowPlacement(dataDir_, window_.placement(), error)) err_ << "roadcrew: " << error << '\n';
  }
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  int run() {
    uint64_t last = SDL_GetPerformanceCounter();
    uint64_t start = last;
    double startGameTime = engine_.time().unscaledTime;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    AppModule& app = engine_.module<AppModule>();
    for (;;) {
      if (app.isPortrait() != portrait_) {
        // Turned by the game: the window follows once, and the player may reshape it after.
        portrait_ = app.isPortrait();
        window_.matchOrientation(portrait_);
      }
      applySleepTimeout(app.sleepTimeout());
      if (virtualPad_) virtualPad_->poll(err_);
      if (!pollEvents()) return kExitOk;
      if (app.quitRequested() || engine_.stopRequested()) return kExitOk;
      if (request_.seconds && engine_.time().unscaledTime >= *request_.seconds) return kExitOk;
      // Paced, a machine that draws slower than the frame rate plays several frames a picture, so the
      // game keeps to the wall's time.
      int frames = 1;
      if (request_.paced) {
        const double behind = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency -
                              (engine_.time().unscaledTime - startGameTime);
        // Far behind (the window was minimized, the machine stalled): the game goes on from here at its pace
        // rather than rushing through what it missed.
        if (behind > kMostBehindSeconds) {
          start = SDL_GetPerformanceCounter();
          startGameTime = engine_.time().unscaledTime;
        } else {
          frames = framesDue(behind);
        }
      }
      if (!background()) pad_.update(engine_);
      for (int i = 0; i < frames; ++i) {
        if (i > 0 && (app.quitRequested() || engine_.stopRequested())) return kExitOk;
        if (request_.beforeTick && !request_.beforeTick()) return kExitOk;
        engine_.tick();
      }
      audio_.update(engine_);

      const uint64_t now = SDL_GetPerformanceCounter();
      const double frameSeconds = static_cast<double>(now - last) / frequency;
      last = now;
      if (minimized_) {
        SDL_WaitEventTimeout(nullptr, 100);
        continue;
      }
      drawFrame(window_, engine_, ui_, input_.pressed(), request_.ads, static_cast<float>(frameSeconds),
                pad_.look(engine_));
      window_.present();
      if (request_.paced) {
        // The game's clock may not run ahead of the wall's; it falls behind when the machine can't keep up.
        const double wall = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
        const double ahead = engine_.time().unscaledTime - startGameTime - wall;
        if (ahead > 0) SDL_Delay(static_cast<uint32_t>(ahead * 1000));
      } else if (!window_.vsync()) {
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < kFallbackFrameSeconds) SDL_Delay(static_cast<uint32_t>((kFallbackFrameSeconds - spent) * 1000));
      }
    }
  }

 private:
  static constexpr double kMostBehindSeconds = 0.5;

  // How many frames of the simulated clock catch the game up with the wall: one at least, four at most.
  int framesDue(double behind) const {
    constexpr int kMostFramesAPicture = 4;
    const int due = static_cast<int>(behind / engine_.options().frameTime);
    return std::clamp(due, 1, kMostFramesAPicture);
  }

  // False once the window is closed.
  bool pollEvents() {
    const ScreenMapping mapping = window_.mapping(engine_.module<AppModule>().screenSize());
    const bool overlay = request_.ads && request_.ads->fullScreenShowing();
    if (overlay && !overlayUp_) {
      input_.releaseAll(engine_);
      pad_.releaseAll(engine_);
    }
    overlayUp_ = overlay;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) return false;
      if (e.type == SDL_WINDOWEVENT) windowEvent(e.window.event);
      if (fullScreenKey(e)) {
        window_.setFullScreen(!window_.fullScreen());
        continue;
      }
      if (!overlayUp_) {
        if (pad_.handle(e, engine_)) continue;
        if (!onBanner(e, mapping)) input_.handle(e, engine_, mapping);
        continue;
      }
      // An overlay takes every press; only its close button does anything, or a pad's A, B or Start. Pads
      // still come and go meanwhile.
      if (e.type == SDL_CONTROLLERDEVICEADDED || e.type == SDL_CONTROLLERDEVICEREMOVED) pad_.handle(e, engine_);
      if (PadFeeder::closesOverlay(e) && request_.ads->fullScreenClosable()) request_.ads->closeFullScreen();
      if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        const Vec2 at = mapping.toReference({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        if (request_.ads->fullScreenClosable() && UiRenderer::overlayCloseButton(mapping.reference).contains(at))
          request_.ads->closeFullScreen();
      }
    }
    return true;
  }

  // A banner covers the game under it: a press there is the ad's, and the game never sees it.
  bool onBanner(const SDL_Event& e, const ScreenMapping& mapping) const {
    if (!request_.ads) return false;
    Vec2 window;
    if (e.type == SDL_MOUSEBUTTONDOWN) window = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
    else if (e.type == SDL_FINGERDOWN) window = {e.tfinger.x * mapping.window.x, e.tfinger.y * mapping.window.y};
    else return false;
    const Vec2 at = mapping.toReference(window);
    for (const BannerPlace place : kBannerPlaces)
      if (request_.ads->bannerShown(place) && bannerRect(place, mapping.reference).contains(at)) return true;
    return false;
  }

  // F11, or Alt+Enter, as every desktop game has it.
  static bool fullScreenKey(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    const SDL_Scancode sc = e.key.keysym.scancode;
    return sc == SDL_SCANCODE_F11 ||
           ((sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT));
  }

  bool background() const { return minimized_ || unfocused_; }

  // Leaving the window (another one takes the keys, or it is minimized) is the desktop's way of leaving
  // the app: the game pauses as a phone's does, with its pause panel up for when the player comes back,
  // and falls silent. An overlay's own pause is left alone.
  void windowEvent(uint8_t event) {
    const bool wasBackground = background();
    if (event == SDL_WINDOWEVENT_MINIMIZED) minimized_ = true;
    else if (event == SDL_WINDOWEVENT_RESTORED || event == SDL_WINDOWEVENT_SHOWN) minimized_ = false;
    else if (event == SDL_WINDOWEVENT_FOCUS_LOST) unfocused_ = true;
    else if (event == SDL_WINDOWEVENT_FOCUS_GAINED) unfocused_ = false;
    else return;
    if (background() == wasBackground) return;
    if (background()) {
      input_.releaseAll(engine_);
      pad_.releaseAll(engine_);
      if (engine_.applicationPaused()) return;
      if (!overlayUp_) input_.pauseIfPlaying(engine_);
      inputGate(engine_).pause(true);
      pausedByLeaving_ = true;
    } else {
      if (pausedByLeaving_) inputGate(engine_).pause(false);
      pausedByLeaving_ = false;
    }
  }

  void applySleepTimeout(int timeout) {
    if (timeout == sleepTimeout_) return;
    sleepTimeout_ = timeout;
    if (timeout == AppModule::kNeverSleep) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
  }

  std::ostream& err_;
  ClientWindow& window_;
  Engine& engine_;
  const ClientRequest& request_;
  UiRenderer ui_;
  InputFeeder input_;
  PadFeeder pad_;
  AudioOutput audio_;
  std::filesystem::path dataDir_;  // where the window's placement is kept; empty: nowhere
  std::unique_ptr<VirtualPad> virtualPad_;
  bool minimized_ = false;
  bool unfocused_ = false;
  bool pausedByLeaving_ = false;
  bool overlayUp_ = false;
  bool portrait_ = false;  // the window opens in landscape
  int sleepTimeout_ = INT_MIN;
};

}  // namespace

int runClient(ClientWindow& window, Engine& engine, const ClientRequest& given, std::ostream& err) {
  ClientRequest request = given;
  if (request.quality) engine.module<platform::RenderModule>().pinQualityLevel(*request.quality);
  if (!loadStartScene(engine, request.scene, err)) return kExitUsage;
  if (!request.screenshot.empty()) return screenshot(window, engine, request, err);
  if (request.benchFrames > 0) return bench(window, engine, request);
  return Player(window, engine, request, err).run();
}

}  // namespace app
