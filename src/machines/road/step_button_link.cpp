/*
 * Reaches a button component through its type description: find it by type name, then call an
 * operation or read an image field by name. A name that does not match gives null or no call
 * rather than an error.
 */
#include "machines/road/step_button_link.h"

#include <typeindex>

#include "platform/ui/widgets.h"

namespace road::step_buttons {

platform::Component* findInScene(platform::Engine& engine, std::string_view typeName) {
  const platform::TypeInfo* type = engine.registry().find(typeName);
  if (!type || type->isAsset) return nullptr;
  return engine.findObjectOfType(*type);
}

void call(platform::Component* button, std::string_view operation) {
  if (!button) return;
  if (const platform::MethodInfo* m = button->type().findMethod(operation); m && m->argKind == platform::ArgKind::None)
    m->call(*button, platform::Arg{});
}

platform::Image* image(platform::Component* button, std::string_view field) {
  if (!button) return nullptr;
  const platform::FieldInfo* f = button->type().findField(field);
  if (!f || f->isList || f->kind != platform::ValueKind::ComponentRef ||
      f->valueType != std::type_index(typeid(platform::Image)))
    return nullptr;
  // The cast is valid only because the test above has established a single component reference to
  // exactly Image.
  return static_cast<platform::Ref<platform::Image>*>(f->address(*button))->get();
}

}  // namespace road::step_buttons
