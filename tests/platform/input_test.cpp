// Touch buttons hold virtual keys only while pressed, unlocked and shown; swipes reach subscribers in
// the input phase, in subscription order.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/touch_button.h"

using namespace platform;

namespace {

// --- touch buttons ---------------------------------------------------------------------------------

enum class Step {
  // The actions a case can be built from. Press and Release act as a pointer on the button,
  // KeyDown and KeyUp go through the input module, and the rest change whether the button may hold
  // its key.
  Press, Release, Lock, Unlock, Hide, Show, HideParent, ShowParent, Disable, Enable, EndTouches,
  KeyDown, KeyUp, Destroy
};

struct Expect {
  Step step;
  bool held;  // isHeld("M") right after the step
};

// One scripted sequence. The name also becomes the suffix of the generated test, so it has to be
// unique and made of characters allowed in a test name.
struct ButtonCase {
  const char* name;
  std::vector<Expect> steps;
};

// GoogleTest finds this by argument-dependent lookup, so it has to live in the namespace of
// ButtonCase. Without it, a failure would print the raw bytes of the struct.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class TouchButtonRules : public ::testing::TestWithParam<ButtonCase> {};

// Plays one case on a fresh engine and checks the key after every step. No tick is run in between,
// so each effect, even that of Destroy, has to be there as soon as the call returns.
TEST_P(TouchButtonRules, HoldFollowsPressLockAndVisibility) {
  Engine e;
  SceneObject* panel = e.createObject("Panel");
  SceneObject* obj = e.createObject("StepM", panel);
  auto* b = obj->addComponent<TouchButton>();
  b->key = "M";
  InputModule& in = e.module<InputModule>();
  int i = 0;
  for (const Expect& x : GetParam().steps) {
    switch (x.step) {
      case Step::Press: b->press(); break;
      case Step::Release: b->release(); break;
      case Step::Lock: b->disablePressBinding(); break;
      case Step::Unlock: b->enablePressBinding(); break;
      case Step::Hide: obj->setActive(false); break;
      case Step::Show: obj->setActive(true); break;
      case Step::HideParent: panel->setActive(false); break;
      case Step::ShowParent: panel->setActive(true); break;
      case Step::Disable: b->setEnabled(false); break;
      case Step::Enable: b->setEnabled(true); break;
      case Step::EndTouches: b->endTouches(); break;
      case Step::KeyDown: in.pressKey("M"); break;
      case Step::KeyUp: in.releaseKey("M"); break;
      case Step::Destroy: e.destroy(obj); break;
    }
    // The message gives the case and the zero-based step, since the same line serves every
    // sequence.
    EXPECT_EQ(in.isHeld("M"), x.held) << GetParam().name << ", step " << i;
    ++i;
  }
}

using S = Step;
// The cases separate suspending a press from ending it. A lock only suspends it: after Press, Lock
// and Unlock the key is held again. Hiding, disabling or ending touches drops it, so Show or
// Enable doesn't bring it back and a new Press is needed. Pointer and keyboard count as separate
// holds: after Press, KeyDown and KeyUp the pointer still holds M until Release.
INSTANTIATE_TEST_SUITE_P(
    Sequences, TouchButtonRules,
    ::testing::Values(
        ButtonCase{"PressAndRelease", {{S::Press, true}, {S::Release, false}, {S::Press, true}}},
        ButtonCase{"LockSuspendsUnlockResumes",
                   {{S::Press, true}, {S::Lock, false}, {S::Unlock, true}, {S::Release, false}, {S::Unlock, false}}},
        ButtonCase{"PressOnLockedCountsOnceUnlocked", {{S::Lock, false}, {S::Press, false}, {S::Unlock, true}}},
        ButtonCase{"HideEndsThePress",
                   {{S::Press, true}, {S::Hide, false}, {S::Show, false}, {S::Release, false}, {S::Press, true}}},
        ButtonCase{"HidingThePanelEndsThePress",
                   {{S::Press, true}, {S::HideParent, false}, {S::ShowParent, false}, {S::Press, true}}},
        ButtonCase{"DisableEndsThePress", {{S::Press, true}, {S::Disable, false}, {S::Enable, false}}},
        ButtonCase{"EndedPressStaysEnded",
                   {{S::Press, true}, {S::EndTouches, false}, {S::Lock, false}, {S::Unlock, false}, {S::Press, true}}},
        ButtonCase{"HiddenButtonCannotBePressed",
                   {{S::Hide, false}, {S::Press, false}, {S::KeyDown, false}, {S::Show, false}}},
        ButtonCase{"KeyboardPressesTheButton", {{S::KeyDown, true}, {S::Lock, false}, {S::Unlock, true}, {S::KeyUp, false}}},
        ButtonCase{"KeyUpLeavesAPointerPress",
                   {{S::Press, true}, {S::KeyDown, true}, {S::KeyUp, true}, {S::Release, false}}},
        ButtonCase{"DestroyReleasesAtOnce", {{S::Press, true}, {S::Destroy, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TouchButtons, KeysAreGlobalAndPerKey) {
  Engine e;
  InputModule& in = e.module<InputModule>();
  auto make = [&](const char* name, const char* key) {
    auto* b = e.createObject(name)->addComponent<TouchButton>();
    b->key = key;
    return b;
  };
  TouchButton* brake = make("Brake", "Brake");
  TouchButton* m1 = make("M1", "M");
  TouchButton* m2 = make("M2", "M");
  // A button on another key, there to show that pressing M leaves N alone.
  make("N", "N");

  // The key press reaches both buttons bound to M, and a single releaseKey lets go of both.
  in.pressKey("M");
  EXPECT_TRUE(in.isHeld("M"));
  EXPECT_FALSE(in.isHeld("N"));
  EXPECT_TRUE(m1->isPressed() && m2->isPressed());
  m1->disablePressBinding();  // the other button bound to M still holds it
  // The free function takes no engine, yet it has to give the same answer as the module.
  EXPECT_TRUE(isKeyHeld("M"));
  in.releaseKey("M");
  EXPECT_FALSE(in.isHeld("M"));

  // The press names its touch id explicitly. There is no release afterwards, so the key must still
  // be held after the tick.
  brake->press(InputModule::kAutoplayTouchId);
  e.tick();
  EXPECT_TRUE(in.isHeld("Brake"));  // a press lasts across frames until released
  // Brake, M1, M2 and N: two buttons sharing a key are still listed separately.
  EXPECT_EQ(in.touchButtons().size(), 4u);
}

// Letters match in either case: "w" and "S" act as the arrows Up and Down, as "a" and "D" do for
// Left and Right. Space becomes Brake, while "m" and "X" give their own capital letter.
TEST(TouchButtons, DesktopKeysMapToVirtualKeys) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"Up", "Up"},       {"w", "Up"},   {"Down", "Down"}, {"S", "Down"}, {"Left", "Left"}, {"a", "Left"},
      {"Right", "Right"}, {"D", "Right"}, {"Space", "Brake"}, {"m", "M"},  {"X", "X"},        {"F1", ""},
      {"Return", ""},     {"", ""}};
  for (const auto& [name, key] : cases) EXPECT_EQ(virtualKeyForKeyboard(name), key) << name;
}

// --- swipes ----------------------------------------------------------------------------------------

struct FrameMark : Component {
  // The update hook uses this without a null check, so it has to be set before the first tick.
  std::vector<std::string>* log = nullptr;
  void update() override { log->push_back("update"); }
};

struct Plain : Component {};

struct SwipeFixture : ::testing::Test {
  Engine e;
  // A reference into the engine above, which therefore has to be declared, and so constructed,
  // first.
  InputModule& in = e.module<InputModule>();
  std::vector<std::string> log;

  // Builds a handler that logs who received which phase, such as "A:start". The label is copied
  // because the handler outlives this call.
  SwipeHandler note(std::string who) {
    return [this, who](const Swipe& s) {
      // Indexed by the numeric value of the phase, so the order of these names has to follow the
      // enum: start, move, end.
      static const char* const kPhase[] = {"start", "move", "end"};
      log.push_back(who + ":" + kPhase[static_cast<int>(s.phase)]);
    };
  }
};

TEST_F(SwipeFixture, DeliveredInTheInputPhaseInSubscriptionOrder) {
  e.createObject("mark")->addComponent<FrameMark>()->log = &log;
  e.tick();  // the mark's start
  log.clear();

  std::vector<Swipe> seen;
  // B subscribes first but to Move, so it comes after A and C, who listen to Start. Events keep
  // their queue order, and subscription order decides only among handlers of the same phase.
  in.subscribe(SwipePhase::Move, note("B"));
  in.subscribe(SwipePhase::Start, note("A"));
  in.subscribe(SwipePhase::Start, note("C"));
  in.subscribe(SwipePhase::End, note("A"));
  // Keeps whole events for the checks on position and direction. These two handlers don't write to
  // the log, so the expected list stays short.
  in.subscribe(SwipePhase::Move, [&](const Swipe& s) { seen.push_back(s); });
  in.subscribe(SwipePhase::End, [&](const Swipe& s) { seen.push_back(s); });

  in.queueSwipeStart({100, 200});
  in.queueSwipe({300, 210}, SwipeDirection::Right);
  in.queueSwipeEnd({320, 210});
  EXPECT_TRUE(log.empty()) << "nothing is delivered before the tick";
  e.tick();

  // The update entry comes last: all queued swipes are delivered before any component updates in
  // that tick.
  EXPECT_EQ(log, (std::vector<std::string>{"A:start", "C:start", "B:move", "A:end", "update"}));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].direction, SwipeDirection::Right);
  EXPECT_EQ(seen[0].position, Vec2(300, 210));
  EXPECT_EQ(seen[0].startPosition, Vec2(100, 200));  // later phases carry where the swipe began
  EXPECT_EQ(seen[1].startPosition, Vec2(100, 200));
}

