// Reading and checking content files: documents, objects, instances and field values. References and
// response lists are read in scene_references.cpp; the two passes are described in scene_parser_state.h.
//
// Index
//   1. the parser and its passes
//   2. documents: scenes, templates, assets
//   3. objects, components, instances and overrides
//   4. field values
#include "platform/scenefile/scene_parser.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>

#include "platform/scenefile/json_template.h"
#include "platform/scenefile/scene_parser_state.h"

namespace platform::scenefile {

// ---------------------------------------------------------------------------------------------------------
// 1. the parser and its passes
// ---------------------------------------------------------------------------------------------------------

namespace {

// Keys of a plain object. "template" is not listed because object() sends an entry that has it to
// instance(), which checks against kInstanceKeys instead.
const std::vector<std::string_view> kObjectKeys = {"name", "tag", "layer", "active", "transform", "components",
                                                   "children"};
const std::vector<std::string_view> kInstanceKeys = {"template", "name",       "tag",       "layer",   "active",
                                                     "transform", "overrides", "components", "children"};
const std::vector<std::string_view> kComponentKeys = {"type", "enabled", "fields"};
const std::vector<std::string_view> kTransformKeys = {"position", "rotation", "scale"};

}  // namespace

namespace parsing {

// substr clamps at the end of s, so a text shorter than the prefix compares unequal: "ab" against
// "abc" gives false.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The wording is fitted into messages such as "is a list of int", where convert() cuts off the
// article. A new text must therefore begin with "a " or "an ", followed by the noun.
std::string kindName(ValueKind k) {
  switch (k) {
    case ValueKind::Bool: return "a bool";
    case ValueKind::Int: return "an int";
    case ValueKind::Float: return "a float";
    case ValueKind::String: return "a string";
    case ValueKind::Vec2: return "a vec2 [x, y]";
    case ValueKind::Vec3: return "a vec3 [x, y, z]";
    case ValueKind::Vec4: return "a vec4 [x, y, z, w]";
    case ValueKind::Color: return "a colour [r, g, b] or [r, g, b, a]";
    case ValueKind::Enum: return "an enum";
    case ValueKind::ObjectRef: return "an object reference";
    case ValueKind::ComponentRef: return "a component reference";
    case ValueKind::AssetRef: return "a shared-asset reference";
    case ValueKind::TemplateRef: return "a template reference";
    case ValueKind::ResponseList: return "a response list";
  }
  // Reached when the value matches no case above. The switch has no default, so a compiler that
  // checks enum switches can point out a kind that was added without a text.
  return "a value";
}

std::string argKindName(ArgKind k) {
  switch (k) {
    case ArgKind::None: return "no";
    case ArgKind::Bool: return "a bool";
    case ArgKind::Int: return "an int";
    case ArgKind::Float: return "a float";
    case ArgKind::String: return "a string";
    case ArgKind::Object: return "an object";
  }
  return "an";
}

// Walks from the type up through its bases until base is null, so the type's own methods come
// first and inherited ones follow.
std::vector<std::string> methodNames(const TypeInfo& type) {
  std::vector<std::string> out;
  for (const TypeInfo* t = &type; t; t = t->base)
    for (const MethodInfo& m : t->methods) out.push_back(m.name);
  return out;
}

std::vector<std::string> fieldNames(const TypeInfo& type) {
  std::vector<std::string> out;
  for (const FieldInfo* f : type.allFields()) out.push_back(f->name);
  return out;
}


// Only the first line of the message is tied to a pointer in this file; later non-empty lines are
// added as they stand. For "a\nb\n" that means error(pointer, "a"), then addLine("b"), and the
// empty rest is dropped.
void Parser::nestedError(const std::string& pointer, const std::string& message) {
  // A nested file's faults come as lines of their own after the first.
  size_t start = 0;
  bool first = true;
  // The test is <= so that an empty message still goes round once and is reported at the pointer.
  // The last line sets start to size + 1, which ends the loop.
  while (start <= message.size()) {
    size_t end = message.find('\n', start);
    if (end == std::string::npos) end = message.size();
    const std::string line = message.substr(start, end - start);
    if (first) {
      error(pointer, line);
      first = false;
    } else if (!line.empty()) {
      errors_.addLine(line);
    }
    start = end + 1;
  }
}

// Second half of the work, run once the whole document has been read into the plan. Field values
// wait until here so that each conversion sees the complete set of nodes, including those written
// further down the file than the field itself.
void Parser::convertPending() {
  for (const Pending& p : pending_) {
    // Marked before the conversion is tried, so a field whose value turns out to be wrong is
    // reported for that value and not a second time as left empty.
    mentioned_.insert({p.node, p.component, p.field});
    FieldValue value;
    value.field = p.field;
    // The component is looked up by index at this point because references into the plan's vectors
    // would not have survived the nodes and components added since. A value that fails to convert
    // is not set at all.
    if (convert(*p.field, *p.value, p.pointer, p.node, value)) componentAt(p.node, p.component).set(std::move(value));
  }
  // Holds the components written out in this document, plus the asset itself. Components copied in
  // with a template's plan have no entry here, so their required fields are not checked again for
  // each instance.
  for (const RequiredCheck& r : required_) {
    const ComponentPlan& c = componentAt(r.node, r.component);
    for (const FieldInfo* f : c.type->allFields()) {
      // List fields are exempt even when marked required. For the others, being mentioned in
      // "fields" or in a "Type.field" override is enough.
      if (!f->required || f->isList || mentioned_.count({r.node, r.component, f})) continue;
      error(r.pointer, "required field " + inQuotes(f->name) + " of " + c.type->name + " is left empty; set it in \"fields\"");
    }
  }
}

// ---------------------------------------------------------------------------------------------------------
// 2. documents: scenes, templates, assets
// ---------------------------------------------------------------------------------------------------------

// Watches the parse for what the JSON reader lets through: two equal keys in one object (the reader keeps
// the last without a word; in hand-written content that is a slip) and nesting deep enough to be an
// attack rather than content (the reader's own serializer recurses on it).
class ParseWatch {
 public:
  static constexpr size_t kMaxNesting = 256;
  static constexpr size_t kMaxReported = 100;

