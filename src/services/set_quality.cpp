#include "services/set_quality.h"

#include <limits>

#include "core/progress_keys.h"
#include "platform/store/kv_store.h"
#include "platform/ui/render.h"

namespace services {

void SetQuality::reflect(platform::TypeBuilder<SetQuality>& t) {
  t.field("checkFPS", &SetQuality::checkFPS)
      .field("isSampling", &SetQuality::isSampling)
      .field("samplesCounter", &SetQuality::samplesCounter)
      .field("MaxSamples", &SetQuality::MaxSamples)
      .field("totalFps", &SetQuality::totalFps)
      .field("sampleGap", &SetQuality::sampleGap)
      .field("sampleGapCounter", &SetQuality::sampleGapCounter)
      .field("finalFps", &SetQuality::finalFps)
      .method("SetQualitySetting", &SetQuality::SetQualitySetting)
      .method("CalcuatePFS", &SetQuality::CalcuatePFS);
}

int qualityLevelForFps(float fps, int graphics) {
  if (fps <= 18) return 0;
  if (fps < 25) return 1;
  return graphics >= 3 ? 2 : 1;
}

void SetQuality::onEnable() {
  const platform::KeyValueStore& store = platform::prefs();
  if (store.hasKey(core::keys::AvgFPS)) {
    isSampling = false;  // a stored rate ends the measuring for good
    SetQualitySetting(store.getFloat(core::keys::AvgFPS));
  } else if (engine().options().simulatedClock) {
    // Every simulated frame is 1/60 s whatever the machine does: storing that as the device's rate
    // would fix the level of every later windowed run on this data folder.
    if (!toldWhyNoSampling_) {
      engine().log().info("SetQuality: no frame-rate sampling on the simulated clock");
      toldWhyNoSampling_ = true;
    }
  } else {
    isSampling = true;
  }
  totalFps = 0;
  finalFps = 0;
  samplesCounter = 0;
  MaxSamples = 50;
  sampleGap = 5;
  sampleGapCounter = 0;
}

void SetQuality::update() {
  if (checkFPS) CalcuatePFS();
}

void SetQuality::CalcuatePFS() {
  if (!isSampling) return;
  if (sampleGapCounter == sampleGap) {
    if (samplesCounter < MaxSamples) {
      totalFps += engine().time().deltaTime;
      ++samplesCounter;
      sampleGapCounter = 0;
    } else {
      isSampling = false;
      // Frames sampled at time scale 0 took no time: an unbounded rate, the top of the rule.
      const float meanFrame = samplesCounter > 0 ? totalFps / samplesCounter : 0;
      finalFps = meanFrame > 0 ? 1 / meanFrame : std::numeric_limits<float>::infinity();
      platform::prefs().setFloat(core::keys::AvgFPS, finalFps);
      SetQualitySetting(finalFps);
    }
  }
  ++sampleGapCounter;
}

void SetQuality::SetQualitySetting(float fps) {
  const int graphics = platform::prefs().getInt(core::keys::Graphics);
  engine().module<platform::RenderModule>().setQualityLevel(qualityLevelForFps(fps, graphics));
}

}  // namespace services
