/*
 * Keeps one entry of `items` active and the others inactive, with Next and Previous moving the
 * index around the ends of the list before UpdateSelection applies it.
 */
#include "core/general_selection.h"

namespace core {

void GeneralSelection::reflect(platform::TypeBuilder<GeneralSelection>& t) {
  t.field("items", &GeneralSelection::items)
      .field("currentIndex", &GeneralSelection::currentIndex)
      .method("Next", &GeneralSelection::Next)
      .method("Previous", &GeneralSelection::Previous)
      .method("UpdateSelection", &GeneralSelection::UpdateSelection);
}

void GeneralSelection::Next() {
  if (items.empty()) return;
  currentIndex = currentIndex + 1 >= static_cast<int>(items.size()) ? 0 : currentIndex + 1;
  UpdateSelection();
}

void GeneralSelection::Previous() {
  if (items.empty()) return;
  // Wraps to the end: with three items, stepping back from 0 selects 2.
  currentIndex = currentIndex - 1 < 0 ? static_cast<int>(items.size()) - 1 : currentIndex - 1;
  UpdateSelection();
}

// An index outside the list hides every item.
void GeneralSelection::UpdateSelection() {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i]) items[i]->setActive(static_cast<int>(i) == currentIndex);
}

}  // namespace core