  struct TooDeep {
    std::string pointer;
  };

  // Called by the JSON reader for each event. frames_ mirrors the containers that are open at that
  // moment, which lets pointer() name the current place without a finished document. Returning
  // true tells the reader to keep the value.
  bool operator()(int, Json::parse_event_t event, Json& parsed) {
    using E = Json::parse_event_t;
    switch (event) {
      case E::object_start:
      case E::array_start:
        // Tested before the push, so 256 open containers are accepted and opening one more throws.
        // At this point the frames lead exactly to the container being opened, so pointer() names
        // it. Throwing stops the reader before the deep value is built.
        if (frames_.size() >= kMaxNesting) throw TooDeep{pointer()};
        frames_.push_back({event == E::array_start, 0, {}, {}});
        break;
      case E::key: {
        // The reader reports a key only inside an object, so there is at least one frame and the
        // top one belongs to that object.
        Frame& top = frames_.back();
        top.key = parsed.get<std::string>();
        // The insert comes first in the condition, so the key is recorded even when the report
        // limit is reached. A key written three times gives two reports. For a second "name" in
        // the first scene object the pointer is "/objects/0/name".
        if (!top.seen.insert(top.key).second && duplicates_.size() < kMaxReported) duplicates_.push_back(pointer());
        break;
      }
      case E::object_end:
      case E::array_end:
        frames_.pop_back();
        // A closed container counts as one finished element of the array around it, so the frame
        // is popped first and the parent's index moves on. The index thus equals the number of
        // finished elements, which is the position of the next one.
        if (!frames_.empty() && frames_.back().isArray) ++frames_.back().index;
        break;
      case E::value:
        // Plain values produce no start or end event, so they advance the array index here.
        // Without this, [1, {...}] would place the object at 0 instead of 1.
        if (!frames_.empty() && frames_.back().isArray) ++frames_.back().index;
        break;
    }
    return true;
  }
  const std::vector<std::string>& duplicates() const { return duplicates_; }

