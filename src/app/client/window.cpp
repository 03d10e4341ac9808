#include "app/client/window.h"

#include "app/bootstrap.h"

#include <GL/glew.h>
#include <SDL.h>
#include <imgui.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>

namespace app {

namespace {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;

// Text is drawn large enough for a 1080-line screen, and scaled down from there.
constexpr float kFontPixels = 64;
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf",
};

std::string sdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

std::string environment(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// Only a display a person can see will do: SDL would otherwise settle for drawing off screen when the
// X server or compositor is not there. A driver named in SDL_VIDEODRIVER still wins.
std::string displayDrivers() {
  // With both variables set the result is "x11,wayland", and SDL tries the names in that order.
  std::string drivers;
  if (!environment("DISPLAY").empty()) drivers = "x11";
  if (!environment("WAYLAND_DISPLAY").empty()) drivers += drivers.empty() ? "wayland" : ",wayland";
  return drivers;
}

// The game's icon on the window's title bar and in the task switcher: the one the desktop entry names.
void setWindowIcon(SDL_Window* window) {
  const std::string file = (findContentDir() / "assets" / "icon_128.png").string();
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!pixels) return;  // a window without its icon still plays
  if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, 4 * w, SDL_PIXELFORMAT_RGBA32)) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
  stbi_image_free(pixels);
}

}  // namespace

std::unique_ptr<ClientWindow> ClientWindow::open(std::string& reason) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, displayDrivers().c_str());
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::string where = environment("DISPLAY");
    if (where.empty()) where = environment("WAYLAND_DISPLAY");
    reason = sdlError(("no display could be opened at '" + where + "'").c_str());
    return nullptr;
  }
  std::unique_ptr<ClientWindow> w(new ClientWindow());
  // No multisampling here: the scene renderer smooths edges in its own buffer, as the quality level
  // says, and the UI smooths its own.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
  w->window_ = SDL_CreateWindow("roadcrew", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth,
                                kDefaultHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    reason = sdlError("SDL couldn't open a window");
    return nullptr;
  }
  setWindowIcon(w->window_);
  if (!(w->gl_ = SDL_GL_CreateContext(w->window_))) {
    reason = sdlError("no OpenGL 3.3 core context");
    return nullptr;
  }
  if (!w->gl_) return nullptr;
  SDL_GL_MakeCurrent(w->window_, w->gl_);
  w->setVsync(true);

  glewExperimental = GL_TRUE;
  // GLEW built for GLX reports a missing GLX display on EGL (Wayland) although it loaded everything.
  const GLenum glew = glewInit();
  if ((glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) || !glCreateShader) {
    reason = std::string("OpenGL functions couldn't be loaded: ") +
             reinterpret_cast<const char*>(glewGetErrorString(glew));
    return nullptr;
  }

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  w->imgui_ = true;
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of ImGui's is worth a file in the player's folder
  io.LogFilename = nullptr;
  // Latin text, and the arrows and the Start button's bars the pad's glyphs use. Glyphs this large are
  // drawn at their own size or smaller: oversampling them for sub-pixel placement would triple the atlas
  // and the time to rasterize it, for nothing a player could see.
  static const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x25A0, 0x25FF, 0x2630, 0x2630, 0};
  ImFontConfig glyphs;
  glyphs.OversampleH = 1;
  glyphs.OversampleV = 1;
  for (const char* file : kFontFiles) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) continue;
    if ((w->font_ = io.Fonts->AddFontFromFileTTF(file, kFontPixels, &glyphs, kGlyphRanges))) break;
  }
  w->ui_ = std::make_unique<UiGl>();
  if (!w->ui_->init(reason)) {
    reason = "the UI renderer couldn't start: " + reason;
    return nullptr;
  }
  w->textures_ = std::make_unique<TextureCache>(findContentDir() / "assets");
  w->scene_ = std::make_unique<SceneRenderer>(*w->textures_);
  if (!w->scene_->init(reason)) return nullptr;
  return w;
}

