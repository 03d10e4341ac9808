// Draws ImGui's draw lists with OpenGL 3.3, in place of ImGui's own OpenGL back end, for one reason:
// most of the UI is plain colour (panels, cards, buttons, dimmed screens), and a software rasterizer
// pays for a texture lookup on every pixel of every quad that samples one. Quads drawn under
// `flatTexture()` are filled with their vertex colour alone; everything else (text, pictures) samples
// its texture as usual.
#pragma once

#include <imgui.h>

#include <string>

namespace app {

class UiGl {
 public:
  UiGl() = default;
  UiGl(const UiGl&) = delete;
  UiGl& operator=(const UiGl&) = delete;
  // Deletes the GL objects: the context must still be current.
  ~UiGl();

  // Builds the two programs and uploads ImGui's font atlas; needs a current OpenGL 3.3 context and
  // ImGui's context with its fonts added.
  bool init(std::string& error);
  void draw(const ImDrawData& data) const;

  // The texture id under which a quad is filled with its colour only (PushTextureID).
  static ImTextureID flatTexture() { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(-1)); }

 private:
  struct Program {
    unsigned id = 0;
    int projection = -1;
  };
  void setUp(const ImDrawData& data, int fbWidth, int fbHeight) const;

  Program textured_, flat_;
  unsigned vao_ = 0, vbo_ = 0, ebo_ = 0, font_ = 0;
};

}  // namespace app
