// The client's window: SDL2 with an OpenGL 3.3 core context, and Dear ImGui set up to draw the UI into
// it. One per process.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/client/scene_renderer.h"
#include "app/client/screen_mapping.h"
#include "app/client/texture_cache.h"
#include "app/client/ui_gl.h"
#include "app/window_placement.h"

struct SDL_Window;
struct ImDrawList;
struct ImFont;

namespace app {

class ClientWindow {
 public:
  // Null, and why, when SDL can't open a window or give it the context.
  static std::unique_ptr<ClientWindow> open(std::string& reason);
  ~ClientWindow();
  ClientWindow(const ClientWindow&) = delete;
  ClientWindow& operator=(const ClientWindow&) = delete;

  SDL_Window* sdl() const { return window_; }
  // The UI font, or null when no system font could be loaded (ImGui's own then).
  ImFont* font() const { return font_; }
  SceneRenderer& scene() { return *scene_; }
  TextureCache& textures() { return *textures_; }
  bool vsync() const { return vsync_; }
  // Waits for the display's refresh between frames, when the driver can.
  void setVsync(bool on);

  // Where a screen of these reference units lies in the window now.
  ScreenMapping mapping(platform::Vec2 reference) const;
  PixelRect framebuffer() const;
  // The picture's rectangle in framebuffer pixels, for the 3D view.
  PixelRect picture(const ScreenMapping& mapping) const;
  // Turns the window to the given shape (portrait or landscape) when it has the other.
  void matchOrientation(bool portrait);

  using Placement = WindowPlacement;
  // Its size and place out of full screen (what it goes back to), and whether it is full screen now.
  Placement placement() const;
  // Moves and sizes it, then fills the screen with it when asked.
  void place(const Placement& p);
  bool fullScreen() const;
  // Fills the screen (at the desktop's own resolution, the picture letterboxed in it), or goes back.
  void setFullScreen(bool on);

  // The UI is drawn between these two: into the list beginUi returns.
  ImDrawList& beginUi(float deltaSeconds);
  void endUi();
  void present();
  // Returns once everything drawn so far is done.
  void finish() const;

  // What was drawn and not yet presented, as rows of RGB from the top.
  std::vector<uint8_t> readPixels(int& width, int& height) const;

 private:
  ClientWindow() = default;

  SDL_Window* window_ = nullptr;
  void* gl_ = nullptr;  // SDL_GLContext
  bool imgui_ = false;
  bool vsync_ = false;
  Placement windowed_;  // the last size and place out of full screen
  ImFont* font_ = nullptr;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiGl> ui_;
};

}  // namespace app
