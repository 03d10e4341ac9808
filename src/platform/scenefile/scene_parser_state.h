// The content-file parser's insides, shared by its two halves: scene_parser.cpp (documents, objects,
// components, instances and overrides, field values) and scene_references.cpp (references and response
// lists). Internal to the scene-file module.
//
// A file is read in two passes. The first walks the object tree, expands template instances and notes
// every field value; the second converts the values, now that the whole tree is known, so a reference
// may point forward. Nothing stops at the first fault: the checker goes on and reports them all.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/scenefile/json_values.h"
#include "platform/scenefile/scene_plan.h"

namespace platform::scenefile::parsing {

// Deeper trees are not hand-written content; the limit keeps a hostile file from exhausting the stack.
constexpr int kMaxDepth = 128;
// The objects one file may make, its templates' included; the biggest shipped scene makes a few thousand.
// Templates that each instance the next twice double with every file: the limit refuses that in
// milliseconds instead of minutes and gigabytes.
constexpr size_t kMaxObjects = 100000;
constexpr int kAssetNode = -1;  // the field values of an asset file hang off no node

enum class Mode { Scene, Template, Asset };

bool startsWith(std::string_view s, std::string_view prefix);
std::string kindName(ValueKind k);
std::string argKindName(ArgKind k);
std::vector<std::string> methodNames(const TypeInfo& type);
std::vector<std::string> fieldNames(const TypeInfo& type);

class Parser {
 public:
  Parser(Engine& engine, const std::string& file, std::vector<std::string>& out, Mode mode)
      : engine_(engine), registry_(engine.registry()), file_(file), errors_(out), mode_(mode), start_(out.size()) {}

  bool readDocument(std::string_view text, Json& doc);
  void sceneDocument(const Json& doc);
  void templateDocument(const Json& doc);
  void assetDocument(const Json& doc);
  void convertPending();
  bool ok() const { return errors_.count() == start_; }

  Plan plan;
  ComponentPlan asset;

 private:
  struct Pending {
    int node;
    int component;
    const FieldInfo* field;
    const Json* value;
    std::string pointer;
  };
  struct RequiredCheck {
    int node;
    int component;
    std::string pointer;
  };

  void error(const std::string& pointer, const std::string& message) { errors_.add(file_, pointer, message); }
  void nestedError(const std::string& pointer, const std::string& message);

  // objects
  int addNode(int parent);
  // Whether `more` objects still fit under kMaxObjects; the first time they don't, the file is refused.
  bool roomFor(size_t more, const std::string& ptr);
  // A zero or negative scale on an object whose components need it above zero.
  void checkScale(int node, const std::string& ptr);
  int object(const Json& j, const std::string& ptr, int parent, int depth);
  int instance(const Json& j, const std::string& ptr, int parent, int depth);
  void properties(const Json& j, const std::string& ptr, int node);
  void transform(const Json& j, const std::string& ptr, NodePlan& node);
  void components(const Json& j, const std::string& ptr, int node);
  void component(const Json& j, const std::string& ptr, int node);
  void children(const Json& j, const std::string& ptr, int node, int depth);
  void fields(const Json& j, const std::string& ptr, int node, int comp, const TypeInfo& type);
  void overrides(const Json& j, const std::string& ptr, int root, int depth);
  void overrideOne(const Json& j, const std::string& ptr, int node, int depth);
  int pathInside(int root, const std::string& path, const std::string& ptr);
  int childNamed(const std::vector<int>& among, const std::string& name) const;
  std::vector<std::string> namesOf(const std::vector<int>& among) const;
  const TypeInfo* componentType(const std::string& name, const std::string& ptr);
  int componentOn(int node, const std::string& typeName, const std::string& ptr);
  ComponentPlan& componentAt(int node, int comp);

  // values
  bool convert(const FieldInfo& f, const Json& j, const std::string& ptr, int from, FieldValue& out);
  bool scalar(const FieldInfo& f, const Json& j, const std::string& ptr, int from, Scalar& out);
  bool enumValue(const FieldInfo& f, const Json& j, const std::string& ptr, Scalar& out);
  bool reference(const FieldInfo& f, const Json& j, const std::string& ptr, int from, Scalar& out);
  bool responses(const FieldInfo& f, const Json& j, const std::string& ptr, int from, Scalar& out);
  bool response(const Json& j, const std::string& ptr, int from, ResponsePlan& out);
  bool argument(const std::string& methodName, ArgKind kind, const Json& entry, const std::string& ptr, int from,
                ArgValue& out);

  // references
  bool resolvePath(const std::string& path, int from, const std::string& ptr, int& out);
  Asset* findAsset(const std::string& name, const std::string& ptr);
  Template* findTemplate(const std::string& path, const std::string& ptr);

  Engine& engine_;
  Registry& registry_;
  const std::string& file_;
  ErrorList errors_;
  Mode mode_;
  size_t start_;
  std::vector<Pending> pending_;
  std::vector<RequiredCheck> required_;
  std::set<std::tuple<int, int, const FieldInfo*>> mentioned_;
  bool tooManyObjects_ = false;
};

}  // namespace platform::scenefile::parsing
