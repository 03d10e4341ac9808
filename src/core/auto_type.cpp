/*
 * Shows a level's picture and types its briefing into the label when the component is enabled.
 * Stored progress selects both, then each typing runs as a routine that shares its progress record
 * with typing_. A typing ends either by reaching its last letter or by ShowWholeText adding the
 * rest, and both ways meet in endTyping, which relies on typing_ being updated first.
 */
#include "core/auto_type.h"

#include "core/briefing_texts.h"
#include "core/progress_keys.h"
#include "platform/store/kv_store.h"
#include "platform/ui/audio.h"
#include "platform/ui/widgets.h"

namespace core {

namespace {

// The three longest road briefings go out a letter a frame.
bool typedWithoutPause(int levelIndex) { return levelIndex == 4 || levelIndex == 5 || levelIndex == 8; }

}  // namespace

void AutoType::reflect(platform::TypeBuilder<AutoType>& t) {
  t.field("PlayButton", &AutoType::PlayButton)
      .required()
      .field("letterPause", &AutoType::letterPause)
      .field("AudioSource", &AutoType::AudioSource)
      .field("message", &AutoType::message)
      .field("CurrImageMode1", &AutoType::CurrImageMode1)
      .required()
      .field("CurrImageMode2", &AutoType::CurrImageMode2)
      .required()
      .field("ThambnailsAllMode1", &AutoType::ThambnailsAllMode1)
      .field("Mode2ThambnailsAll", &AutoType::Mode2ThambnailsAll)
      .field("textobj", &AutoType::textobj)
      .field("Levelno", &AutoType::Levelno)
      .field("CharText", &AutoType::CharText)
      .field("SkipButton", &AutoType::SkipButton)
      .method("ShowWholeText", &AutoType::ShowWholeText);
}

void AutoType::onEnable() {
  const platform::KeyValueStore& store = platform::prefs();
  Levelno = store.getInt(keys::CurrentLevel);
  AudioSource = getComponent<platform::AudioSource>();
  textobj = getComponent<platform::Text>();
  if (!textobj) platform::logWarning("AutoType on '" + object().name() + "' has no Text: the briefing is not shown");

  const int mode = store.getInt(keys::SelectedMode);
  switch (static_cast<GameMode>(mode)) {
    case GameMode::Road:
    case GameMode::Transport:
      showThumbnail(*CurrImageMode1, *CurrImageMode2, ThambnailsAllMode1);
      break;
    case GameMode::Bridge:
      showThumbnail(*CurrImageMode2, *CurrImageMode1, Mode2ThambnailsAll);
      break;
    // Any other stored mode gets neither picture nor text, and both images stay as they were.
    default:
      return;
  }
  const std::string_view briefing = briefingText(mode, Levelno);
  if (briefing.empty()) return;
  message = briefing;
  // Level indexes repeat across modes, so a bridge level with index 4, 5 or 8 keeps its normal
  // pause.
  if (mode != static_cast<int>(GameMode::Bridge) && typedWithoutPause(Levelno)) letterPause = 0;
  startTyping(message);
}

void AutoType::showThumbnail(platform::Image& shown, platform::Image& hidden, const std::vector<std::string>& sprites) {
  shown.object().setActive(true);
  hidden.object().setActive(false);
  // Tested before the cast to size_t, which would turn a negative level into a huge index. The
  // images are already switched by now, so a level without a sprite leaves the shown image with
  // its earlier one.
  if (Levelno < 0 || Levelno >= static_cast<int>(sprites.size())) {
    platform::logWarning("AutoType has no thumbnail for level " + std::to_string(Levelno));
    return;
  }
  shown.setSprite(sprites[static_cast<size_t>(Levelno)]);
}

void AutoType::startTyping(const std::string& statement) {
  CharText = statement;
  auto typing = std::make_shared<Typing>();
  typing->letters = CharText;
  // Listed before the routine starts, so ShowWholeText can find it and endTyping can tell whether
  // another typing remains.
  typing_.push_back(typing);
  if (SkipButton) SkipButton->setActive(true);
  typing->routine = startRoutine(TypeText(typing));
}

// The pointer is taken by value: the routine's own copy keeps the record alive across waits, even
// after typing_ has been cleared.
platform::Routine AutoType::TypeText(std::shared_ptr<Typing> typing) {
  if (AudioSource) AudioSource->setEnabled(true);
  while (typing->typed < typing->letters.size()) {
    // Appended to what the label shows: typing again types the text again.
    if (textobj) textobj->text += typing->letters[typing->typed];
    // Counted before the wait, so a typing stopped during the pause has an exact count. With
    // "Bridge" stopped at typed = 2, ShowWholeText adds "idge" and no letter is doubled or lost.
    ++typing->typed;
    co_await platform::wait(letterPause);
  }
  // Removed before endTyping, which hides the skip button only once typing_ is empty.
  std::erase(typing_, typing);
  endTyping();
  co_await platform::wait(letterPause);
}

void AutoType::ShowWholeText() {
  if (typing_.empty()) return;
  for (const std::shared_ptr<Typing>& typing : typing_) {
    // Stopped first, so the routine can't wake later and run its own ending a second time. Where
    // several typings overlap, their remainders are added in the order they were started.
    stopRoutine(typing->routine);
    if (textobj) textobj->text += typing->letters.substr(typing->typed);
    typing->typed = typing->letters.size();
  }
  typing_.clear();
  endTyping();
}

void AutoType::endTyping() {
  if (AudioSource) AudioSource->setEnabled(false);
  // Runs when the first of several typings finishes, so the play button can appear while another
  // is still adding letters.
  PlayButton->setActive(true);
  // Kept while another typing is under way, which a press still ends.
  if (SkipButton && typing_.empty()) SkipButton->setActive(false);
}

}  // namespace core
