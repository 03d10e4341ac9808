/*
 * Keeps one current step button, named by btnIndex, and passes that role along as steps end. On
 * awake the layout row for the stored mode and level is applied, then start lights the current
 * button and dims the others. Afterwards ExecutionCompleted moves the index on, and offer changes
 * pulse, lock and look together, while update hides the bar during the briefing.
 * ExecutionCompleted and ActiveFirstBtn both close the old button before they overwrite the index,
 * since it is the only record of which one was open.
 */
#include "machines/cranes/crane_btn.h"

#include <string>
#include <utility>

#include "core/game_hud_controller.h"
#include "core/progress_keys.h"
#include "machines/road/step_button.h"
#include "platform/store/kv_store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace cranes {

namespace {

// How the bar looks in each bridge level that works a crane, by "CurrentLevel". The moves are made one
// after another, so a later move sees the earlier ones.
struct BarLayout {
  int level;
  std::vector<std::pair<int, int>> icons;  // button, AllSprite index
  // Order within a row matters. At level 2, button 3 takes the place of 4 before 4 leaves for the
  // place of 5; the other way round, both would end up where 5 is.
  std::vector<std::pair<int, int>> moves;  // button, the button whose place it takes
  std::vector<int> hidden;
};

const std::vector<BarLayout>& barLayouts() {
  static const std::vector<BarLayout> layouts = {
      {2, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, {{0, 6}, {3, 4}, {4, 5}}, {5, 6}},
      {3, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}, {{0, 6}, {3, 4}, {4, 5}}, {5}},
      {4, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}, {{0, 6}, {3, 4}, {4, 5}}, {5}},
      {5, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, {{3, 4}, {4, 5}}, {0, 5}},
      {6, {{0, 1}, {1, 2}, {2, 5}, {3, 4}, {4, 6}}, {{0, 6}, {3, 4}, {4, 5}}, {5}},
      {7, {{0, 7}, {1, 2}, {2, 8}}, {{0, 3}, {1, 4}, {2, 5}}, {3, 4, 5}},
      {8, {{0, 7}, {1, 2}, {2, 5}, {3, 6}}, {{0, 1}, {1, 2}, {2, 4}, {3, 5}}, {4, 5}},
      {9, {{0, 7}, {1, 2}, {2, 8}}, {{0, 3}, {1, 4}, {2, 5}}, {3, 4, 5}},
      {10, {{0, 7}, {1, 2}, {2, 8}}, {{0, 3}, {1, 4}, {2, 5}}, {3, 4, 5}},
  };
  return layouts;
}

// The button whose step has just ended is followed by the voice when it is N, V or X.
bool encourages(int btnIndex) { return btnIndex == 1 || btnIndex == 3 || btnIndex == 5 || btnIndex == 7; }

// Delay passed to invoke between the end of the last step and button 0 being offered again.
constexpr float kFirstButtonAgain = 5;

}  // namespace

void CraneBtn::reflect(platform::TypeBuilder<CraneBtn>& t) {
  using B = CraneBtn;
  // ExecutionCompleted schedules ActiveFirstBtn by its registered name, so the two strings must be
  // changed together.
  t.field("inputBtns", &B::inputBtns).required()
      .field("MainBar", &B::MainBar)
      .field("btnIndex", &B::btnIndex)
      .field("AllSprite", &B::AllSprite)
      .field("AllCaptions", &B::AllCaptions)
      .field("fillcircles", &B::fillcircles)
      .method("ExecutionCompleted", &B::ExecutionCompleted)
      .method("completeAllTask", &B::completeAllTask)
      .method("ActiveFirstBtn", &B::ActiveFirstBtn)
      .method("SetButons", &B::SetButons)
      .method("EncourageSoundPlay", &B::EncourageSoundPlay)
      .method("DisableBtnAnimation", &B::DisableBtnAnimation)
      .method("fillImage", &B::fillImage)
      .method("AllFillamountZero", &B::AllFillamountZero);
}

// Null means either a bad index, which is logged, or an empty slot, which is not.
platform::SceneObject* CraneBtn::button(int index) const {
  if (index < 0 || index >= static_cast<int>(inputBtns.size())) {
    platform::logError("CraneBtn on " + object().name() + ": no step button " + std::to_string(index));
    return nullptr;
  }
  return inputBtns[static_cast<size_t>(index)].get();
}

platform::Image* CraneBtn::fillCircle(int index) const {
  // A list shorter than the buttons is accepted silently, so a button may go without a fill
  // circle.
  if (index < 0 || index >= static_cast<int>(fillcircles.size())) return nullptr;
  return fillcircles[static_cast<size_t>(index)].get();
}

void CraneBtn::emptyFill(int index) const {
  if (platform::Image* fill = fillCircle(index)) fill->setFillAmount(0);
}

void CraneBtn::offer(int index, bool on) const {
  platform::SceneObject* b = button(index);
  road::setPulse(b, on);
  road::setUnlocked(b, on);
  showState(index, on);
}

void CraneBtn::showState(int index, bool on) const {
  // Checks the range itself instead of calling button(), so offer logs a bad index once, not
  // twice.
  platform::SceneObject* b = index >= 0 && index < static_cast<int>(inputBtns.size())
                                 ? inputBtns[static_cast<size_t>(index)].get() : nullptr;
  if (!b) return;
  if (platform::Transform* ready = b->transform().find("Ready")) ready->object().setActive(on);
  if (platform::Transform* locked = b->transform().find("Locked")) locked->object().setActive(!on);
}

