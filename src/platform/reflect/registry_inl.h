// Template parts of the registry; included from registry.h only.
#pragma once

#include <typeinfo>

#include "platform/engine/pool.h"

namespace platform {

// Turns C++ types into run-time descriptions through which other code reads, writes and calls
// objects. Registry::add makes a TypeInfo once per type and registry and, when the type has a
// static reflect, passes that a TypeBuilder which fills in the same TypeInfo. FieldTraits settles
// at compile time which ValueKind a member has, while the stored lambdas cast an EngineObject to
// the registered type to find a member's address or make a call. Those casts are unchecked, so the
// object passed must really be of that type.
class Component;
class Asset;
class Template;
class ResponseList;

namespace reflect_detail {

template <class M>
struct FieldTraits {
  static constexpr bool kSupported = false;
};

// valueType is void for these because the kind alone fixes the C++ type; enums and Ref<T> need the
// extra type to tell one from another.
#define ROADCREW_SIMPLE_TRAIT(Type, Kind)              \
  template <>                                          \
  struct FieldTraits<Type> {                           \
    static constexpr bool kSupported = true;           \
    static constexpr ValueKind kKind = ValueKind::Kind; \
    static std::type_index valueType() { return typeid(void); } \
  };
ROADCREW_SIMPLE_TRAIT(bool, Bool)
ROADCREW_SIMPLE_TRAIT(int, Int)
ROADCREW_SIMPLE_TRAIT(float, Float)
ROADCREW_SIMPLE_TRAIT(std::string, String)
ROADCREW_SIMPLE_TRAIT(Vec2, Vec2)
ROADCREW_SIMPLE_TRAIT(Vec3, Vec3)
ROADCREW_SIMPLE_TRAIT(Vec4, Vec4)
ROADCREW_SIMPLE_TRAIT(Color, Color)
ROADCREW_SIMPLE_TRAIT(Ref<SceneObject>, ObjectRef)
ROADCREW_SIMPLE_TRAIT(Ref<Template>, TemplateRef)
ROADCREW_SIMPLE_TRAIT(ResponseList, ResponseList)
#undef ROADCREW_SIMPLE_TRAIT

template <class E>
  requires std::is_enum_v<E>
struct FieldTraits<E> {
  // writeScalar copies sizeof(int) bytes into an enum member, so with a one-byte enum it would
  // overwrite the bytes that follow.
  static_assert(sizeof(E) == sizeof(int), "reflected enums are int-sized");
  static constexpr bool kSupported = true;
  static constexpr ValueKind kKind = ValueKind::Enum;
  static std::type_index valueType() { return typeid(E); }
};

template <class T>
  requires(!std::is_same_v<T, SceneObject> && !std::is_same_v<T, Template>)
struct FieldTraits<Ref<T>> {
  static constexpr bool kSupported = true;
  // Whatever isn't a Component counts as an asset. T must be complete where the field is
  // registered, since std::is_base_of has to see its bases.
  static constexpr ValueKind kKind =
      std::is_base_of_v<Component, T> ? ValueKind::ComponentRef : ValueKind::AssetRef;
  static std::type_index valueType() { return typeid(T); }
};

// The type of &T::update names the class that declares the function, so it stays void
// (Component::*)() only while no class from T up to Component overrides it. A type that overrides
// update and fixedUpdate gets kHookUpdate | kHookFixedUpdate; one that isn't a Component gets 0.
template <class T>
constexpr uint32_t hookMask() {
  uint32_t m = 0;
  if constexpr (std::is_base_of_v<Component, T>) {
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) m |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
  }
  return m;
}

// A derived class inherits ReflectSelf and kTypeName from its base. Comparing ReflectSelf with T
// keeps it from taking the base's name, and with it the base's place in byName_; it falls back to
// the implementation-defined typeid name.
template <class T>
std::string typeName() {
  if constexpr (requires { typename T::ReflectSelf; }) {
    if constexpr (std::is_same_v<typename T::ReflectSelf, T>) return std::string(T::kTypeName);
  }
  return typeid(T).name();
}

}  // namespace reflect_detail

template <class T>
const TypeInfo& Registry::add() {
  // getComponent<T> and its kin come here on every call, and a lookup by type_index hashes the type's
  // name: each thread keeps the last registry's answer for T.
  thread_local struct {
    // The starting 0 must match no registry's serial_, as info is still null then.
    uint64_t registry = 0;
    const TypeInfo* info = nullptr;
  } cached;
  if (cached.registry == serial_) return *cached.info;
  if (auto it = byType_.find(typeid(T)); it != byType_.end()) {
    cached = {serial_, it->second};
    return *it->second;
  }
  auto info = std::make_unique<TypeInfo>();
  TypeInfo& ref = *info;
  ref.name = reflect_detail::typeName<T>();
  ref.type = typeid(T);
  ref.isAsset = std::is_base_of_v<Asset, T>;
  ref.hooks = reflect_detail::hookMask<T>();
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    if constexpr (std::is_base_of_v<Component, T>) {
      ref.factory = [] { return std::unique_ptr<EngineObject>(pool::make<T>()); };
    } else {
      ref.factory = [] { return std::unique_ptr<EngineObject>(new T()); };
    }
  }
  // The maps are filled before reflect runs, so a reflect that leads back to add<T> gets the
  // unfinished entry instead of recursing without end. The TypeInfo is on the heap and keeps its
  // address when types_ grows, so ref and the map pointers stay valid.
  byType_[typeid(T)] = &ref;
  byName_[ref.name] = &ref;
  types_.push_back(std::move(info));
  TypeBuilder<T> builder(*this, ref);
  if constexpr (requires(TypeBuilder<T>& b) { T::reflect(b); }) {
    T::reflect(builder);
  }
  cached = {serial_, &ref};
  return ref;
}

