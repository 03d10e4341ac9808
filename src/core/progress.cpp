/*
 * Drives the bar from the shared progress value and, when `doneText` is set, runs a small state
 * machine around completion. A value of 1 or more shows the full bar and sets wasComplete_; the
 * next drop starts a hold, and normal drawing resumes when it runs out. resetProgress clears both
 * the hold state and the shared value itself.
 */
#include "core/progress.h"

#include <cmath>

#include "platform/ui/widgets.h"

namespace core {

void ProgressBarHandler::reflect(platform::TypeBuilder<ProgressBarHandler>& t) {
  t.field("progress", &ProgressBarHandler::progress).required()
      .field("filler", &ProgressBarHandler::filler)
      .field("text", &ProgressBarHandler::text)
      .field("LastValue", &ProgressBarHandler::LastValue)
      .field("doneText", &ProgressBarHandler::doneText)
      .field("doneSeconds", &ProgressBarHandler::doneSeconds);
}

void ProgressBarHandler::resetProgress() {
  // Every show and hide of the bar starts the machine's progress over.
  if (progress) progress->progressvalue = 0;
  wasComplete_ = false;
  holdLeft_ = 0;
}

void ProgressBarHandler::update() {
  if (!progress) return;
  const float value = progress->progressvalue;
  if (!doneText.empty()) {
    if (holdLeft_ > 0) {
      holdLeft_ -= engine().time().deltaTime;
      if (holdLeft_ > 0) return;
      wasComplete_ = false;
      // -1 lies outside 0..1, so updateLabel can't take the new value for one already drawn.
      LastValue = -1;  // the label shows the new task's value at once
    } else if (wasComplete_ && value < 1) {
      holdLeft_ = doneSeconds;
      show(1, doneText);
      return;
    }
    if (value >= 1) {
      wasComplete_ = true;
      show(1, doneText);
      return;
    }
  }
  if (filler) filler->setFillAmount(value);
  updateLabel();
}

void ProgressBarHandler::show(float fill, const std::string& label) {
  if (filler) filler->setFillAmount(fill);
  if (text && text->text != label) text->setText(label);
  LastValue = -1;
}

void ProgressBarHandler::updateLabel() {
  const float value = progress->progressvalue;
  if (value == LastValue) return;
  LastValue = value;
  if (!text) return;
  if (value > 1) {
    text->setText("100%");
  } else {
    // 0.456 reads "46%"; rounding also makes 0.996 read "100%" before the task is complete.
    text->setText(std::to_string(static_cast<int>(std::lround(value * 100.0f))) + "%");
  }
}

}  // namespace core
