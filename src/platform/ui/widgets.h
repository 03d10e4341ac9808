// UI widgets as data: what the client draws and the game reads and writes. No drawing happens here.
//
//   Text            a label
//   Image           a sprite with a colour and a fill amount (bars, fill circles, wipes)
//   SpriteAnimator  a sprite, or frames of sprites at a rate (button icons)
//   Button          a clickable widget with an on-click response list
//   Slider          a 0..1 bar
//   Scrollbar       a 0..1 scroll position with a handle size
//   ScrollView      a scrolling area with a 0..1 position per axis
//
// Sprites are named assets (content/assets or pictures the client draws), so fields hold their names.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/reflect/response_list.h"

namespace platform {

class Text : public Component {
  ROADCREW_TYPE(Text)
 public:
  enum class Alignment { Left, Center, Right };

  std::string text;
  int fontSize = 36;
  Color color{1, 1, 1, 1};
  Alignment alignment = Alignment::Center;

  static void reflect(TypeBuilder<Text>& t);
  void setText(const std::string& value) { text = value; }
};

class Image : public Component {
  ROADCREW_TYPE(Image)
 public:
  enum class Kind { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  std::string sprite;
  Color color{1, 1, 1, 1};
  Kind kind = Kind::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;          // which edge or corner the fill grows from, as the method numbers them
  bool fillClockwise = true;

  static void reflect(TypeBuilder<Image>& t);

  // Always within 0..1, whatever was written.
  float fillAmount() const { return math::clamp01(fillAmount_); }
  void setFillAmount(float v) { fillAmount_ = math::clamp01(v); }
  void setSprite(const std::string& name) { sprite = name; }

 private:
  float fillAmount_ = 1;
};

class SpriteAnimator : public Component {
  ROADCREW_TYPE(SpriteAnimator)
 public:
  std::string sprite;               // shown when there are no frames
  std::vector<std::string> frames;  // cycled at framesPerSecond from the moment it is enabled
  float framesPerSecond = 10;
  bool loop = true;                 // else the last frame stays
  bool unscaledTime = false;

  static void reflect(TypeBuilder<SpriteAnimator>& t);

  // Shows one sprite from now on, dropping any frames.
  void setSprite(const std::string& name);
  const std::string& currentSprite() const;

  void onEnable() override;

 private:
  double startedAt_ = 0;
};

class Button : public Component {
  ROADCREW_TYPE(Button)
 public:
  bool interactable = true;  // "pressable"
  ResponseList onClick;

  static void reflect(TypeBuilder<Button>& t);

  // Runs the response list, then the code listeners, in order; only when interactable and the button is
  // enabled on an active object.
  void click();
  void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void removeAllListeners() { listeners_.clear(); }
  void setInteractable(bool on) { interactable = on; }
  bool isClickable() const { return interactable && isActiveAndEnabled() && !isDestroying(); }

 private:
  std::vector<std::function<void()>> listeners_;
};

class Slider : public Component {
  ROADCREW_TYPE(Slider)
 public:
  bool interactable = true;

  static void reflect(TypeBuilder<Slider>& t);
  float value() const { return math::clamp01(value_); }
  void setValue(float v) { value_ = math::clamp01(v); }

 private:
  float value_ = 0;
};

class Scrollbar : public Component {
  ROADCREW_TYPE(Scrollbar)
 public:
  bool interactable = true;

  static void reflect(TypeBuilder<Scrollbar>& t);
  float value() const { return math::clamp01(value_); }
  void setValue(float v) { value_ = math::clamp01(v); }
  // The handle's share of the bar.
  float size() const { return math::clamp01(size_); }
  void setSize(float v) { size_ = math::clamp01(v); }

 private:
  float value_ = 0;
  float size_ = 0.2f;
};

class ScrollView : public Component {
  ROADCREW_TYPE(ScrollView)
 public:
  Ref<SceneObject> content;  // the object that scrolls
  bool horizontal = true;
  bool vertical = true;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;

  static void reflect(TypeBuilder<ScrollView>& t);

  // 0..1 along each axis; an axis with a scrollbar tied to it is where that bar stands, both ways.
  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 p);
  void setHorizontalNormalizedPosition(float v) { setNormalizedPosition({v, normalizedPosition().y}); }
  void setVerticalNormalizedPosition(float v) { setNormalizedPosition({normalizedPosition().x, v}); }

 private:
  Vec2 position_{0, 1};  // at the top left, where a list starts
};

}  // namespace platform