template <class E>
void Registry::addEnum(std::string name, std::vector<std::pair<std::string, int>> members) {
  auto info = std::make_unique<EnumInfo>();
  info->name = std::move(name);
  info->members = std::move(members);
  enums_[typeid(E)] = std::move(info);
}

// C is deduced apart from T because &T::x has the type of the class that declares x, which may be
// a base of T.
template <class T>
template <class M, class C>
TypeBuilder<T>& TypeBuilder<T>::field(std::string name, M C::*member) {
  static_assert(std::is_base_of_v<C, T>, "the field belongs to another type");
  return addField<M>(std::move(name), [member](EngineObject& o) -> void* { return &(static_cast<T&>(o).*member); });
}

template <class T>
template <class M, class S, class C>
TypeBuilder<T>& TypeBuilder<T>::field(std::string name, S C::*record, M S::*member) {
  static_assert(std::is_base_of_v<C, T>, "the field belongs to another type");
  return addField<M>(std::move(name), [record, member](EngineObject& o) -> void* {
    return &((static_cast<T&>(o).*record).*member);
  });
}

template <class T>
template <class M>
TypeBuilder<T>& TypeBuilder<T>::addField(std::string name, std::function<void*(EngineObject&)> address) {
  FieldInfo f;
  f.name = std::move(name);
  f.address = std::move(address);
  // A list takes the kind of its element: std::vector<float> gives Float with isList set. A vector
  // of vectors fails the assert, since FieldTraits has no entry for a vector.
  if constexpr (reflect_detail::IsVector<M>::value) {
    using E = typename reflect_detail::IsVector<M>::Element;
    static_assert(reflect_detail::FieldTraits<E>::kSupported, "unsupported list element type");
    f.kind = reflect_detail::FieldTraits<E>::kKind;
    f.valueType = reflect_detail::FieldTraits<E>::valueType();
    f.isList = true;
    f.listSize = [](void* v) { return static_cast<M*>(v)->size(); };
    // Resizing can move the elements, so addresses from listAt must be fetched afterwards, as
    // writeField does.
    f.listResize = [](void* v, size_t n) { static_cast<M*>(v)->resize(n); };
    f.listAt = [](void* v, size_t i) -> void* { return &(*static_cast<M*>(v))[i]; };
  } else {
    static_assert(reflect_detail::FieldTraits<M>::kSupported, "unsupported field type");
    f.kind = reflect_detail::FieldTraits<M>::kKind;
    f.valueType = reflect_detail::FieldTraits<M>::valueType();
  }
  info_.fields.push_back(std::move(f));
  return *this;
}

template <class T>
TypeBuilder<T>& TypeBuilder<T>::method(std::string name, void (T::*fn)()) {
  return addMethod(std::move(name), ArgKind::None,
                   [fn](EngineObject& o, const Arg&) { (static_cast<T&>(o).*fn)(); });
}
// An argument that is absent or of another type becomes false; nothing is reported.
template <class T>
TypeBuilder<T>& TypeBuilder<T>::method(std::string name, void (T::*fn)(bool)) {
  return addMethod(std::move(name), ArgKind::Bool, [fn](EngineObject& o, const Arg& a) {
    const bool* v = std::get_if<bool>(&a);
    (static_cast<T&>(o).*fn)(v ? *v : false);
  });
}
template <class T>
TypeBuilder<T>& TypeBuilder<T>::method(std::string name, void (T::*fn)(int)) {
  return addMethod(std::move(name), ArgKind::Int, [fn](EngineObject& o, const Arg& a) {
    const int* v = std::get_if<int>(&a);
    (static_cast<T&>(o).*fn)(v ? *v : 0);
  });
}
template <class T>
TypeBuilder<T>& TypeBuilder<T>::method(std::string name, void (T::*fn)(float)) {
  return addMethod(std::move(name), ArgKind::Float, [fn](EngineObject& o, const Arg& a) {
    float x = 0;
    // Whole numbers are accepted here too: an int 3 arrives as 3.0f. Anything else gives 0.
    if (const float* v = std::get_if<float>(&a)) x = *v;
    if (const int* v = std::get_if<int>(&a)) x = static_cast<float>(*v);
    (static_cast<T&>(o).*fn)(x);
  });
}
template <class T>
TypeBuilder<T>& TypeBuilder<T>::method(std::string name, void (T::*fn)(std::string)) {
  return addMethod(std::move(name), ArgKind::String, [fn](EngineObject& o, const Arg& a) {
    const std::string* v = std::get_if<std::string>(&a);
    (static_cast<T&>(o).*fn)(v ? *v : std::string());
  });
}
template <class T>
TypeBuilder<T>& TypeBuilder<T>::method(std::string name, void (T::*fn)(const std::string&)) {
  return addMethod(std::move(name), ArgKind::String, [fn](EngineObject& o, const Arg& a) {
    // Both branches of the call below yield a temporary std::string, so fn must copy what it wants
    // to keep.
    const std::string* v = std::get_if<std::string>(&a);
    (static_cast<T&>(o).*fn)(v ? *v : std::string());
  });
}
// fn must accept null, which is what it gets when the argument isn't an object reference.
template <class T>
TypeBuilder<T>& TypeBuilder<T>::method(std::string name, void (T::*fn)(SceneObject*)) {
  return addMethod(std::move(name), ArgKind::Object, [fn](EngineObject& o, const Arg& a) {
    const Ref<SceneObject>* v = std::get_if<Ref<SceneObject>>(&a);
    (static_cast<T&>(o).*fn)(v ? v->get() : nullptr);
  });
}

}  // namespace platform
