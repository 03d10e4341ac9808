/*
 * Keeps the volume and quality in use, their keys in the store and the colours of the buttons in
 * step. Sound is observed, by comparing the volume with shownOff_ in update; quality is pushed,
 * through ChooseQuality. Both end in showChoices, which repaints from the audio module and the
 * store. applyStoredSettings runs the other way, from store to modules, and needs no panel.
 */
#include "frontend/settings_panel.h"

#include "core/progress_keys.h"
#include "platform/store/kv_store.h"
#include "platform/ui/audio.h"
#include "platform/ui/render.h"
#include "platform/ui/widgets.h"

namespace frontend {

namespace keys = core::keys;

namespace {

// One below the lowest level, which lets showChoices turn a button's index into a choice by
// subtracting 1.
constexpr int kAutomatic = -1;

void paint(const SettingsPanel::ObjectRef& o, platform::Color c) {
  if (!o) return;
  if (auto* img = o->getComponent<platform::Image>()) img->color = c;
}

bool soundOff() { return platform::audio().volume() <= 0; }

// The stored choice: automatic when absent or out of range (a store edited by hand).
int storedQuality(const platform::KeyValueStore& store) {
  if (!store.hasKey(keys::QualityChoice)) return kAutomatic;
  const int v = store.getInt(keys::QualityChoice, kAutomatic);
  // A stored -1 fails this range test too and so comes back as automatic.
  return v >= 0 && v < platform::RenderSettings::kQualityLevels ? v : kAutomatic;
}

}  // namespace

void SettingsPanel::reflect(platform::TypeBuilder<SettingsPanel>& t) {
  using S = SettingsPanel;
  t.field("SoundOn", &S::SoundOn)
      .field("SoundOff", &S::SoundOff)
      .field("QualityButtons", &S::QualityButtons)
      .field("chosenColor", &S::chosenColor)
      .field("idleColor", &S::idleColor)
      .method("ChooseQuality", &S::ChooseQuality);
}

void SettingsPanel::onEnable() { showChoices(); }

// showChoices refreshes shownOff_, so the store is written once per change and not every frame.
void SettingsPanel::update() {
  // The sound buttons set the volume through the menu; what they set is kept the moment it changes.
  if (soundOff() == shownOff_) return;
  platform::prefs().setInt(keys::SoundOff, soundOff() ? 1 : 0);
  showChoices();
}

void SettingsPanel::ChooseQuality(int level) {
  if (level < kAutomatic || level >= platform::RenderSettings::kQualityLevels) level = kAutomatic;
  // Stored before showChoices runs, since that reads the choice back from the store.
  platform::prefs().setInt(keys::QualityChoice, level);
  engine().module<platform::RenderModule>().setPlayerQualityChoice(level == kAutomatic ? std::nullopt
                                                                                       : std::optional<int>(level));
  showChoices();
}

void SettingsPanel::showChoices() {
  shownOff_ = soundOff();
  paint(SoundOn, shownOff_ ? idleColor : chosenColor);
  paint(SoundOff, shownOff_ ? chosenColor : idleColor);
  const int quality = storedQuality(platform::prefs());
  // Button 0 stands for -1, automatic, and button 3 for level 2.
  for (size_t i = 0; i < QualityButtons.size(); ++i)
    paint(QualityButtons[i], static_cast<int>(i) - 1 == quality ? chosenColor : idleColor);
}

void applyStoredSettings(platform::Engine& engine) {
  const platform::KeyValueStore& store = engine.module<platform::KeyValueStore>();
  engine.module<platform::AudioModule>().setVolume(store.getInt(keys::SoundOff) == 1 ? 0 : 1);
  // An automatic choice is not passed on, which leaves the render module as it is.
  if (const int quality = storedQuality(store); quality != kAutomatic)
    engine.module<platform::RenderModule>().setPlayerQualityChoice(quality);
}

}  // namespace frontend
