#include "core/progress.h"

#include <cmath>

#include "platform/ui/widgets.h"

namespace core {

void ProgressBarHandler::reflect(platform::TypeBuilder<ProgressBarHandler>& t) {
  t.field("progress", &ProgressBarHandler::progress).required()
      .field("filler", &ProgressBarHandler::filler)
      .field("text", &ProgressBarHandler::text)
      .field("LastValue", &ProgressBarHandler::LastValue);
}

void ProgressBarHandler::resetProgress() {
  // Every show and hide of the bar starts the machine's progress over.
  if (progress) progress->progressvalue = 0;
}

void ProgressBarHandler::update() {
  if (!progress) return;
  if (filler) filler->setFillAmount(progress->progressvalue);
  updateLabel();
}

void ProgressBarHandler::updateLabel() {
  const float value = progress->progressvalue;
  if (value == LastValue) return;
  LastValue = value;
  if (!text) return;
  if (value > 1) {
    text->setText("100%");
  } else {
    text->setText(std::to_string(static_cast<int>(std::lround(value * 100.0f))) + "%");
  }
}

}  // namespace core