ClientWindow::~ClientWindow() {
  // GL objects go while their context is still current.
  scene_.reset();
  textures_.reset();
  ui_.reset();
  if (imgui_) ImGui::DestroyContext();
  if (gl_) SDL_GL_DeleteContext(gl_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

ScreenMapping ClientWindow::mapping(platform::Vec2 reference) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return fitReference(reference, {static_cast<float>(w), static_cast<float>(h)});
}

PixelRect ClientWindow::framebuffer() const {
  PixelRect r;
  SDL_GL_GetDrawableSize(window_, &r.width, &r.height);
  return r;
}

// Scales the mapping from points to pixels and flips it. A 1280x720 window with a 2560x1440
// framebuffer has a scale of 2, so a picture at (100, 50) sized 1080x620 becomes x 200, width
// 2160, height 1240 and y 1440 - 100 - 1240 = 100.
PixelRect ClientWindow::picture(const ScreenMapping& m) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const PixelRect fb = framebuffer();
  // Points to pixels: more than one on a high-density display.
  const float sx = w > 0 ? static_cast<float>(fb.width) / static_cast<float>(w) : 1;
  const float sy = h > 0 ? static_cast<float>(fb.height) / static_cast<float>(h) : 1;
  const platform::Vec2 size = m.size();
  PixelRect r;
  r.x = static_cast<int>(std::lround(m.origin.x * sx));
  r.width = static_cast<int>(std::lround(size.x * sx));
  r.height = static_cast<int>(std::lround(size.y * sy));
  // OpenGL counts rows from the bottom.
  r.y = fb.height - static_cast<int>(std::lround(m.origin.y * sy)) - r.height;
  return r;
}

void ClientWindow::matchOrientation(bool portrait) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // Swaps the sides, so 1280x720 becomes 720x1280 for portrait; a square window has no orientation
  // to turn and stays.
  if ((h > w) != portrait && w != h) SDL_SetWindowSize(window_, h, w);
}

ClientWindow::Placement ClientWindow::placement() const {
  Placement p = windowed_;
  p.fullScreen = fullScreen();
  if (!p.fullScreen) {
    SDL_GetWindowPosition(window_, &p.x, &p.y);
    SDL_GetWindowSize(window_, &p.width, &p.height);
  }
  return p;
}

void ClientWindow::place(const Placement& p) {
  if (p.width > 0 && p.height > 0) SDL_SetWindowSize(window_, p.width, p.height);
  SDL_SetWindowPosition(window_, p.x, p.y);
  setFullScreen(p.fullScreen);
}

bool ClientWindow::fullScreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void ClientWindow::setFullScreen(bool on) {
  if (on == fullScreen()) return;
  if (on) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
  }
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

ImDrawList& ClientWindow::beginUi(float deltaSeconds) {
  ImGuiIO& io = ImGui::GetIO();
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const PixelRect fb = framebuffer();
  io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
  if (w > 0 && h > 0)
    io.DisplayFramebufferScale =
        ImVec2(static_cast<float>(fb.width) / static_cast<float>(w), static_cast<float>(fb.height) / static_cast<float>(h));
  // ImGui needs a time step above zero, so a first or paused frame counts as a sixtieth of a
  // second.
  io.DeltaTime = deltaSeconds > 0 ? deltaSeconds : 1.0f / 60.0f;
  ImGui::NewFrame();
  // This list is drawn behind any ImGui window.
  return *ImGui::GetBackgroundDrawList();
}

void ClientWindow::endUi() {
  ImGui::Render();
  ui_->draw(*ImGui::GetDrawData());
}

void ClientWindow::present() { SDL_GL_SwapWindow(window_); }

void ClientWindow::finish() const { glFinish(); }

// vsync_ is true only when it was asked for and the driver accepted it.
void ClientWindow::setVsync(bool on) { vsync_ = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on; }

std::vector<uint8_t> ClientWindow::readPixels(int& width, int& height) const {
  const PixelRect fb = framebuffer();
  width = fb.width;
  height = fb.height;
  const size_t row = static_cast<size_t>(width) * 3;
  std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
  glFinish();
  // Rows are packed tightly in the buffer. The default alignment of 4 would pad a 5 pixel row from
  // 15 bytes to 16 and write past the end.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<uint8_t> topDown(bottomUp.size());
  // OpenGL gives the bottom row first, so output row 0 is copied from row height - 1.
  for (int y = 0; y < height; ++y)
    std::copy_n(bottomUp.data() + row * static_cast<size_t>(height - 1 - y), row, topDown.data() + row * static_cast<size_t>(y));
  return topDown;
}

}  // namespace app
