// Reading references (object paths, components, shared assets, templates) and response lists.
#include "platform/scenefile/scene_parser_state.h"

namespace platform::scenefile::parsing {

namespace {

// Checks the JSON of reference fields and response lists and turns it into plan values: node and
// component indices, asset or template pointers, or null. reference() reads one field; responses()
// reads a list, passing each entry to response() and from there to argument(). Object paths from
// all of these go through resolvePath(), which walks plan.nodes, so the nodes, their children and
// their component lists must be in the plan before this code runs. Failures come back as false or
// a null pointer, normally after an error is reported at the JSON pointer of the value. In
// Mode::Asset a path to a scene object is refused, while null is still accepted for fields and
// object arguments.
const std::vector<std::string_view> kResponseKeys = {"target", "component", "method", "arg"};

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// references: paths, components, assets, templates
// ---------------------------------------------------------------------------------------------------------

bool Parser::reference(const FieldInfo& f, const Json& j, const std::string& ptr, int from, Scalar& out) {
  // Null is settled before the kind is looked at, so it means the same for object, component,
  // asset and template fields, and an optional null passes even when the field's type isn't
  // registered.
  if (j.is_null()) {
    if (f.required) {
      error(ptr, "required reference " + inQuotes(f.name) + " can't be null");
      return false;
    }
    out = NullRef{};
    return true;
  }
  // Component fields share the object wording, because in JSON they too are written as an object's
  // path; the component is then picked by type.
  const char* expected = f.kind == ValueKind::AssetRef      ? "\"asset:NAME\" or null"
                         : f.kind == ValueKind::TemplateRef ? "\"template:PATH\" or null"
                                                            : "the path of an object (\"../Other\", \"/Root/Child\") or null";
  if (!j.is_string()) {
    error(ptr, "wrong type: " + inQuotes(f.name) + " is " + kindName(f.kind) + "; expected " + expected + ", got " + describe(j));
    return false;
  }
  const std::string s = j.get<std::string>();
  // The prefixes are reserved: an object path that starts with one is refused below rather than
  // looked up. A child really named "asset:x" can still be reached as "./asset:x", which doesn't
  // start with the prefix and whose "." segment is skipped.
  const bool isAsset = startsWith(s, "asset:");
  const bool isTemplate = startsWith(s, "template:");
  const TypeInfo* wanted = nullptr;
  // Only these two kinds carry a type to match. Past this block wanted is non-null for them, which
  // the switch relies on when it dereferences it; for the other kinds it stays null.
  if (f.kind == ValueKind::ComponentRef || f.kind == ValueKind::AssetRef) {
    wanted = registry_.find(f.valueType);
    if (!wanted) {
      error(ptr, inQuotes(f.name) + " refers to a type that isn't registered; register it before loading");
      return false;
    }
  }
  switch (f.kind) {
    case ValueKind::ObjectRef:
    case ValueKind::ComponentRef: {
      if (isAsset || isTemplate) {
        error(ptr, "wrong type: " + inQuotes(f.name) + " is " + kindName(f.kind) + "; expected " + expected + ", got " + describe(j));
        return false;
      }
      if (mode_ == Mode::Asset) {
        error(ptr, "a shared asset outlives scenes and can't reference scene objects");
        return false;
      }
      int node = -1;
      if (!resolvePath(s, from, ptr, node)) return false;
      if (f.kind == ValueKind::ObjectRef) {
        out = NodeRef{node};
        return true;
      }
      // Every component is counted instead of stopping at the first match, so that an ambiguous
      // reference is noticed. If the second and fourth of four components match, found stays 1 and
      // count becomes 2, and the reference is refused; found is used only when count is exactly 1.
      const NodePlan& n = plan.nodes[static_cast<size_t>(node)];
      int found = -1;
      int count = 0;
      for (size_t i = 0; i < n.components.size(); ++i) {
        if (!n.components[i].type->isA(*wanted)) continue;
        if (found < 0) found = static_cast<int>(i);
        ++count;
      }
      if (count != 1) {
        // A node marked broken adds no message here, since its component list can't be relied on
        // to explain the mismatch, but the reference still fails.
        if (!n.broken) {
          error(ptr, count == 0 ? "reference to the wrong type: " + inQuotes(s) + " (" + n.name + ") has no " + wanted->name + " component"
                                : inQuotes(s) + " has " + std::to_string(count) + " " + wanted->name +
                                      " components; the reference is ambiguous");
        }
        return false;
      }
      out = ComponentRef{node, found};
      return true;
    }
    case ValueKind::AssetRef: {
      if (!isAsset) {
        error(ptr, "wrong type: " + inQuotes(f.name) + " is " + kindName(f.kind) + "; expected " + expected + ", got " + describe(j));
        return false;
      }
      // "asset:" is six characters, so "asset:Coins" looks up "Coins". A bare "asset:" gives an
      // empty name, which findAsset() reports itself.
      Asset* a = findAsset(s.substr(6), ptr);
      if (!a) return false;
      // The name alone isn't enough: the asset found must also pass isA for the field's registered
      // type, or a field could receive an asset of an unrelated type.
      if (!a->type().isA(*wanted)) {
        error(ptr, "reference to the wrong type: asset " + inQuotes(s.substr(6)) + " is a " + a->type().name + ", but " +
                       inQuotes(f.name) + " needs a " + wanted->name);
        return false;
      }
      out = a;
      return true;
    }
    case ValueKind::TemplateRef: {
      if (!isTemplate) {
        error(ptr, "wrong type: " + inQuotes(f.name) + " is " + kindName(f.kind) + "; expected " + expected + ", got " + describe(j));
        return false;
      }
      // "template:" is nine characters. Unlike assets, templates have no type to compare, so
      // finding one is enough.
      Template* t = findTemplate(s.substr(9), ptr);
      if (!t) return false;
      out = t;
      return true;
    }
    // A string given for any other kind fails without a message, so callers should send only
    // reference kinds here.
    default: return false;
  }
}

// Walks the path one segment at a time, with cur as the index of the node reached so far. From
// node 5 with parent 2, "../Door" moves cur to 2 and then looks for Door among the children of 2.
// A relative path needs from to be a valid index into plan.nodes; an absolute one never reads it.
// out is written only on success.
bool Parser::resolvePath(const std::string& path, int from, const std::string& ptr, int& out) {
  const std::string what = "unresolved reference " + inQuotes(path) + ": ";
  if (path.empty()) {
    error(ptr, what + "an empty path names no object; use null for none");
    return false;
  }
  size_t start = 0;
  int cur = from;
  // A leading slash picks the starting node from plan.roots instead of from. For "/Root/Child" end
  // is 5, head is "Root" and start becomes 6, the first letter of "Child". For "/Root" alone start
  // also becomes 6, past the end, so the loop is skipped and the root itself is the result.
  if (path[0] == '/') {
    size_t end = path.find('/', 1);
    if (end == std::string::npos) end = path.size();
    const std::string head = path.substr(1, end - 1);
    cur = childNamed(plan.roots, head);
    if (cur < 0) {
      error(ptr, what + "the file has no top-level object " + inQuotes(head) + didYouMean(head, namesOf(plan.roots)));
      return false;
    }
    start = end + 1;
  }
  while (start < path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string seg = path.substr(start, end - start);
    start = end + 1;
    // Empty segments and "." stay on the current node, so "A//B/" means the same as "A/B", and "."
    // alone names the object the path starts from.
    if (seg.empty() || seg == ".") continue;
    const NodePlan& n = plan.nodes[static_cast<size_t>(cur)];
    if (seg == "..") {
      // A negative parent marks a top-level object. One top-level object therefore can't reach
      // another with "../Other"; it has to use "/Other".
      if (n.parent < 0) {
        error(ptr, what + "'..' climbs above the top of the file");
        return false;
      }
      cur = n.parent;
      continue;
    }
    const int next = childNamed(n.children, seg);
    if (next < 0) {
      // As with components, a missing child of a broken node fails the path without adding an
      // error of its own.
      if (!n.broken)
        error(ptr, what + inQuotes(n.name) + " has no child " + inQuotes(seg) + didYouMean(seg, namesOf(n.children)));
      return false;
    }
    cur = next;
  }
  out = cur;
  return true;
}

// Returns null only after reporting an error at ptr, so callers just pass the failure on.
Asset* Parser::findAsset(const std::string& name, const std::string& ptr) {
  if (name.empty()) {
    error(ptr, "\"asset:\" needs the name of a shared asset after it");
    return nullptr;
  }
  std::string err;
  Asset* a = engine_.assets().find(name, &err);
  // The lookup's own explanation in err is preferred; the generic text is used only when the
  // lookup left none.
  if (!a) nestedError(ptr, err.empty() ? "unknown shared asset " + inQuotes(name) : err);
  return a;
}

// Keeps the same contract as findAsset(): a null result has already been reported.
Template* Parser::findTemplate(const std::string& path, const std::string& ptr) {
  if (path.empty()) {
    error(ptr, "\"template:\" needs a resource path after it");
    return nullptr;
  }
  std::string err;
  Template* t = engine_.assets().findTemplate(path, &err);
  if (!t) nestedError(ptr, err.empty() ? "unknown template " + inQuotes(path) : err);
  return t;
}

// ---------------------------------------------------------------------------------------------------------
// response lists
// ---------------------------------------------------------------------------------------------------------

bool Parser::responses(const FieldInfo& f, const Json& j, const std::string& ptr, int from, Scalar& out) {
  // Null is not accepted as "no responses"; an empty array is, and gives an empty list.
  if (!j.is_array()) {
    error(ptr, "wrong type: " + inQuotes(f.name) +
                   " is a response list; expected [{\"target\": ..., \"method\": ...}, ...], got " + describe(j));
    return false;
  }
  ResponsesValue value;
  bool good = true;
  // A bad entry doesn't stop the loop, so one load reports the problems of all the entries. The
  // list is handed over only if every entry parsed, and out is otherwise left as it was.
  for (size_t i = 0; i < j.size(); ++i) {
    ResponsePlan entry;
    if (response(j[i], pointerJoin(ptr, i), from, entry)) {
      value.entries.push_back(std::move(entry));
    } else {
      good = false;
    }
  }
  if (!good) return false;
  out = std::move(value);
  return true;
}

// Resolves the target first, because the target decides which type the method is looked up on, and
// the method in turn decides what "arg" may be. out may be partly filled when this returns false,
// so the caller must drop it, as responses() does.
bool Parser::response(const Json& j, const std::string& ptr, int from, ResponsePlan& out) {
  if (!j.is_object()) {
    error(ptr, "a response is {\"target\": ..., \"component\": ..., \"method\": ..., \"arg\": ...}, got " + describe(j));
    return false;
  }
  // checkKeys() gives no result that is used here; its complaints only reach errors_. Comparing
  // the count at the end makes an entry with a bad key fail, while the rest of it is still checked
  // and reported in the same pass.
  const size_t before = errors_.count();
  checkKeys(j, kResponseKeys, file_, ptr, errors_);
  const bool hasComponent = j.contains("component");
  // contains() comes first so that the const object is never indexed by a key it lacks.
  if (!j.contains("target") || !j["target"].is_string()) {
    error(pointerJoin(ptr, "target"), "a response needs \"target\": an object path or \"asset:NAME\"");
    return false;
  }
  if (!j.contains("method") || !j["method"].is_string()) {
    error(pointerJoin(ptr, "method"), "a response needs \"method\": the name of an operation");
    return false;
  }
  if (hasComponent && !j["component"].is_string()) {
    error(pointerJoin(ptr, "component"), "expected a component type name, got " + describe(j["component"]));
    return false;
  }
  const std::string target = j["target"].get<std::string>();
  const std::string method = j["method"].get<std::string>();
  const std::string tptr = pointerJoin(ptr, "target");
  const std::string mptr = pointerJoin(ptr, "method");
  out.method = method;
  const TypeInfo* calledType = nullptr;
  // An asset target is called directly, so its own type supplies the methods and "component" has
  // no meaning. This branch is also the only one open to responses held by a shared asset.
  if (startsWith(target, "asset:")) {
    if (hasComponent) {
      error(pointerJoin(ptr, "component"), "a shared asset has no components; remove \"component\"");
      return false;
    }
    out.kind = ResponseList::TargetKind::Asset;
    out.asset = findAsset(target.substr(6), tptr);
    if (!out.asset) return false;
    calledType = &out.asset->type();
  } else {
    if (mode_ == Mode::Asset) {
      error(tptr, "a shared asset outlives scenes: its responses can only call other shared assets");
      return false;
    }
    int node = -1;
    if (!resolvePath(target, from, tptr, node)) return false;
    out.target.node = node;
    // Without a component there is no registered type to search, so the one operation allowed on
    // the object itself is matched by name and its argument kind fixed as Bool. This path returns
    // before the method lookup and doesn't set out.resolved; kind Object tells it apart.
    if (!hasComponent) {
      if (method != "SetActive") {
        error(mptr, "without \"component\" only SetActive can be called on an object; name the component that has " +
                        inQuotes(method));
        return false;
      }
      out.kind = ResponseList::TargetKind::Object;
      return argument(method, ArgKind::Bool, j, ptr, from, out.arg) && errors_.count() == before;
    }
    const int comp = componentOn(node, j["component"].get<std::string>(), pointerJoin(ptr, "component"));
    if (comp < 0) return false;
    out.kind = ResponseList::TargetKind::Component;
    out.target.component = comp;
    // The type comes from the planned component, not from the name written in the JSON, so the
    // method is searched on what the object will actually hold.
    calledType = plan.nodes[static_cast<size_t>(node)].components[static_cast<size_t>(comp)].type;
  }
  // Both branches that get this far have set calledType: the asset's type or the component's.
  const MethodInfo* m = calledType->findMethod(method);
  if (!m) {
    error(mptr, calledType->name + " has no operation " + inQuotes(method) + didYouMean(method, methodNames(*calledType)));
    return false;
  }
  out.resolved = m;
  return argument(method, m->argKind, j, ptr, from, out.arg) && errors_.count() == before;
}

// Reads the optional "arg" of a response as the kind its method takes. A missing key and an
// explicit null are told apart only where that matters: None and Object accept either, while the
// other kinds need the key to be there.
bool Parser::argument(const std::string& methodName, ArgKind kind, const Json& entry, const std::string& ptr,
                      int from, ArgValue& out) {
  const std::string aptr = pointerJoin(ptr, "arg");
  const bool has = entry.contains("arg");
  // Points into entry without copying, so it is usable only while entry lives; null here means the
  // key is missing, not that its value is null.
  const Json* arg = has ? &entry["arg"] : nullptr;
  const std::string takes = inQuotes(methodName) + " takes " + argKindName(kind) + " argument";
  // out is left untouched for a method without an argument.
  if (kind == ArgKind::None) {
    if (arg && !arg->is_null()) {
      error(aptr, takes + "; remove \"arg\"");
      return false;
    }
    return true;
  }
  if (kind == ArgKind::Object) {
    if (!arg || arg->is_null()) {
      out = NullRef{};
      return true;
    }
    if (!arg->is_string()) {
      error(aptr, takes + ": an object path or null, got " + describe(*arg));
      return false;
    }
    // Tested after null, so a shared asset may still pass "no object" to a method that takes one.
    if (mode_ == Mode::Asset) {
      error(aptr, "a shared asset outlives scenes and can't reference scene objects");
      return false;
    }
    int node = -1;
    if (!resolvePath(arg->get<std::string>(), from, aptr, node)) return false;
    out = NodeRef{node};
    return true;
  }
  // Reported at the response itself, because there is no "arg" value to point at.
  if (!arg) {
    error(ptr, takes + "; add \"arg\"");
    return false;
  }
  // The readers return an error text, empty on success. out may be assigned even when reading
  // fails, so its value counts only if this function returns true.
  std::string err;
  switch (kind) {
    case ArgKind::Bool: {
      bool v = false;
      err = readBool(*arg, v);
      out = v;
      break;
    }
    case ArgKind::Int: {
      int v = 0;
      err = readInt(*arg, v);
      out = v;
      break;
    }
    case ArgKind::Float: {
      float v = 0;
      err = readFloat(*arg, v);
      out = v;
      break;
    }
    case ArgKind::String:
      if (arg->is_string()) {
        out = arg->get<std::string>();
      } else {
        err = "expected a string, got " + describe(*arg);
      }
      break;
    default: break;
  }
  if (!err.empty()) {
    error(aptr, "wrong type: " + takes + "; " + err);
    return false;
  }
  return true;
}

}  // namespace platform::scenefile::parsing
