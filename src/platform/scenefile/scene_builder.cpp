// Building checked plans into scene objects. Nothing here can fail: every value was checked when the
// plan was made.
#include <cstring>

#include "platform/engine/engine.h"
#include "platform/scenefile/scene_plan.h"

namespace platform::scenefile {

// Edits plans and turns finished ones into live objects. ComponentPlan::set keeps one value per
// field, a later one replacing the earlier. Plans name nodes by index, so Plan::append can copy
// one plan into another by shifting numbers, and buildPlan maps the indexes to what it creates
// through Built. It works in passes: objects and components, then field values, then load checks.
// Values are written through the addresses the type registry recorded, and writeFields takes the
// same path for a lone object without a node table.
void ComponentPlan::set(FieldValue value) {
  for (FieldValue& f : fields) {
    if (f.field == value.field) {
      f = std::move(value);
      return;
    }
  }
  fields.push_back(std::move(value));
}

namespace {

// A negative node means no reference and must stay negative: with offset 5, 2 becomes 7 and -1
// stays -1.
void shift(NodeRef& r, int offset) {
  if (r.node >= 0) r.node += offset;
}
void shift(ComponentRef& r, int offset) {
  if (r.node >= 0) r.node += offset;
}

// An alternative that holds a node index needs a case here, or it would point at the wrong node
// after append. A response entry can hold two: its target and an object argument.
void shift(Scalar& v, int offset) {
  if (auto* n = std::get_if<NodeRef>(&v)) shift(*n, offset);
  if (auto* c = std::get_if<ComponentRef>(&v)) shift(*c, offset);
  if (auto* r = std::get_if<ResponsesValue>(&v)) {
    for (ResponsePlan& e : r->entries) {
      shift(e.target, offset);
      if (auto* a = std::get_if<NodeRef>(&e.arg)) shift(*a, offset);
    }
  }
}

}  // namespace

// Example: this plan has 3 nodes, other has root 0 with child 1, and parent is 1. They land as 3
// and 4; node 3 gets parent 1, node 4 gets parent 3, node 1 gains child 3, and 3 is returned.
// other must not be this same plan, as nodes grows during the loop.
int Plan::append(const Plan& other, int parent) {
  const int offset = static_cast<int>(nodes.size());
  for (const NodePlan& n : other.nodes) {
    NodePlan copy = n;
    copy.parent = n.parent >= 0 ? n.parent + offset : parent;
    for (int& c : copy.children) c += offset;
    for (ComponentPlan& comp : copy.components)
      for (FieldValue& f : comp.fields)
        for (Scalar& v : f.values) shift(v, offset);
    nodes.push_back(std::move(copy));
  }
  for (const int r : other.roots) {
    if (parent >= 0) {
      nodes[static_cast<size_t>(parent)].children.push_back(r + offset);
    } else {
      roots.push_back(r + offset);
    }
  }
  // Only the first root's new index is returned; -1 means other had no roots.
  return other.roots.empty() ? -1 : other.roots.front() + offset;
}

namespace {

// Where the plan's indices landed in this build.
struct Built {
  // Both vectors run parallel to plan.nodes, and each inner vector follows its node's component
  // order, so plan indexes work unchanged.
  std::vector<SceneObject*> objects;
  std::vector<std::vector<Component*>> components;

