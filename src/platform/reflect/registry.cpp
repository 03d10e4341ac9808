/*
 * Answers lookups of enum members, fields, methods and types, with null when nothing matches.
 * Field and method searches start at the type itself and follow the base pointers, so a derived
 * entry hides a base entry of the same name. The Registry lookups read only what add() and
 * addEnum() have stored; they do not register a type on demand.
 */
#include "platform/reflect/registry.h"

namespace platform {

const std::pair<std::string, int>* EnumInfo::byName(std::string_view n) const {
  for (const auto& m : members)
    if (m.first == n) return &m;
  return nullptr;
}

const std::pair<std::string, int>* EnumInfo::byValue(int v) const {
  // When two members share a value, the one listed first is returned.
  for (const auto& m : members)
    if (m.second == v) return &m;
  return nullptr;
}

bool TypeInfo::isA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

const FieldInfo* TypeInfo::findField(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& m : t->methods)
      if (m.name == n) return &m;
  return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::allFields() const {
  std::vector<const TypeInfo*> chain;
  // Inserting at the front turns the derived-to-base walk into base-first order. A name used in
  // both base and derived types appears twice in the result, though findField() gives only the
  // derived one.
  for (const TypeInfo* t = this; t; t = t->base) chain.insert(chain.begin(), t);
  std::vector<const FieldInfo*> out;
  for (const TypeInfo* t : chain)
    for (const auto& f : t->fields) out.push_back(&f);
  return out;
}

const TypeInfo* Registry::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* Registry::findEnum(std::type_index type) const {
  auto it = enums_.find(type);
  return it == enums_.end() ? nullptr : it->second.get();
}

}  // namespace platform
