// A checked scene or template: the object tree with every field value converted and every reference
// resolved, ready to be built any number of times. Internal to the scene-file module.
//
// Nodes are kept flat, parents before children; a reference names a node by its index, so an instanced
// template is copied in with its indices shifted and its own references stay inside the copy.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/math/math.h"
#include "platform/reflect/registry.h"
#include "platform/reflect/response_list.h"

namespace platform {
class Asset;
class Template;
class SceneObject;
class Engine;
}  // namespace platform

namespace platform::scenefile {

struct NullRef {};
struct NodeRef {
  int node = -1;
};
struct ComponentRef {
  int node = -1;
  int component = -1;
};

using ArgValue = std::variant<std::monostate, bool, int, float, std::string, NodeRef, NullRef>;

struct ResponsePlan {
  ResponseList::TargetKind kind = ResponseList::TargetKind::Object;
  ComponentRef target;          // node, and the component for TargetKind::Component
  Asset* asset = nullptr;       // for TargetKind::Asset
  std::string method;
  const MethodInfo* resolved = nullptr;
  ArgValue arg;
};
struct ResponsesValue {
  std::vector<ResponsePlan> entries;
};

// One value of a field; enums are stored as their int.
using Scalar = std::variant<NullRef, bool, int, float, std::string, Vec2, Vec3, Vec4, Color, NodeRef, ComponentRef,
                            Asset*, Template*, ResponsesValue>;

struct FieldValue {
  const FieldInfo* field = nullptr;
  std::vector<Scalar> values;  // one for a plain field, any number for a list
};

struct ComponentPlan {
  const TypeInfo* type = nullptr;
  bool enabled = true;
  std::vector<FieldValue> fields;

  // Sets or replaces the value of a field (an override replaces what the template set).
  void set(FieldValue value);
};

struct NodePlan {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vec3 position{0, 0, 0};
  Vec3 rotation{0, 0, 0};  // Euler degrees, engine convention
  Vec3 scale{1, 1, 1};
  int parent = -1;
  std::vector<int> children;
  std::vector<ComponentPlan> components;
  // Stands in for an object that failed to load (an unknown template); paths through it are not
  // reported again.
  bool broken = false;
};

struct Plan {
  std::vector<NodePlan> nodes;
  std::vector<int> roots;

  // Copies `other` in under `parent` (-1: as a root); returns the index of its first root.
  int append(const Plan& other, int parent);
};

// Builds the plan's objects, roots under `parent`, and opens a wake batch around it: built inside an
// outer batch (Engine::instantiate), it wakes with that; else it wakes when this returns.
std::vector<SceneObject*> buildPlan(Engine& engine, const Plan& plan, SceneObject* parent);

// Sets the fields of an asset made by the loader; assets hold no scene references.
void writeFields(Engine& engine, EngineObject& target, const ComponentPlan& values);

}  // namespace platform::scenefile