  SceneObject* object(NodeRef r) const { return r.node >= 0 ? objects[static_cast<size_t>(r.node)] : nullptr; }
  Component* component(ComponentRef r) const {
    if (r.node < 0) return nullptr;
    return components[static_cast<size_t>(r.node)][static_cast<size_t>(r.component)];
  }
};

Arg toArg(const ArgValue& a, const Built* built) {
  // An int stays an int and a float a float, because the registry's method wrappers look for exact
  // types with std::get_if.
  struct Visitor {
    const Built* built;
    Arg operator()(std::monostate) const { return {}; }
    Arg operator()(bool v) const { return v; }
    Arg operator()(int v) const { return v; }
    Arg operator()(float v) const { return v; }
    Arg operator()(const std::string& v) const { return v; }
    Arg operator()(NodeRef r) const { return Ref<SceneObject>(built ? built->object(r) : nullptr); }
    Arg operator()(NullRef) const { return Ref<SceneObject>(); }
  };
  return std::visit(Visitor{built}, a);
}

void writeResponses(ResponseList& list, const ResponsesValue& value, const Built* built) {
  list.clear();
  for (const ResponsePlan& p : value.entries) {
    ResponseList::Entry e;
    e.kind = p.kind;
    switch (p.kind) {
      case ResponseList::TargetKind::Object: e.target.resetTo(built ? built->object({p.target.node}) : nullptr); break;
      case ResponseList::TargetKind::Component: e.target.resetTo(built ? built->component(p.target) : nullptr); break;
      case ResponseList::TargetKind::Asset: e.target.resetTo(p.asset); break;
    }
    e.method = p.method;
    e.resolved = p.resolved;
    e.arg = toArg(p.arg, built);
    list.addEntry(std::move(e));
  }
}

// "Level_1/SubLevel/Park", for messages.
std::string objectPath(const SceneObject& o) {
  std::string path = o.name();
  for (const SceneObject* p = o.parentObject(); p; p = p->parentObject()) path = p->name() + "/" + path;
  return path;
}

// Every reference member is a Ref<T>: a standard-layout RefBase with nothing added, so the address of the
// member is the address of its RefBase.
RefBase& refAt(void* address) { return *static_cast<RefBase*>(address); }

// std::get throws std::bad_variant_access if the value doesn't match the kind. The reference kinds
// use std::get_if instead, so a value of another alternative writes null.
void writeScalar(const FieldInfo& f, void* address, const Scalar& v, const Built* built) {
  switch (f.kind) {
    case ValueKind::Bool: *static_cast<bool*>(address) = std::get<bool>(v); break;
    case ValueKind::Int: *static_cast<int*>(address) = std::get<int>(v); break;
    case ValueKind::Float: *static_cast<float*>(address) = std::get<float>(v); break;
    case ValueKind::String: *static_cast<std::string*>(address) = std::get<std::string>(v); break;
    case ValueKind::Vec2: *static_cast<Vec2*>(address) = std::get<Vec2>(v); break;
    case ValueKind::Vec3: *static_cast<Vec3*>(address) = std::get<Vec3>(v); break;
    case ValueKind::Vec4: *static_cast<Vec4*>(address) = std::get<Vec4>(v); break;
    case ValueKind::Color: *static_cast<Color*>(address) = std::get<Color>(v); break;
    case ValueKind::Enum: {
      const int value = std::get<int>(v);
      std::memcpy(address, &value, sizeof value);  // reflected enums are int-sized
      break;
    }
    case ValueKind::ObjectRef: {
      const NodeRef* r = std::get_if<NodeRef>(&v);
      refAt(address).resetTo(r && built ? built->object(*r) : nullptr);
      break;
    }
    case ValueKind::ComponentRef: {
      const ComponentRef* r = std::get_if<ComponentRef>(&v);
      refAt(address).resetTo(r && built ? built->component(*r) : nullptr);
      break;
    }
    case ValueKind::AssetRef: {
      Asset* const* a = std::get_if<Asset*>(&v);
      refAt(address).resetTo(a ? *a : nullptr);
      break;
    }
    case ValueKind::TemplateRef: {
      Template* const* t = std::get_if<Template*>(&v);
      refAt(address).resetTo(t ? *t : nullptr);
      break;
    }
    case ValueKind::ResponseList:
      writeResponses(*static_cast<ResponseList*>(address), std::get<ResponsesValue>(v), built);
      break;
  }
}

void writeField(EngineObject& target, const FieldValue& value, const Built* built) {
  const FieldInfo& f = *value.field;
  void* address = f.address(target);
  if (!f.isList) {
    writeScalar(f, address, value.values.front(), built);
    return;
  }
  // The list ends up exactly as long as the plan's, even when that is empty. It is sized first
  // because resizing can move the elements whose addresses listAt gives.
  f.listResize(address, value.values.size());
  for (size_t i = 0; i < value.values.size(); ++i) writeScalar(f, f.listAt(address, i), value.values[i], built);
}

}  // namespace

std::vector<SceneObject*> buildPlan(Engine& engine, const Plan& plan, SceneObject* parent) {
  // Declared first, so it is destroyed last: the batch spans creation, field writing and load
  // checks.
  Engine::WakeBatch batch(engine);
  Built built;
  built.objects.resize(plan.nodes.size());
  built.components.resize(plan.nodes.size());
  for (size_t i = 0; i < plan.nodes.size(); ++i) {
    const NodePlan& n = plan.nodes[i];
    // A parent must stand before its children in plan.nodes. Otherwise its slot in objects is
    // still null and the child would be created without its parent. append keeps this order by
    // adding nodes at the end.
    SceneObject* under = n.parent >= 0 ? built.objects[static_cast<size_t>(n.parent)] : parent;
    SceneObject* obj = engine.createObject(n.name, under);
    obj->setTag(n.tag);
    obj->setLayer(n.layer);
    Transform& t = obj->transform();
    t.setLocalPosition(n.position);
    t.setLocalEulerAngles(n.rotation);
    t.setLocalScale(n.scale);
    if (!n.active) obj->setActive(false);
    for (const ComponentPlan& cp : n.components) {
      Component* c = obj->addComponent(*cp.type);
      if (!cp.enabled) c->setEnabled(false);
      built.components[i].push_back(c);
    }
    built.objects[i] = obj;
  }
  // Fields last, so a reference may point anywhere in the tree, forward too.
  for (size_t i = 0; i < plan.nodes.size(); ++i) {
    const NodePlan& n = plan.nodes[i];
    for (size_t c = 0; c < n.components.size(); ++c)
      for (const FieldValue& f : n.components[c].fields) writeField(*built.components[i][c], f, &built);
  }
  // Checks wait until fields are written throughout the tree, since one may follow a reference to
  // another node. A complaint is only logged; the object stays.
  for (size_t i = 0; i < plan.nodes.size(); ++i)
    for (size_t c = 0; c < plan.nodes[i].components.size(); ++c)
      if (const auto& check = plan.nodes[i].components[c].type->loadCheck)
        if (const std::string why = check(*built.components[i][c]); !why.empty())
          engine.log().warning(objectPath(*built.objects[i]) + ": " + plan.nodes[i].components[c].type->name + ": " + why);
  std::vector<SceneObject*> roots;
  for (const int r : plan.roots) roots.push_back(built.objects[static_cast<size_t>(r)]);
  return roots;
}

// With no node table, object and component references are written as null; asset and template
// references are still set.
void writeFields(Engine&, EngineObject& target, const ComponentPlan& values) {
  for (const FieldValue& f : values.fields) writeField(target, f, nullptr);
}

}  // namespace platform::scenefile