 private:
  struct Frame {
    bool isArray;
    size_t index;
    std::string key;
    std::set<std::string> seen;
  };
  std::string pointer() const {
    std::string out;
    // Array frames contribute their index and object frames the key read last, from the outermost
    // frame inwards.
    for (const Frame& f : frames_) out = f.isArray ? pointerJoin(out, f.index) : pointerJoin(out, f.key);
    return out;
  }
  std::vector<Frame> frames_;
  std::vector<std::string> duplicates_;
};

// Returns false when there is no document to go on with. Duplicate keys are reported but still
// give true, so the rest of the file is checked in the same run.
bool Parser::readDocument(std::string_view text, Json& doc) {
  try {
    ParseWatch watch;
    // std::ref matters: the reader takes its callback by value, and a copied watch would collect
    // the duplicates where the next line can't see them.
    doc = Json::parse(text.begin(), text.end(), std::ref(watch));
    for (const std::string& p : watch.duplicates()) error(p, "duplicate key; only the last one would count");
    return true;
  } catch (const ParseWatch::TooDeep& e) {
    error(e.pointer, "malformed JSON: values nest deeper than " + std::to_string(ParseWatch::kMaxNesting) + " levels");
  } catch (const Json::parse_error& e) {
    // nlohmann says "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ...".
    std::string what = e.what();
    const size_t at = what.find(" at line ");
    std::string where = "byte " + std::to_string(e.byte);
    if (at != std::string::npos) {
      const size_t colon = what.find(": ", at);
      where = what.substr(at + 4, colon - at - 4);
      what = colon == std::string::npos ? std::string() : what.substr(colon + 2);
    } else if (const size_t colon = what.find(": "); colon != std::string::npos) {
      what = what.substr(colon + 2);
    }
    errors_.addLine(file_ + ": " + where + ": malformed JSON: " + what);
  } catch (const Json::exception& e) {
    // Takes the library's exceptions other than parse_error, such as the out-of-range error for a
    // number too large to hold. These carry no position, so the line names just the file, and the
    // "[json.exception...] " prefix is cut off.
    std::string what = e.what();
    if (const size_t bracket = what.find("] "); bracket != std::string::npos) what = what.substr(bracket + 2);
    errors_.addLine(file_ + ": malformed JSON: " + what);
  }
  return false;
}

// Unknown keys are reported without stopping; a wrong shape ends the reading, since there would be
// nothing to walk. The entries of "objects" become roots, hence parent -1, at depth 0.
void Parser::sceneDocument(const Json& doc) {
  if (!doc.is_object()) {
    error("", "a scene file is an object {\"objects\": [...]}, got " + describe(doc));
    return;
  }
  checkKeys(doc, {"objects"}, file_, "", errors_);
  if (!doc.contains("objects")) {
    error("", "a scene file needs \"objects\": [...]");
    return;
  }
  const Json& objects = doc["objects"];
  if (!objects.is_array()) {
    error("/objects", "expected an array of objects, got " + describe(objects));
    return;
  }
  for (size_t i = 0; i < objects.size(); ++i) object(objects[i], pointerJoin("/objects", i), -1, 0);
}

// The document is itself one object, so pointers start from the empty string. As it goes through
// object(), a template file may also be an instance of another template.
void Parser::templateDocument(const Json& doc) { object(doc, "", -1, 0); }

// Fills asset instead of the plan's nodes. The early returns leave asset.type unset, and they also
// come before anything is queued, so convertPending() does not touch an asset without a type.
void Parser::assetDocument(const Json& doc) {
  if (!doc.is_object()) {
    error("", "a shared-asset file is an object {\"type\": ..., \"fields\": {...}}, got " + describe(doc));
    return;
  }
  checkKeys(doc, {"type", "fields"}, file_, "", errors_);
  if (!doc.contains("type") || !doc["type"].is_string()) {
    error("/type", "a shared asset needs \"type\": the name of a registered asset type");
    return;
  }
  const std::string name = doc["type"].get<std::string>();
  const TypeInfo* type = registry_.find(name);
  if (!type || !type->isAsset) {
    // Only asset types are offered as suggestions, even when the name belongs to a component type.
    std::vector<std::string> names;
    for (const auto& t : registry_.types())
      if (t->isAsset) names.push_back(t->name);
    error("/type", (type ? inQuotes(name) + " is a component type, not a shared-asset type"
                         : "unknown shared-asset type " + inQuotes(name)) +
                       didYouMean(name, names));
    return;
  }
  if (!type->factory) {
    error("/type", inQuotes(name) + " is abstract and can't be made");
    return;
  }
  asset.type = type;
  // kAssetNode makes componentAt() return asset, so convertPending() treats the asset like any
  // component. The entry is queued even without "fields", so that empty required fields are still
  // found.
  required_.push_back({kAssetNode, 0, ""});
  if (doc.contains("fields")) fields(doc["fields"], "/fields", kAssetNode, 0, *type);
}

// ---------------------------------------------------------------------------------------------------------
// 3. objects, components, instances and overrides
// ---------------------------------------------------------------------------------------------------------

int Parser::addNode(int parent) {
  const int index = static_cast<int>(plan.nodes.size());
  plan.nodes.emplace_back();
  plan.nodes.back().parent = parent;
  if (parent >= 0) {
    plan.nodes[static_cast<size_t>(parent)].children.push_back(index);
  } else {
    plan.roots.push_back(index);
  }
  return index;
}

// Asks for the whole amount in advance, so a template is either appended in full or not at all.
// The refusal is reported once per parse; later calls that don't fit return false silently, which
// keeps a huge file from filling the error list.
bool Parser::roomFor(size_t more, const std::string& ptr) {
  if (plan.nodes.size() + more <= kMaxObjects) return true;
  if (!tooManyObjects_)
    error(ptr, "the file would make more than " + std::to_string(kMaxObjects) +
                   " objects (templates instancing templates many times over?); it is refused");
  tooManyObjects_ = true;
  return false;
}

// Must run after both the scale and the components of the node are in place, as either can cause
// the fault. A scale of (1, 0, 1) is refused if a component's type, or one of its bases, needs a
// positive scale. The first such component is reported and the rest are skipped.
void Parser::checkScale(int index, const std::string& ptr) {
  const NodePlan& node = plan.nodes[static_cast<size_t>(index)];
  if (node.scale.x > 0 && node.scale.y > 0 && node.scale.z > 0) return;
  for (const ComponentPlan& c : node.components) {
    const TypeInfo* needs = c.type;
    while (needs && !needs->needsPositiveScale) needs = needs->base;
    if (!needs) continue;
    std::ostringstream scale;
    scale << "(" << node.scale.x << ", " << node.scale.y << ", " << node.scale.z << ")";
    error(pointerJoin(ptr, "transform"), inQuotes(node.name) + " has a " + c.type->name + " and a scale of " + scale.str() +
                                             ": it can't be played with a zero or negative scale");
    return;
  }
}

// The result points into a vector and is valid until components or nodes are added. For kAssetNode
// the component index is ignored.
ComponentPlan& Parser::componentAt(int node, int comp) {
  if (node == kAssetNode) return asset;
  return plan.nodes[static_cast<size_t>(node)].components[static_cast<size_t>(comp)];
}

// Returns the index of the new node, or -1 if none was added. The node is added before its
// contents are read, so a fault inside it doesn't stop the other parts from being checked.
int Parser::object(const Json& j, const std::string& ptr, int parent, int depth) {
  if (!j.is_object()) {
    error(ptr, "an object is written {\"name\": ..., \"components\": [...]}, got " + describe(j));
    return -1;
  }
  // Top-level objects have depth 0, so depths up to and including kMaxDepth are accepted. The
  // check also bounds the recursion through children().
  if (depth > kMaxDepth) {
    error(ptr, "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
    return -1;
  }
  if (j.contains("template")) return instance(j, ptr, parent, depth);
  if (!roomFor(1, ptr)) return -1;
  checkKeys(j, kObjectKeys, file_, ptr, errors_);
  const int node = addNode(parent);
  if (!j.contains("name")) error(ptr, "an object needs a \"name\"");
  properties(j, ptr, node);
  components(j, ptr, node);
  checkScale(node, ptr);
  // Comes last because it adds nodes to the plan. The steps above work on this node alone; from
  // here on it is reachable by index.
  children(j, ptr, node, depth);
  return node;
}

// Copies the template's plan under the parent and then lays the entry's own values over it. If
// there is nothing to copy, a node marked broken takes its place, so that the entry's remaining
// keys and children are still checked.
int Parser::instance(const Json& j, const std::string& ptr, int parent, int depth) {
  checkKeys(j, kInstanceKeys, file_, ptr, errors_);
  const Json& path = j["template"];
  const std::string tptr = pointerJoin(ptr, "template");
  const JsonTemplate* tpl = nullptr;
  if (!path.is_string() || path.get<std::string>().empty()) {
    error(tptr, "expected the resource path of a template, got " + describe(path));
  } else if (Template* t = findTemplate(path.get<std::string>(), tptr)) {
    tpl = dynamic_cast<const JsonTemplate*>(t);
    if (!tpl) error(tptr, "template " + inQuotes(path.get<std::string>()) + " was made in code and can't be instanced from a file");
  }
  // The room is asked for before append(), with the template's full node count, because one short
  // entry can bring in a great many nodes.
  if (tpl && !roomFor(tpl->plan().nodes.size(), tptr)) return -1;
  int root = -1;
  if (tpl && !tpl->plan().roots.empty()) {
    root = plan.append(tpl->plan(), parent);
  } else {
    root = addNode(parent);
    NodePlan& stand = plan.nodes[static_cast<size_t>(root)];
    // Names the node after the path, which tells later messages which instance is meant.
    // properties() replaces it if the entry has a valid "name".
    stand.name = path.is_string() ? path.get<std::string>() : std::string();
    stand.broken = true;
  }
  properties(j, ptr, root);
  // Runs after the instance's own properties, so a "." override of the same value wins. It runs
  // before the instance's own components and children are added, so override paths and
  // "Type.field" keys can't reach those.
  if (j.contains("overrides") && tpl) overrides(j["overrides"], pointerJoin(ptr, "overrides"), root, depth);
  components(j, ptr, root);
  checkScale(root, ptr);
  children(j, ptr, root, depth);
  return root;
}

// Writes only the values that are present and valid; anything else keeps what the node had. That
// is why the same method serves new objects, instances and overrides: a key left out of an
// override leaves the template's value alone.
void Parser::properties(const Json& j, const std::string& ptr, int index) {
  NodePlan& node = plan.nodes[static_cast<size_t>(index)];
  if (j.contains("name")) {
    const Json& v = j["name"];
    const std::string p = pointerJoin(ptr, "name");
    if (!v.is_string()) {
      error(p, "expected a string, got " + describe(v));
    } else {
      const std::string name = v.get<std::string>();
      // These names would break override paths: pathInside() skips an empty or "." segment,
      // refuses a path with ".." in it and splits at '/'.
      if (name.empty() || name == "." || name == "..") {
        error(p, "an object's name can't be empty, \".\" or \"..\"");
      } else if (name.find('/') != std::string::npos) {
        error(p, "an object's name can't hold '/': paths use it to separate names");
      } else {
        node.name = name;
      }
    }
  }
  if (j.contains("tag")) {
    const Json& v = j["tag"];
    if (v.is_string()) {
      node.tag = v.get<std::string>();
    } else {
      error(pointerJoin(ptr, "tag"), "expected a string, got " + describe(v));
    }
  }
  if (j.contains("layer")) {
    int layer = 0;
    const std::string err = readInt(j["layer"], layer);
    // The bounds are inclusive: 0 and 31 are accepted, while -1 and 32 are refused. A value that
    // isn't an integer gets the same message through err.
    if (!err.empty() || layer < 0 || layer > 31) {
      error(pointerJoin(ptr, "layer"), "a layer is an integer from 0 to 31, got " + describe(j["layer"]));
    } else {
      node.layer = layer;
    }
  }
  if (j.contains("active")) {
    bool active = true;
    if (const std::string err = readBool(j["active"], active); !err.empty()) {
      error(pointerJoin(ptr, "active"), err);
    } else {
      node.active = active;
    }
  }
  if (j.contains("transform")) transform(j["transform"], pointerJoin(ptr, "transform"), node);
}

// Parts are independent: a bad "rotation" is reported and keeps its old value, while "position"
// and "scale" are still applied.
void Parser::transform(const Json& j, const std::string& ptr, NodePlan& node) {
  if (!j.is_object()) {
    error(ptr, "expected {\"position\": [x, y, z], \"rotation\": [x, y, z], \"scale\": [x, y, z]}, got " + describe(j));
    return;
  }
  checkKeys(j, kTransformKeys, file_, ptr, errors_);
  const std::pair<const char*, Vec3*> parts[] = {
      {"position", &node.position}, {"rotation", &node.rotation}, {"scale", &node.scale}};
  for (const auto& [key, target] : parts) {
    if (!j.contains(key)) continue;
    Vec3 v{};
    // Reads into a local through a pointer to its first float, so that a vector which fails
    // halfway doesn't leave the node with a partly changed value.
    if (const std::string err = readVector(j[key], 3, &v.x); !err.empty()) {
      error(pointerJoin(ptr, key), err);
    } else {
      *target = v;
    }
  }
}

void Parser::components(const Json& j, const std::string& ptr, int node) {
  if (!j.contains("components")) return;
  const Json& list = j["components"];
  const std::string p = pointerJoin(ptr, "components");
  if (!list.is_array()) {
    error(p, "expected an array of components, got " + describe(list));
    return;
  }
  // Appended after the components the node already has, so indices handed out earlier, including
  // those in pending_ and required_, stay correct.
  for (size_t i = 0; i < list.size(); ++i) component(list[i], pointerJoin(p, i), node);
}

void Parser::children(const Json& j, const std::string& ptr, int node, int depth) {
  if (!j.contains("children")) return;
  const Json& list = j["children"];
  const std::string p = pointerJoin(ptr, "children");
  if (!list.is_array()) {
    error(p, "expected an array of objects, got " + describe(list));
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) object(list[i], pointerJoin(p, i), node, depth + 1);
}

// Returns a type that can be made as a component, or null after reporting which of three reasons
// applies: not registered, a shared-asset type, or abstract, meaning without a factory.
const TypeInfo* Parser::componentType(const std::string& name, const std::string& ptr) {
  const TypeInfo* type = registry_.find(name);
  if (type && !type->isAsset && type->factory) return type;
  if (!type) {
    std::vector<std::string> names;
    for (const auto& t : registry_.types())
      if (!t->isAsset) names.push_back(t->name);
    error(ptr, "unknown component type " + inQuotes(name) + didYouMean(name, names));
  } else if (type->isAsset) {
    error(ptr, inQuotes(name) + " is a shared-asset type; put it in content/assets and reference it as \"asset:NAME\"");
  } else {
    error(ptr, inQuotes(name) + " is abstract and can't be added; use one of its concrete types");
  }
  return nullptr;
}

// A fault in the type drops the component together with its fields, as there is nothing to check
// them against. A bad "enabled" is reported, and the component is still added.
void Parser::component(const Json& j, const std::string& ptr, int node) {
  if (!j.is_object()) {
    error(ptr, "a component is written {\"type\": ..., \"fields\": {...}}, got " + describe(j));
    return;
  }
  checkKeys(j, kComponentKeys, file_, ptr, errors_);
  if (!j.contains("type") || !j["type"].is_string()) {
    error(pointerJoin(ptr, "type"), "a component needs \"type\": the name of a registered component type");
    return;
  }
  const TypeInfo* type = componentType(j["type"].get<std::string>(), pointerJoin(ptr, "type"));
  if (!type) return;
  ComponentPlan comp;
  comp.type = type;
  if (j.contains("enabled")) {
    if (const std::string err = readBool(j["enabled"], comp.enabled); !err.empty())
      error(pointerJoin(ptr, "enabled"), err);
  }
  auto& list = plan.nodes[static_cast<size_t>(node)].components;
  // The index is taken before the push and so names the new component. It is stored in place of a
  // reference because the list may grow again before the field values are converted.
  const int index = static_cast<int>(list.size());
  list.push_back(std::move(comp));
  required_.push_back({node, index, ptr});
  if (j.contains("fields")) fields(j["fields"], pointerJoin(ptr, "fields"), node, index, *type);
}

// Matches keys to fields and queues them; the values themselves are not looked at until
// convertPending(). An unknown field is reported and the others go on.
void Parser::fields(const Json& j, const std::string& ptr, int node, int comp, const TypeInfo& type) {
  if (!j.is_object()) {
    error(ptr, "expected an object of field values, got " + describe(j));
    return;
  }
  for (const auto& item : j.items()) {
    const std::string p = pointerJoin(ptr, item.key());
    const FieldInfo* f = type.findField(item.key());
    if (!f) {
      error(p, type.name + " has no field " + inQuotes(item.key()) + didYouMean(item.key(), fieldNames(type)));
      continue;
    }
    // Stores a pointer to the value inside the JSON document, not a copy. The document must
    // therefore stay alive and unchanged until convertPending() has run, which parseWith() sees
    // to.
    pending_.push_back({node, comp, f, &item.value(), p});
  }
}

// Each path is looked up in the plan as it stands at that moment. An override that renames an
// object or adds a child therefore changes what the paths handled after it can find.
void Parser::overrides(const Json& j, const std::string& ptr, int root, int depth) {
  if (!j.is_object()) {
    error(ptr, "expected {\"child/path\": {...}, ...}, got " + describe(j));
    return;
  }
  for (const auto& item : j.items()) {
    const std::string p = pointerJoin(ptr, item.key());
    const int node = pathInside(root, item.key(), p);
    if (node >= 0) overrideOne(item.value(), p, node, depth);
  }
}

// Returns a node index, or -1 after reporting. For "Arm/Bucket" the first round finds "Arm" among
// the root's children and the second finds "Bucket" among Arm's.
int Parser::pathInside(int root, const std::string& path, const std::string& ptr) {
  if (startsWith(path, "/") || path.find("..") != std::string::npos) {
    error(ptr, "an override path goes down from the instance's root (\"Arm/Bucket\", or \".\" for the root itself)");
    return -1;
  }
  int cur = root;
  size_t start = 0;
  while (start < path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string seg = path.substr(start, end - start);
    start = end + 1;
    // Empty and "." segments stay where they are, so "" and "." both give the root and
    // "Arm//Bucket" equals "Arm/Bucket".
    if (seg.empty() || seg == ".") continue;
    const NodePlan& n = plan.nodes[static_cast<size_t>(cur)];
    const int next = childNamed(n.children, seg);
    if (next < 0) {
      error(ptr, "the instance has no object at " + inQuotes(path) + ": " + inQuotes(n.name) + " has no child " +
                     inQuotes(seg) + didYouMean(seg, namesOf(n.children)));
      return -1;
    }
    cur = next;
  }
  return cur;
}

// If siblings share a name, the first in child order is taken; the others can't be reached by a
// path.
int Parser::childNamed(const std::vector<int>& among, const std::string& name) const {
  for (const int c : among)
    if (plan.nodes[static_cast<size_t>(c)].name == name) return c;
  return -1;
}

std::vector<std::string> Parser::namesOf(const std::vector<int>& among) const {
  // Suggestions among thousands of siblings help nobody, and would make a huge file slow to check.
  std::vector<std::string> out;
  if (among.size() > 2000) return out;
  for (const int c : among) out.push_back(plan.nodes[static_cast<size_t>(c)].name);
  return out;
}

// Finds the one component a "Type.field" key means. A base type's name matches components of
// derived types too, so the answer must be unique: two matches are an error, not a choice of the
// first.
int Parser::componentOn(int node, const std::string& typeName, const std::string& ptr) {
  const NodePlan& n = plan.nodes[static_cast<size_t>(node)];
  const TypeInfo* type = registry_.find(typeName);
  std::vector<std::string> present;
  for (const ComponentPlan& c : n.components) present.push_back(c.type->name);
  if (!type) {
    // Suggestions come from the components on this object, as only those could be meant, not from
    // the whole registry.
    error(ptr, "unknown component type " + inQuotes(typeName) + didYouMean(typeName, present));
    return -1;
  }
  int found = -1;
  int count = 0;
  for (size_t i = 0; i < n.components.size(); ++i) {
    if (!n.components[i].type->isA(*type)) continue;
    if (found < 0) found = static_cast<int>(i);
    ++count;
  }
  if (count == 0) {
    std::string has;
    for (const std::string& s : present) has += (has.empty() ? "" : ", ") + s;
    error(ptr, inQuotes(n.name) + " has no " + typeName + " component" + (has.empty() ? "" : " (it has " + has + ")"));
    return -1;
  }
  if (count > 1) {
    error(ptr, inQuotes(n.name) + " has " + std::to_string(count) + " " + typeName + " components; which one is meant is ambiguous");
    return -1;
  }
  return found;
}

void Parser::overrideOne(const Json& j, const std::string& ptr, int node, int depth) {
  // Has to hold each key that properties(), components() and children() read below. One left out
  // would be applied there and then also be taken for a "Type.field" key in the loop.
  static const std::vector<std::string> kKeys = {"name", "tag", "layer", "active", "transform", "components", "children"};
  if (!j.is_object()) {
    error(ptr, "an override is an object of \"active\", \"name\", \"tag\", \"layer\", \"transform\", "
               "\"components\", \"children\" or \"Type.field\" values, got " + describe(j));
    return;
  }
  properties(j, ptr, node);
  // What an override adds comes after what the template has there; a "Type.field" of the same override
  // may set a field of an added component.
  components(j, ptr, node);
  // An override can cause the fault from either side, by changing the scale under a template's
  // component or by adding a component to an object with a flat scale.
  checkScale(node, ptr);
  children(j, ptr, node, depth);
  for (const auto& item : j.items()) {
    const std::string& key = item.key();
    if (std::find(kKeys.begin(), kKeys.end(), key) != kKeys.end()) continue;
    const std::string p = pointerJoin(ptr, key);
    const size_t dot = key.find('.');
    // The key is split at its first dot and both halves must be non-empty. "Motor.speed" gives
    // type "Motor" and field "speed"; ".speed" and "Motor." are refused.
    if (dot == std::string::npos || dot == 0 || dot + 1 == key.size()) {
      error(p, "unknown override " + inQuotes(key) + didYouMean(key, kKeys) +
                   ": use name, tag, layer, active, transform, components, children or \"Type.field\"");
      continue;
    }
    // Counts the components just added as well. Adding a second component of a type in the same
    // override therefore makes that type's "Type.field" keys ambiguous.
    const int comp = componentOn(node, key.substr(0, dot), p);
    if (comp < 0) continue;
    ComponentPlan& c = componentAt(node, comp);
    const std::string fieldName = key.substr(dot + 1);
    const FieldInfo* f = c.type->findField(fieldName);
    // "enabled" belongs to the component itself and is set at once instead of being queued. A
    // registered field with that name is found first and takes precedence.
    if (!f && fieldName == "enabled") {
      if (const std::string err = readBool(item.value(), c.enabled); !err.empty()) error(p, err);
      continue;
    }
    if (!f) {
      std::vector<std::string> names = fieldNames(*c.type);
      names.push_back("enabled");
      error(p, c.type->name + " has no field " + inQuotes(fieldName) + didYouMean(fieldName, names));
      continue;
    }
    // Queued like an ordinary field. The name looked up was that of componentOn()'s match, so with
    // a base type's name in the key, fields of the derived type can be set too.
    pending_.push_back({node, comp, f, &item.value(), p});
  }
}

// ---------------------------------------------------------------------------------------------------------
// 4. field values
// ---------------------------------------------------------------------------------------------------------

bool Parser::convert(const FieldInfo& f, const Json& j, const std::string& ptr, int from, FieldValue& out) {
  // A field that isn't a list gives exactly one value on success, so the same values vector serves
  // both forms.
  if (!f.isList) {
    Scalar s;
    if (!scalar(f, j, ptr, from, s)) return false;
    out.values.push_back(std::move(s));
    return true;
  }
  if (!j.is_array()) {
    // Drops the article from the kind's text: "an int" becomes "int", so the message reads "is a
    // list of int".
    const std::string element = kindName(f.kind);
    error(ptr, "wrong type: " + inQuotes(f.name) + " is a list of " + element.substr(element.find(' ') + 1) +
                   "; expected an array, got " + describe(j));
    return false;
  }
  // A bad element doesn't end the loop, so one run reports the faults of the whole list. The
  // result is still false, and convertPending() then discards the good elements too.
  bool good = true;
  for (size_t i = 0; i < j.size(); ++i) {
    Scalar s;
    if (scalar(f, j[i], pointerJoin(ptr, i), from, s)) {
      out.values.push_back(std::move(s));
    } else {
      good = false;
    }
  }
  return good;
}

// Reads one value, or one element of a list. The plain kinds go into a typed local first and are
// assigned after the check, so out is untouched when they fail.
bool Parser::scalar(const FieldInfo& f, const Json& j, const std::string& ptr, int from, Scalar& out) {
  // The read functions return an error text, and an empty one means success. This adds the field's
  // name and expected kind in front, so the cases below need not repeat them.
  auto check = [&](const std::string& err) {
    if (err.empty()) return true;
    error(ptr, "wrong type: " + inQuotes(f.name) + " is " + kindName(f.kind) + "; " + err);
    return false;
  };
  switch (f.kind) {
    case ValueKind::Bool: {
      bool v = false;
      if (!check(readBool(j, v))) return false;
      out = v;
      return true;
    }
    case ValueKind::Int: {
      int v = 0;
      if (!check(readInt(j, v))) return false;
      out = v;
      return true;
    }
    case ValueKind::Float: {
      float v = 0;
      if (!check(readFloat(j, v))) return false;
      out = v;
      return true;
    }
    case ValueKind::String:
      if (!check(j.is_string() ? std::string() : "expected a string, got " + describe(j))) return false;
      out = j.get<std::string>();
      return true;
    case ValueKind::Vec2: {
      Vec2 v{};
      if (!check(readVector(j, 2, &v.x))) return false;
      out = v;
      return true;
    }
    case ValueKind::Vec3: {
      Vec3 v{};
      if (!check(readVector(j, 3, &v.x))) return false;
      out = v;
      return true;
    }
    case ValueKind::Vec4: {
      Vec4 v{};
      if (!check(readVector(j, 4, &v.x))) return false;
      out = v;
      return true;
    }
    case ValueKind::Color: {
      Color v;
      if (!check(readColor(j, v))) return false;
      out = v;
      return true;
    }
    case ValueKind::Enum: return enumValue(f, j, ptr, out);
    case ValueKind::ObjectRef:
    case ValueKind::ComponentRef:
    case ValueKind::AssetRef:
    case ValueKind::TemplateRef: return reference(f, j, ptr, from, out);
    case ValueKind::ResponseList: return responses(f, j, ptr, from, out);
  }
  return false;
}

// Accepts a member's name or its int and stores the int in both cases. If the enum isn't
// registered, names are refused because they can't be looked up, while an int is taken without a
// check of its value.
bool Parser::enumValue(const FieldInfo& f, const Json& j, const std::string& ptr, Scalar& out) {
  const EnumInfo* info = registry_.findEnum(f.valueType);
  const std::string enumName = info ? info->name : "its enum";
  std::string members;
  std::vector<std::string> names;
  if (info) {
    for (const auto& [name, value] : info->members) {
      // Builds the list shown in messages, for example "Low = 0, High = 1".
      members += (members.empty() ? "" : ", ") + name + " = " + std::to_string(value);
      names.push_back(name);
    }
  }
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (!info) {
      error(ptr, "wrong type: " + inQuotes(f.name) + " takes an int (no member names are registered for its enum)");
      return false;
    }
    const auto* m = info->byName(s);
    if (!m) {
      error(ptr, inQuotes(s) + " is not a member of " + enumName + didYouMean(s, names) + "; members: " + members);
      return false;
    }
    out = m->second;
    return true;
  }
  int v = 0;
  if (const std::string err = readInt(j, v); !err.empty()) {
    error(ptr, "wrong type: " + inQuotes(f.name) + " is " + (info ? enumName + ": a member name or its int" : "an enum int") +
                   "; " + err);
    return false;
  }
  // An int has to match a registered member, so combinations or gaps between members are refused.
  if (info && !info->byValue(v)) {
    error(ptr, std::to_string(v) + " is not a value of " + enumName + "; members: " + members);
    return false;
  }
  out = v;
  return true;
}

}  // namespace parsing

namespace {

using parsing::Mode;
using parsing::Parser;

// Shared frame of the three entry points: get the document from the cache or read it, let read
// fill the parser, then convert the queued values. documents may be null, which means no cache.
// Returns false if faults were found.
template <class Read>
bool parseWith(Engine& engine, std::string_view text, const std::string& file, std::vector<std::string>& errors,
               Mode mode, Read read, Plan* planOut, ComponentPlan* assetOut, ParsedDocuments* documents) {
  Parser parser(engine, file, errors, mode);
  try {
    std::shared_ptr<const Json> kept = documents ? documents->find(file, text) : nullptr;
    // doc and kept both live to the end of the try block. The parser's queued values point into
    // whichever one is used, so neither may be released before convertPending().
    Json doc;
    if (!kept) {
      if (!parser.readDocument(text, doc)) return false;
      // A document with duplicate keys is read again next time, so its faults are reported again.
      if (documents && parser.ok()) kept = documents->keep(file, text, std::move(doc));
    }
    // After keep() the local doc has been moved from, so kept must be preferred whenever it is
    // set.
    read(parser, kept ? *kept : doc);
    parser.convertPending();
  } catch (const std::exception& e) {
    // Every access above is checked first; this only keeps a missed case from taking the program down.
    errors.push_back(file + ": the loader failed: " + e.what());
    return false;
  }
  // Handed over even when faults were found, so a caller has to look at the result before using
  // the plan. After an unreadable document or an exception the outputs are left as they were.
  if (planOut) *planOut = std::move(parser.plan);
  if (assetOut) *assetOut = std::move(parser.asset);
  return parser.ok();
}

}  // namespace

// A hit needs the same file name and the same text, so an edited file is not served from its old
// document. The returned pointer shares ownership and stays usable after the lock is released.
std::shared_ptr<const Json> ParsedDocuments::find(const std::string& file, std::string_view text) const {
  std::lock_guard lock(mutex_);
  const auto it = documents_.find(file);
  if (it == documents_.end() || it->second.text != text) return nullptr;
  return it->second.doc;
}

std::shared_ptr<const Json> ParsedDocuments::keep(const std::string& file, std::string_view text, Json doc) {
  // Built before the lock is taken, so other threads wait only for the map. The document is const
  // from here on because several parses may read it at once.
  auto kept = std::make_shared<const Json>(std::move(doc));
  std::lock_guard lock(mutex_);
  // try_emplace leaves an entry that is already there as it is; the caller gets its own document
  // back either way. The text is copied because the view may not outlive the caller's buffer.
  documents_.try_emplace(file, Entry{std::string(text), kept});
  return kept;
}

bool parseScene(Engine& engine, std::string_view text, const std::string& file, Plan& out,
                std::vector<std::string>& errors, ParsedDocuments* documents) {
  return parseWith(engine, text, file, errors, Mode::Scene, [](Parser& p, const Json& doc) { p.sceneDocument(doc); },
                   &out, nullptr, documents);
}

bool parseTemplate(Engine& engine, std::string_view text, const std::string& file, Plan& out,
                   std::vector<std::string>& errors, ParsedDocuments* documents) {
  return parseWith(engine, text, file, errors, Mode::Template,
                   [](Parser& p, const Json& doc) { p.templateDocument(doc); }, &out, nullptr, documents);
}

// The one entry point that fills a ComponentPlan: a shared asset has no nodes, so the plan output
// is null.
bool parseAsset(Engine& engine, std::string_view text, const std::string& file, ComponentPlan& out,
                std::vector<std::string>& errors, ParsedDocuments* documents) {
  return parseWith(engine, text, file, errors, Mode::Asset, [](Parser& p, const Json& doc) { p.assetDocument(doc); },
                   nullptr, &out, documents);
}

}  // namespace platform::scenefile
