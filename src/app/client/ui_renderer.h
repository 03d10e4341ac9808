// Draws the UI widgets of the scene through a Dear ImGui draw list and finds the widget under the
// pointer. Widgets are drawn in tree order (parents under their children), each object's in component
// order; only objects active in hierarchy with a RectTransform take part.
//
//   Image        its sprite (a picture from content/assets, else a built-in icon) or a coloured rectangle,
//                cut to its fill amount when filled (bars, radial timers); tinted by its colour
//   Button       its Image, or a plain body when it has none; dimmed while it can't be clicked
//   TouchButton  its Image or a translucent pad, with its label; lit while it holds its key
//   Slider, Scrollbar   a track with the value filled in or the handle placed
//   Text         wrapped to its rect, aligned as it says, centred vertically; its key mark as the pad
//                shows it (shownCaption)
//   ScrollView   clips its content and shows it scrolled to its position
//   ScreenTransition  a fade over the whole picture while it plays
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/client/screen_mapping.h"
#include "app/pad_play.h"
#include "app/ui_hits.h"
#include "platform/engine/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

struct ImDrawList;
struct ImFont;

namespace app {

class TextureCache;

class UiRenderer {
 public:
  // The font text is drawn in; null for ImGui's own.
  void setFont(ImFont* font) { font_ = font; }
  // Where sprites' pictures come from; without it sprites show as icons or plain colour.
  void setTextures(TextureCache* textures) { textures_ = textures; }

  // `pressed` is the widget the pointer holds down, drawn pressed.
  void draw(platform::Engine& engine, ImDrawList& list, const ScreenMapping& mapping,
            const platform::Component* pressed, const PadLook& pad = {}) const;

  // A banner ad in its rectangle (reference units).
  void drawBanner(ImDrawList& list, const ScreenMapping& mapping, const platform::ScreenRect& rect,
                  std::string_view caption) const;
  // The full-screen overlay (an ad as it shows) with its caption and close button.
  void drawOverlay(ImDrawList& list, const ScreenMapping& mapping, std::string_view caption, bool closable) const;
  // Where the overlay's close button lies on a screen of this size.
  static platform::ScreenRect overlayCloseButton(platform::Vec2 screen);

  // The topmost widget at a reference point.
  UiHit hitTest(platform::Engine& engine, platform::Vec2 point) const;
  // The topmost shown, clickable button whose on-click list calls one of these operations or whose
  // object's name holds the word (lower case), or null.
  platform::Button* shownButton(platform::Engine& engine, std::span<const std::string_view> operations,
                                std::string_view nameWord) const;
  // The innermost scroll view shown at a reference point, or null.
  platform::ScrollView* scrollViewAt(platform::Engine& engine, platform::Vec2 point) const;

 private:
  ImFont* font_ = nullptr;
  TextureCache* textures_ = nullptr;
};

}  // namespace app
