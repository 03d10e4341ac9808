// A strip of road tiles and a machine with a trigger sensor that the tests move over it. Contacts come
// from the physics step: the machine's body is kinematic and teleported from tile to tile.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/render.h"

namespace road_testing {

class TileStrip {
 public:
  static constexpr float kSpacing = 2;  // tiles never overlap the sensor two at a time

  explicit TileStrip(platform::Engine& engine) : engine_(engine) {
    machine = engine.createObject("Machine");
    machine->addComponent<platform::Rigidbody>()->setKinematic(true);
    sensor = engine.createObject("Sensor", machine);
    auto* trigger = sensor->addComponent<platform::BoxCollider>();
    trigger->setTrigger(true);
    trigger->setSize({1, 1, 0.5f});
    park();
  }

  // Appends a tile and returns its index.
  int add(const std::string& tag) {
    platform::SceneObject* t = engine_.createObject("Tile" + std::to_string(tiles.size()));
    t->setTag(tag);
    t->transform().setPosition({0, 0, kSpacing * static_cast<float>(tiles.size())});
    auto* box = t->addComponent<platform::BoxCollider>();
    box->setTrigger(true);
    box->setSize({1, 0.2f, 1});
    t->addComponent<platform::MeshRenderer>();
    tiles.push_back(t);
    return static_cast<int>(tiles.size()) - 1;
  }
  void add(const std::string& tag, int count) {
    for (int i = 0; i < count; ++i) add(tag);
  }

  // The sensor arrives over tile i (leaving the one it was over) in one physics step.
  void over(int i) {
    machine->transform().setPosition({0, 0, kSpacing * static_cast<float>(i)});
    engine_.tickFor(0.02);
  }
  // Over each tile from..to inclusive, in order.
  void drive(int from, int to) {
    const int step = from <= to ? 1 : -1;
    for (int i = from;; i += step) {
      over(i);
      if (i == to) return;
    }
  }
  // Off the strip.
  void park() {
    machine->transform().setPosition({0, 0, -10});
    engine_.tickFor(0.02);
  }

  platform::MeshRenderer& look(int i) const { return *tiles[static_cast<size_t>(i)]->getComponent<platform::MeshRenderer>(); }
  bool live(int i) const { return tiles[static_cast<size_t>(i)]->getComponent<platform::BoxCollider>()->enabled(); }

  platform::SceneObject* machine = nullptr;
  platform::SceneObject* sensor = nullptr;
  std::vector<platform::SceneObject*> tiles;

 private:
  platform::Engine& engine_;
};

}  // namespace road_testing