TEST_F(SwipeFixture, SubscriptionChangesDuringDeliveryWaitForTheNextEvent) {
  // Declared ahead of the first handler, which captures it by reference. The real id is stored
  // only after that handler is subscribed, because A has to come before B to make its changes
  // while B is still waiting for the same event.
  SwipeSubscription b = 0;
  bool changed = false;
  in.subscribe(SwipePhase::Move, [&](const Swipe& s) {
    note("A")(s);
    // Makes the changes happen on the first event only; otherwise each event would subscribe
    // another D.
    if (changed) return;
    changed = true;
    in.unsubscribe(b);
    in.subscribe(SwipePhase::Move, note("D"));
  });
  b = in.subscribe(SwipePhase::Move, note("B"));

  in.queueSwipe({0, 0}, SwipeDirection::Left);
  in.queueSwipe({0, 0}, SwipeDirection::Left);
  e.tick();
  // The first event still reaches B, although A has just unsubscribed it, and not yet the new D.
  // The second goes to A and D. Both events are delivered in one tick, so the change takes effect
  // between events and not between ticks.
  EXPECT_EQ(log, (std::vector<std::string>{"A:move", "B:move", "A:move", "D:move"}));
}

TEST_F(SwipeFixture, SwipesQueuedByAHandlerWaitForTheNextTick) {
  in.subscribe(SwipePhase::Start, [&](const Swipe& s) {
    note("A")(s);
    // Queued during delivery, this event is held for the next tick. Were it delivered in the same
    // one, a handler that queues its own phase could keep the tick from ending.
    in.queueSwipeEnd(s.position);
  });
  in.subscribe(SwipePhase::End, note("A"));
  in.queueSwipeStart({1, 1});
  e.tick();
  EXPECT_EQ(log, (std::vector<std::string>{"A:start"}));
  e.tick();
  EXPECT_EQ(log, (std::vector<std::string>{"A:start", "A:end"}));
}

