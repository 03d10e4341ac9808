// The field and method registry of component and asset types.
//
// Each type registers its fields and operations in one static function beside the class:
//
//   static void reflect(platform::TypeBuilder<ParkingPoint>& t) {
//     t.field("isfinalparking", &ParkingPoint::isfinalparking)
//      .field("nextLevel", &ParkingPoint::nextLevel).required()
//      .method("OnFinalParking", &ParkingPoint::OnFinalParking);
//   }
//
// The scene loader sets fields by these names, response lists and scheduled calls find operations by
// them, and find-by-type walks the base chain given with .base<B>().
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/math/math.h"

namespace platform {

class SceneObject;
class Component;
class Asset;
class ResponseList;
class Template;
class Registry;

// The argument of a call by name: none, bool, int, float, string or a scene object.
using Arg = std::variant<std::monostate, bool, int, float, std::string, Ref<SceneObject>>;
enum class ArgKind { None, Bool, Int, Float, String, Object };

enum class ValueKind {
  Bool, Int, Float, String, Vec2, Vec3, Vec4, Color, Enum,
  ObjectRef,     // Ref<SceneObject>
  ComponentRef,  // Ref<T>, T a component type
  AssetRef,      // Ref<T>, T an asset type
  TemplateRef,   // Ref<Template>
  ResponseList,
};

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int>> members;
  const std::pair<std::string, int>* byName(std::string_view n) const;
  const std::pair<std::string, int>* byValue(int v) const;
};

// Hooks a type overrides, so per-frame passes only visit components that have work there.
enum HookBits : uint32_t {
  kHookUpdate = 1u << 0,
  kHookLateUpdate = 1u << 1,
  kHookFixedUpdate = 1u << 2,
};

struct FieldInfo {
  std::string name;
  ValueKind kind = ValueKind::Int;
  bool isList = false;
  bool required = false;  // a reference that must not be left empty in a scene
  std::type_index valueType = typeid(void);  // enum type, or referenced component/asset type
  std::function<void*(EngineObject&)> address;  // the member inside an instance
  // Lists (std::vector of the value): size, resize, element address.
  std::function<size_t(void*)> listSize;
  std::function<void(void*, size_t)> listResize;
  std::function<void*(void*, size_t)> listAt;
};

struct MethodInfo {
  std::string name;
  ArgKind argKind = ArgKind::None;
  std::function<void(EngineObject&, const Arg&)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  const TypeInfo* base = nullptr;
  bool isAsset = false;
  uint32_t hooks = 0;
  std::function<std::unique_ptr<EngineObject>()> factory;  // empty for abstract types
  std::vector<FieldInfo> fields;                           // own fields; see findField for inherited
  std::vector<MethodInfo> methods;
  // Its object's scale must be above zero on every axis (a driven vehicle, a level root): a scene that
  // gives it a zero or negative one is refused.
  bool needsPositiveScale = false;
  // A look at an instance a scene file has just set up, fields written: what would keep the game from
  // playing it, or empty. The loader warns with it, naming the object.
  std::function<std::string(const EngineObject&)> loadCheck;

  bool isA(const TypeInfo& other) const;
  const FieldInfo* findField(std::string_view n) const;
  const MethodInfo* findMethod(std::string_view n) const;
  // Own and inherited fields, base first.
  std::vector<const FieldInfo*> allFields() const;
};

// --- value traits: which C++ member types the registry understands ------------------------------------

namespace reflect_detail {
template <class M>
struct FieldTraits;  // defined below for each supported member type
template <class M>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {
  using Element = E;
};
}  // namespace reflect_detail

class Registry {
 public:
  Registry() : serial_(nextSerial()) {}
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // Registers T (running T::reflect when it has one) and returns its info; idempotent.
  template <class T>
  const TypeInfo& add();
  template <class T>
  const TypeInfo& get() { return add<T>(); }
  template <class E>
  void addEnum(std::string name, std::vector<std::pair<std::string, int>> members);

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  const EnumInfo* findEnum(std::type_index type) const;
  const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

 private:
  static uint64_t nextSerial() {
    static std::atomic<uint64_t> last{0};
    return ++last;
  }
  // Never reused, unlike an address: a per-type cache that names it can't outlive its registry's types.
  const uint64_t serial_;
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> enums_;
};

// Names a type for scenes and the registry: ROADCREW_TYPE(ParkingPoint) inside the class body.
#define ROADCREW_TYPE(Name)                              \
 public:                                                 \
  using ReflectSelf = Name;                              \
  static constexpr std::string_view kTypeName = #Name;   \
                                                         \
 private:

// Fluent builder handed to T::reflect.
template <class T>
class TypeBuilder {
 public:
  TypeBuilder(Registry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

  template <class B>
  TypeBuilder& base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.base = &registry_.add<B>();
    return *this;
  }

  // A member of T or of one of its bases.
  template <class M, class C>
  TypeBuilder& field(std::string name, M C::*member);
  // A field of a plain record held by the type ("admobIds.Interstitial").
  template <class M, class S, class C>
  TypeBuilder& field(std::string name, S C::*record, M S::*member);

  // Marks the field last added as required.
  TypeBuilder& required() {
    info_.fields.back().required = true;
    return *this;
  }
  TypeBuilder& needsPositiveScale() {
    info_.needsPositiveScale = true;
    return *this;
  }
  TypeBuilder& loadCheck(std::function<std::string(const T&)> check) {
    info_.loadCheck = [check = std::move(check)](const EngineObject& o) { return check(static_cast<const T&>(o)); };
    return *this;
  }

  TypeBuilder& method(std::string name, void (T::*fn)());
  TypeBuilder& method(std::string name, void (T::*fn)(bool));
  TypeBuilder& method(std::string name, void (T::*fn)(int));
  TypeBuilder& method(std::string name, void (T::*fn)(float));
  TypeBuilder& method(std::string name, void (T::*fn)(std::string));
  TypeBuilder& method(std::string name, void (T::*fn)(const std::string&));
  TypeBuilder& method(std::string name, void (T::*fn)(SceneObject*));

 private:
  template <class M>
  TypeBuilder& addField(std::string name, std::function<void*(EngineObject&)> address);
  template <class F>
  TypeBuilder& addMethod(std::string name, ArgKind kind, F call) {
    info_.methods.push_back(MethodInfo{std::move(name), kind, std::move(call)});
    return *this;
  }

  Registry& registry_;
  TypeInfo& info_;
};

}  // namespace platform

#include "platform/reflect/registry_inl.h"
