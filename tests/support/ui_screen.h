// A screen of widgets in the 1920x1080 reference, placed from its middle: buttons with their caption as a
// child label, touch buttons with their key and label.
#pragma once

#include "platform/engine/engine.h"
#include "platform/input/touch_button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace testing_support {

struct UiScreen {
  platform::SceneObject* widget(const char* name, platform::Vec2 at, platform::Vec2 size,
                                platform::SceneObject* parent = nullptr) {
    platform::SceneObject* o = engine.createObject(name, parent);
    auto* rt = o->addComponent<platform::RectTransform>();
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return o;
  }
  platform::Button* button(const char* name, const char* caption, platform::Vec2 at,
                           platform::Vec2 size = {300, 150}) {
    platform::SceneObject* b = widget(name, at, size);
    b->addComponent<platform::Image>();
    auto* button = b->addComponent<platform::Button>();
    widget("Label", {0, 0}, size, b)->addComponent<platform::Text>()->text = caption;
    return button;
  }
  platform::TouchButton* touch(const char* name, const char* key, const char* label, platform::Vec2 at) {
    platform::SceneObject* o = widget(name, at, {160, 160});
    auto* t = o->addComponent<platform::TouchButton>();
    t->key = key;
    t->label = label;
    return t;
  }
  platform::Engine engine;
};

}  // namespace testing_support
