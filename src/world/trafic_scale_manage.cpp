/*
 * Reads the selected mode at start and, for a road level, the level index, which picks a layout
 * for the traffic and a reference scale for the people. In bridge mode nothing is placed; both
 * groups are hidden or left alone. levelNumber ties the two entry points together: start()
 * overwrites it in road mode, and resetTraficScale() acts only when it is 8.
 */
#include "world/trafic_scale_manage.h"

#include <algorithm>

#include "platform/store/kv_store.h"

namespace world {

namespace {
// The progress keys, as the rest of the game names them.
constexpr const char* kSelectedMode = "SelectedMode";
constexpr const char* kCurrentLevel = "CurrentLevel";
constexpr int kRoad = 0;
constexpr int kBridge = 1;
}  // namespace

void TraficScaleManage::reflect(platform::TypeBuilder<TraficScaleManage>& t) {
  using T = TraficScaleManage;
  t.field("SmallScale", &T::SmallScale)
      .field("BTSSM", &T::BTSSM)
      .field("BetweenSM", &T::BetweenSM)
      .field("MidScale", &T::MidScale)
      .field("BigScale", &T::BigScale)
      .field("Trafic", &T::Trafic)
      .field("People", &T::People)
      .field("FirstSize", &T::FirstSize)
      .field("SecondSize", &T::SecondSize)
      .field("ThirdSize", &T::ThirdSize)
      .field("ForthSize", &T::ForthSize)
      .field("FifthSize", &T::FifthSize)
      .field("levelNumber", &T::levelNumber)
      .method("resetTraficScale", &T::resetTraficScale);
}

void TraficScaleManage::copyLocal(const std::vector<ObjectRef>& layout) {
  // Lists of different length are matched up to the shorter one: with 12 items and 10 entries, the
  // last 2 items keep their pose.
  const size_t n = std::min(Trafic.size(), layout.size());
  for (size_t i = 0; i < n; ++i) {
    platform::SceneObject* item = Trafic[i].get();
    platform::SceneObject* entry = layout[i].get();
    if (!item || !entry) continue;
    item->transform().setLocalPosition(entry->transform().localPosition());
    item->transform().setLocalRotation(entry->transform().localRotation());
    item->transform().setLocalScale(entry->transform().localScale());
  }
}

// Only the scale is taken; each person keeps their own position and rotation.
void TraficScaleManage::peopleScale(const ObjectRef& reference) {
  if (!reference) return;
  for (const ObjectRef& person : People)
    if (person) person->transform().setLocalScale(reference->transform().localScale());
}

void TraficScaleManage::showAll(const std::vector<ObjectRef>& items, bool on) {
  for (const ObjectRef& item : items)
    if (item) item->setActive(on);
}

void TraficScaleManage::start() {
  const int mode = platform::prefs().getInt(kSelectedMode);
  if (mode == kBridge) {
    // This is the number set in the scene, as the saved level is read only further down, for road
    // mode.
    if (levelNumber != 0) {
      showAll(Trafic, false);
      showAll(People, false);
    }
    return;
  }
  if (mode != kRoad) return;
  levelNumber = platform::prefs().getInt(kCurrentLevel);
  switch (levelNumber) {
    case 0:
    case 1:
    case 2: {
      const size_t n = std::min(Trafic.size(), SmallScale.size());
      for (size_t i = 0; i < n; ++i) {
        platform::SceneObject* item = Trafic[i].get();
        platform::SceneObject* entry = SmallScale[i].get();
        if (!item || !entry) continue;
        // This layout is applied in world space, unlike copyLocal(), so items land on their
        // entries even under different parents. The scale is still the local one.
        item->transform().setPositionAndRotation(entry->transform().position(), entry->transform().rotation());
        item->transform().setLocalScale(entry->transform().localScale());
      }
      peopleScale(FirstSize);
      break;
    }
    case 3:
      copyLocal(MidScale);
      peopleScale(ForthSize);
      break;
    case 4:
    case 9:
      copyLocal(BetweenSM);
      peopleScale(ThirdSize);
      break;
    case 5:
    case 6:
      copyLocal(BTSSM);
      peopleScale(SecondSize);
      break;
    case 7:
      // Hidden items still get their pose and scale below, so they are in place if they are shown
      // again.
      showAll(Trafic, false);
      showAll(People, false);
      copyLocal(MidScale);
      peopleScale(ForthSize);
      break;
    case 8:
      // Only the traffic is hidden here and it gets no layout yet; resetTraficScale() places it
      // later. The people stay visible.
      showAll(Trafic, false);
      peopleScale(FifthSize);
      break;
    // Takes index 10 and up, and negative ones too.
    default:
      copyLocal(BigScale);
      peopleScale(FifthSize);
      break;
  }
}

void TraficScaleManage::resetTraficScale() {
  if (levelNumber != 8) return;
  // The poses are set before the items are shown, so the traffic appears already in its new
  // places.
  copyLocal(BTSSM);
  showAll(Trafic, true);
  peopleScale(SecondSize);
}

}  // namespace world