void CraneBtn::awake() { SetButons(); }

void CraneBtn::start() {
  road::setPulse(button(btnIndex), true);
  for (int k = 0; k < static_cast<int>(inputBtns.size()); ++k) showState(k, k == btnIndex);
}

void CraneBtn::update() {
  if (!MainBar) return;
  // Without a HUD, briefing is false and the bar stays shown.
  const core::GameHudController* hud = core::GameHudController::instance.get();
  const bool briefing = hud && hud->MissionStatement && hud->MissionStatement->activeInHierarchy();
  // Equal values mean the bar is in the wrong state, so setActive is called only when something
  // has to change.
  if (MainBar->activeSelf() == briefing) MainBar->setActive(!briefing);
}

void CraneBtn::ExecutionCompleted(int index) {
  // Must come first: the choice to play the voice depends on the button that has just finished.
  EncourageSoundPlay();
  const int finished = btnIndex;
  offer(finished, false);
  emptyFill(finished);
  // After button 5 the requested index is ignored. The index returns to 0 at once, but button 0
  // stays locked until the delayed call.
  if (finished > 4) {
    btnIndex = 0;
    invoke("ActiveFirstBtn", kFirstButtonAgain);
    return;
  }
  // With button 2 finished, -1 leads to 3, while 0 leads back to button 0.
  btnIndex = index == -1 ? btnIndex + 1 : index;
  emptyFill(btnIndex);
  offer(btnIndex, true);
}

void CraneBtn::completeAllTask() {
  for (int k = 0; k < static_cast<int>(inputBtns.size()); ++k) {
    offer(k, false);
    emptyFill(k);
  }
}

void CraneBtn::ActiveFirstBtn() {
  // Closes whichever button is open when called directly; on the delayed path that is already
  // button 0, which is locked and then reopened.
  offer(btnIndex, false);
  emptyFill(btnIndex);
  btnIndex = 0;
  offer(0, true);
  emptyFill(0);
}

void CraneBtn::EncourageSoundPlay() {
  if (!encourages(btnIndex)) return;
  if (core::GameHudController* hud = core::GameHudController::instance.get()) hud->VoiceForEncourage();
  else platform::logInfo("CraneBtn: no GameHudController, encouragement voice skipped");
}

void CraneBtn::DisableBtnAnimation() { road::setPulse(button(btnIndex), false); }

void CraneBtn::setIcon(int index, int sprite) const {
  platform::SceneObject* b = button(index);
  if (!b || b->transform().childCount() == 0) return;
  if (sprite < 0 || sprite >= static_cast<int>(AllSprite.size())) {
    platform::logError("CraneBtn on " + object().name() + ": no icon " + std::to_string(sprite) + " in AllSprite");
    return;
  }
  auto* icon = b->transform().child(0).object().getComponent<platform::SpriteAnimator>();
  if (icon) icon->setSprite(AllSprite[static_cast<size_t>(sprite)]);
  // Captions follow the icon, not the button: at level 3 button 0 gets icon 1 and so caption 1.
  // Past the end of the list the old text stays.
  if (sprite >= static_cast<int>(AllCaptions.size())) return;
  if (platform::Transform* caption = b->transform().find("Caption"))
    if (auto* words = caption->object().getComponent<platform::Text>())
      words->setText(AllCaptions[static_cast<size_t>(sprite)]);
}

void CraneBtn::takePlace(int index, int place) const {
  platform::SceneObject* b = button(index);
  platform::SceneObject* p = button(place);
  if (!b || !p) return;
  auto* mine = b->getComponent<platform::RectTransform>();
  const auto* theirs = p->getComponent<platform::RectTransform>();
  if (!mine || !theirs) return;
  // Move the pivot onto the other button's pivot, on screen.
  auto pivotAt = [](const platform::RectTransform& r) {
    const platform::ScreenRect s = r.screenRect();
    return s.min + r.pivot * s.size;
  };
  // Shifting by the difference, not copying the anchored position, allows for different anchors.
  // With pivots at x 100 and 340, an anchored x of 20 becomes 260.
  mine->setAnchoredPosition(mine->anchoredPosition + (pivotAt(*theirs) - pivotAt(*mine)));
}

// Meant to run once per loaded bar, because moves start from the current places: a second run at
// level 2 would put button 3 on top of button 4. Other modes, and levels without a row, keep the
// scene's own arrangement.
void CraneBtn::SetButons() {
  const platform::KeyValueStore& store = platform::prefs();
  if (store.getInt(core::keys::SelectedMode) != static_cast<int>(core::GameMode::Bridge)) return;
  const int level = store.getInt(core::keys::CurrentLevel);
  for (const BarLayout& layout : barLayouts()) {
    if (layout.level != level) continue;
    for (const auto& [b, sprite] : layout.icons) setIcon(b, sprite);
    for (const auto& [b, place] : layout.moves) takePlace(b, place);
    for (const int b : layout.hidden)
      if (platform::SceneObject* obj = button(b)) obj->setActive(false);
    return;
  }
}

}  // namespace cranes
