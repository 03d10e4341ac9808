/*
 * Binds the widgets' fields and methods for reflection and holds the behaviour too long for the
 * header. SpriteAnimator picks its frame from the time since it was enabled, so it keeps no frame
 * counter. Button runs its response list and then its code listeners. ScrollView treats a tied
 * scrollbar as the holder of that axis's position and falls back on its own stored value without
 * one.
 */
#include "platform/ui/widgets.h"

#include <cmath>


namespace platform {

// ---------------------------------------------------------------------------------------------------------
// Text, Image, SpriteAnimator
// ---------------------------------------------------------------------------------------------------------

void Text::reflect(TypeBuilder<Text>& t) {
  t.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("alignment", &Text::alignment)
      .method("setText", &Text::setText);
}

// The fill amount is bound to the raw member, not the clamping setter, which is why fillAmount()
// clamps again on reading.
void Image::reflect(TypeBuilder<Image>& t) {
  t.field("sprite", &Image::sprite)
      .field("color", &Image::color)
      .field("kind", &Image::kind)
      .field("fillMethod", &Image::fillMethod)
      .field("fillOrigin", &Image::fillOrigin)
      .field("fillClockwise", &Image::fillClockwise)
      .field("fillAmount", &Image::fillAmount_)
      .method("setFillAmount", &Image::setFillAmount)
      .method("setSprite", &Image::setSprite);
}

void SpriteAnimator::reflect(TypeBuilder<SpriteAnimator>& t) {
  t.field("sprite", &SpriteAnimator::sprite)
      .field("frames", &SpriteAnimator::frames)
      .field("framesPerSecond", &SpriteAnimator::framesPerSecond)
      .field("loop", &SpriteAnimator::loop)
      .field("unscaledTime", &SpriteAnimator::unscaledTime)
      .method("setSprite", &SpriteAnimator::setSprite);
}

void SpriteAnimator::setSprite(const std::string& name) {
  sprite = name;
  // Frames take precedence in currentSprite(), so any left here would hide the new sprite.
  frames.clear();
}

void SpriteAnimator::onEnable() {
  const Time& t = engine().time();
  // The start is taken from the clock chosen now, so set unscaledTime before enabling; the two
  // clocks' times cannot be subtracted from each other meaningfully.
  startedAt_ = unscaledTime ? t.unscaledTime : t.time;
}

const std::string& SpriteAnimator::currentSprite() const {
  // A rate of zero or less holds the first frame.
  if (frames.empty() || framesPerSecond <= 0) return frames.empty() ? sprite : frames.front();
  const Time& t = engine().time();
  // Kept from going negative, because the index below is unsigned.
  const double elapsed = std::max(0.0, (unscaledTime ? t.unscaledTime : t.time) - startedAt_);
  // A hair of tolerance so frame n shows at exactly n / rate despite the clock's rounding.
  const auto index = static_cast<size_t>(std::floor(elapsed * framesPerSecond + 1e-6));
  // With 4 frames at 10 per second, 0.55 s gives index 5: looping shows frame 1, otherwise the
  // last, 3.
  return frames[loop ? index % frames.size() : std::min(index, frames.size() - 1)];
}

// ---------------------------------------------------------------------------------------------------------
// Button, Slider, Scrollbar, ScrollView
// ---------------------------------------------------------------------------------------------------------

void Button::reflect(TypeBuilder<Button>& t) {
  t.field("interactable", &Button::interactable)
      .field("onClick", &Button::onClick)
      .method("click", &Button::click)
      .method("setInteractable", &Button::setInteractable);
}

void Button::click() {
  if (!isClickable()) return;
  // The response list runs before the listeners are copied, so a listener it adds is called in
  // this same click.
  onClick.invoke();
  if (listeners_.empty()) return;
  // Copy: a listener may add or clear listeners of this very button.
  const std::vector<std::function<void()>> listeners = listeners_;
  // Listeners added during this loop wait for the next click, and ones removed during it still run
  // this time.
  for (const auto& l : listeners) l();
}

void Slider::reflect(TypeBuilder<Slider>& t) {
  t.field("interactable", &Slider::interactable)
      .field("value", &Slider::value_)
      .method("setValue", &Slider::setValue);
}

void Scrollbar::reflect(TypeBuilder<Scrollbar>& t) {
  t.field("interactable", &Scrollbar::interactable)
      .field("value", &Scrollbar::value_)
      .field("size", &Scrollbar::size_)
      .method("setValue", &Scrollbar::setValue);
}

void ScrollView::reflect(TypeBuilder<ScrollView>& t) {
  t.field("content", &ScrollView::content)
      .field("horizontal", &ScrollView::horizontal)
      .field("vertical", &ScrollView::vertical)
      .field("horizontalScrollbar", &ScrollView::horizontalScrollbar)
      .field("verticalScrollbar", &ScrollView::verticalScrollbar)
      .field("normalizedPosition", &ScrollView::position_)
      .method("setHorizontalNormalizedPosition", &ScrollView::setHorizontalNormalizedPosition)
      .method("setVerticalNormalizedPosition", &ScrollView::setVerticalNormalizedPosition);
}

// A scrollbar tied to an axis holds that axis's position: moving the bar, by a drag or from code, scrolls
// the view.
Vec2 ScrollView::normalizedPosition() const {
  const Scrollbar* h = horizontalScrollbar.get();
  const Scrollbar* v = verticalScrollbar.get();
  // The clamp covers values written to position_ through reflection, which skip the setter.
  return {h ? h->value() : math::clamp01(position_.x), v ? v->value() : math::clamp01(position_.y)};
}

// Single-axis setters come through here with the other axis read back first. With the vertical bar
// dragged to 0.4, setting horizontal to 0.5 writes (0.5, 0.4), so the bar stays where it was.
void ScrollView::setNormalizedPosition(Vec2 p) {
  position_ = {math::clamp01(p.x), math::clamp01(p.y)};
  if (Scrollbar* h = horizontalScrollbar.get()) h->setValue(position_.x);
  if (Scrollbar* v = verticalScrollbar.get()) v->setValue(position_.y);
}

}  // namespace platform
