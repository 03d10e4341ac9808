// The keys a button shows under its caption: how a caption is read, and which shown button a key
// presses (the one a person sees and could press there, the topmost where two show the same key).
#include <gtest/gtest.h>

#include <string>

#include "app/ui_hits.h"
#include "platform/engine/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "support/ui_screen.h"

namespace {

using platform::SceneObject;
using platform::Vec2;

TEST(ButtonCaptions, ReadTheWordsAndTheKeyApart) {
  struct Case {
    const char* caption;
    const char* words;
    const char* key;
  };
  const Case cases[] = {
      {"PLAY\n(P)", "PLAY", "P"},
      {"LEVEL\n10\n(0)", "LEVEL\n10", "0"},
      {"II\n(ESC)", "II", "ESC"},
      {"  HOME (H)  ", "HOME", "H"},
      {"(G)", "", "G"},
      {"GET 800 COINS", "GET 800 COINS", ""},
      {"CALL(ME)", "CALL(ME)", ""},  // brackets inside a word are the word's
      {"EMPTY ()", "EMPTY ()", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.caption << '"');
    EXPECT_EQ(app::captionWords(c.caption), c.words);
    EXPECT_EQ(app::captionKey(c.caption), c.key);
  }
}

// The pad shows its own glyph where a caption names a key, or no mark at all; the words stay as written.
TEST(ButtonCaptions, TakeAnotherMarkInPlaceOfTheKey) {
  struct Case {
    const char* caption;
    const char* mark;
    const char* shown;
  };
  const Case cases[] = {
      {"PLAY\n(P)", "A", "PLAY\n(A)"},
      {"LEVEL\n10\n(0)", "A", "LEVEL\n10\n(A)"},
      {"  HOME (H)  ", "B", "HOME (B)"},
      {"(G)", "Y", "(Y)"},
      {"PLAY\n(P)", "", "PLAY"},
      {"(G)", "", ""},
      {"GET 800 COINS", "A", "GET 800 COINS"},  // no mark: as it is
      {"CALL(ME)", "A", "CALL(ME)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.caption << "\" with \"" << c.mark << '"');
    EXPECT_EQ(app::withKeyMark(c.caption, c.mark), c.shown);
  }
}

using Screen = testing_support::UiScreen;

TEST(ButtonForKey, PressesTheShownButtonThatNamesTheKey) {
  Screen s;
  platform::Button* play = s.button("Play", "PLAY\n(P)", {-400, 0});
  platform::Button* home = s.button("Home", "HOME\n(H)", {400, 0});
  platform::Button* lower = s.button("Lower", "LOWER\n(N)", {0, -300});
  platform::Button* next = s.button("Next", "NEXT\n(N)", {0, -300});  // drawn over the one before
  platform::Button* covered = s.button("Covered", "RESTART\n(R)", {0, 300});
  s.widget("Dialog", {0, 300}, {600, 300})->addComponent<platform::Image>();
  platform::Button* locked = s.button("Locked", "LOCKED\n(L)", {-400, 300});
  locked->interactable = false;
  s.button("Hidden", "HIDDEN\n(D)", {400, 300})->object().setActive(false);
  (void)lower;
  (void)covered;

  struct Case {
    const char* key;
    platform::Button* pressed;
  };
  const Case cases[] = {
      {"P", play}, {"p", play}, {"H", home}, {"N", next}, {"R", nullptr}, {"L", nullptr},
      {"D", nullptr}, {"X", nullptr}, {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key '" << c.key << "'");
    EXPECT_EQ(app::buttonForKey(s.engine, c.key), c.pressed);
  }
}

// A button scrolled out of its list's view: its key scrolls the list until the button is in the middle of
// the view (as far as the list goes) and presses it; when even then a panel covers it, the list stays.
TEST(ButtonForKey, ScrollsAListToAButtonOutOfItsView) {
  struct Case {
    const char* name;
    bool covered;  // a panel lies over the list's right half
    const char* key;
    const char* pressed;  // null: none
    float scroll;         // where the list stands after the key
  };
  const Case cases[] = {
      {"in view", false, "A", "A", 0},
      {"in the middle of the content", false, "B", "B", 0.5f},
      {"at the far end", false, "C", "C", 1},
      {"under a panel even when scrolled in", true, "C", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen s;
    // A view 600 wide over content 1800 wide: a third shows; at 0 its left end.
    SceneObject* list = s.widget("List", {0, 0}, {600, 200});
    list->addComponent<platform::Image>();
    auto* view = list->addComponent<platform::ScrollView>();
    view->vertical = false;
    SceneObject* content = s.widget("Content", {600, 0}, {1800, 200}, list);
    view->content = content;
    view->setHorizontalNormalizedPosition(0);
    // Buttons at the content's left end, its middle and its right end.
    for (const auto& [name, x] : {std::pair{"A", -750.0f}, std::pair{"B", 0.0f}, std::pair{"C", 750.0f}}) {
      SceneObject* b = s.widget(name, {x, 0}, {200, 150}, content);
      b->addComponent<platform::Image>();
      b->addComponent<platform::Button>();
      s.widget("Label", {0, 0}, {200, 150}, b)->addComponent<platform::Text>()->text =
          std::string(name) + "\n(" + name + ")";
    }
    if (c.covered) s.widget("Panel", {150, 0}, {300, 400})->addComponent<platform::Image>();
    const platform::Button* pressed = app::buttonForKey(s.engine, c.key);
    EXPECT_EQ(pressed ? pressed->object().name() : std::string("none"), c.pressed ? c.pressed : "none");
    EXPECT_NEAR(view->normalizedPosition().x, c.scroll, 1e-4f);
  }
}

}  // namespace