TEST_F(SwipeFixture, HandlersOfADestroyedOwnerStop) {
  SceneObject* car = e.createObject("car");
  Component* owner = car->addComponent<Plain>();
  // The third argument ties the subscription to a component, so it ends with its owner and needs
  // no unsubscribe call. The handler without an owner is unaffected.
  in.subscribe(SwipePhase::Start, note("car"), owner);
  in.subscribe(SwipePhase::Start, note("other"));

  // The event is queued before the destroy request but delivered after it, so being queued earlier
  // does not save the car's handler.
  in.queueSwipeStart({0, 0});
  e.destroy(car);  // requested: the handler is skipped at once, and dropped when the car goes
  e.tick();
  in.queueSwipeStart({0, 0});
  e.tick();
  EXPECT_EQ(log, (std::vector<std::string>{"other:start", "other:start"}));
}

// The larger component picks the axis and its sign the direction, with +Y as up: (40, 10) is Right
// and (5, -50) is Down. The second argument is the least distance that counts, so (5, 5) is too
// short for 20 and gives None.
TEST(Swipes, DirectionOfADrag) {
  EXPECT_EQ(swipeDirectionOf({40, 10}, 20), SwipeDirection::Right);
  EXPECT_EQ(swipeDirectionOf({-40, 10}, 20), SwipeDirection::Left);
  EXPECT_EQ(swipeDirectionOf({5, 50}, 20), SwipeDirection::Up);
  EXPECT_EQ(swipeDirectionOf({5, -50}, 20), SwipeDirection::Down);
  EXPECT_EQ(swipeDirectionOf({5, 5}, 20), SwipeDirection::None);
}

}  // namespace
