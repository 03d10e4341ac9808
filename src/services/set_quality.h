// The quality level from the device's measured frame rate. The first time (no "AvgFPS" stored) it
// samples the frame time every sampleGap frames, MaxSamples times, stores the average rate and applies
// it; from then on every enabling applies the stored rate at once.
#pragma once

#include "platform/engine/engine.h"

namespace services {

class SetQuality : public platform::Component {
  ROADCREW_TYPE(SetQuality)
 public:
  bool checkFPS = false;  // sampling runs only when set
  bool isSampling = false;
  int samplesCounter = 0;
  int MaxSamples = 500;
  float totalFps = 0;  // the sum of the sampled frame times, in seconds
  int sampleGap = 5;
  int sampleGapCounter = 0;
  float finalFps = 0;

  static void reflect(platform::TypeBuilder<SetQuality>& t);

  void onEnable() override;
  void update() override;

  void SetQualitySetting(float fps);
  void CalcuatePFS();

 private:
  bool toldWhyNoSampling_ = false;
};

// The quality level for a frame rate and a graphics grade.
int qualityLevelForFps(float fps, int graphics);

}  // namespace services
