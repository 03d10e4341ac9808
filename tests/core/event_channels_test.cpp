// Event channels and their listeners.
#include <gtest/gtest.h>

#include "core/event_channels.h"
#include "core/game_event_listeners.h"
#include "core/road_event_listeners.h"
#include "support/recorder.h"

using namespace platform;
using namespace core;
using testing_support::Journal;
using testing_support::CallRecorder;

namespace {

// Raises channel assets and checks who hears them, in what order, and how a change to the listener
// list during a raise plays out. The helper listener() wires one object to the level and the
// sub-level channel with a recorder behind its responses, so a raise shows up in the shared
// journal as entries such as "A:Ping". The tests then compare the journal or the length of the
// channels' lists. The fixture is built anew for each test, so listeners and entries don't carry
// over.
class ChannelTest : public ::testing::Test {
 protected:
  Journal j;
  Engine engine;
  LevelCompleted* won = engine.assets().create<LevelCompleted>("LevelCompleted_Main");
  SubLevelCompleted* sub = engine.assets().create<SubLevelCompleted>("SubLevelCompleted_Main");

  // A listener whose level response pings a recorder labelled `name`.
  GameEventListeners* listener(const std::string& name, SceneObject* parent = nullptr) {
    SceneObject* o = engine.createObject(name, parent);
    // Open until the return, so Event and SubLevelEvent are set by the time the listener wakes and
    // registers with them.
    Engine::WakeBatch batch(engine);
    auto* r = o->addComponent<CallRecorder>();
    r->journal = &j;
    r->label = name;
    auto* l = o->addComponent<GameEventListeners>();
    l->Event = won;
    l->SubLevelEvent = sub;
    l->reponse.add(r, "Ping");
    // The argument shows up in the journal as "A:PingInt 1", which tells a sub-level response from
    // a level one.
    l->SubLevelresponse.add(r, "PingInt", Arg{1});
    return l;
  }
};

TEST_F(ChannelTest, RaiseWithNoListenersDoesNothing) {
  won->OnRaise();
  sub->OnRaise();
  EXPECT_EQ(won->listners.size(), 0u);
}

TEST_F(ChannelTest, ListenersAreNotifiedLastRegisteredFirst) {
  listener("A");
  listener("B");
  listener("C");
  won->OnRaise();
  sub->OnRaise();
  EXPECT_EQ(j, (Journal{"C:Ping", "B:Ping", "A:Ping", "C:PingInt 1", "B:PingInt 1", "A:PingInt 1"}));
  EXPECT_EQ(engine.log().count("sublevel"), 3u);
}

TEST_F(ChannelTest, ResponseHidingItsOwnListenerDoesNotDisturbTheWalk) {
  listener("A");
  GameEventListeners* b = listener("B");
  listener("C");
  b->reponse.addSetActive(&b->object(), false);  // B unregisters itself while being notified
  won->OnRaise();
  // The list is A, B, C and the walk runs from the end. B leaving index 1 moves only C, which has
  // had its call, so A at index 0 is neither skipped nor called twice.
  EXPECT_EQ(j, (Journal{"C:Ping", "B:Ping", "A:Ping"}));
  EXPECT_EQ(won->listners.size(), 2u);
}

TEST_F(ChannelTest, ListenerShownDuringARaiseWaitsForTheNextOne) {
  GameEventListeners* late = listener("Late");
  // Hiding it takes it off the list, so A alone is registered when the raise starts.
  late->object().setActive(false);
  GameEventListeners* a = listener("A");
  a->reponse.addSetActive(&late->object(), true);  // shows the next task, which registers at the end
  won->OnRaise();
  EXPECT_EQ(j, (Journal{"A:Ping"}));
  j.clear();
  won->OnRaise();
  EXPECT_EQ(j, (Journal{"Late:Ping", "A:Ping"}));
}

TEST_F(ChannelTest, DisabledOrDestroyedListenersLeaveTheList) {
  GameEventListeners* a = listener("A");
  GameEventListeners* b = listener("B");
  a->setEnabled(false);
  engine.destroy(&b->object());
  engine.tick();
  EXPECT_EQ(won->listners.size(), 0u);
  EXPECT_EQ(sub->listners.size(), 0u);
  a->setEnabled(true);
  EXPECT_EQ(won->listners.size(), 1u);
}

TEST_F(ChannelTest, RoadSensorRunsEachListenersTrigger) {
  auto* sensor = engine.assets().create<RoadSensor>("Sensor");
  SceneObject* o = engine.createObject("road");
  auto* r = o->addComponent<CallRecorder>();
  r->journal = &j;
  r->label = "road";
  RoadEventListeners* l;
  {
    // The block closes the batch before the sensor fires, with roadSensor already set.
    Engine::WakeBatch batch(engine);
    l = o->addComponent<RoadEventListeners>();
    l->roadSensor = sensor;
    l->OnRoadTigger.add(r, "Ping");
  }
  sensor->OnEvent();
  l->setEnabled(false);
  sensor->OnEvent();
  EXPECT_EQ(j, (Journal{"road:Ping"}));
}

}  // namespace
