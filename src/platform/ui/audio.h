// Audio as data: clips, sources and the global volume. The client mixes what the sources say is
// playing; headless runs only keep the books.
//
// A source plays while it is enabled on an active object: one that plays on enable starts then, and
// disabling or hiding it stops everything it plays. One-shots layer over the current clip. Playback runs
// on real time, as sound does while the game is paused.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"

namespace platform {

class AudioClip : public Asset {
  ROADCREW_TYPE(AudioClip)
 public:
  float length = 1;    // seconds
  std::string file;    // a WAV in content/assets, if the clip is shipped
  std::string synth;   // else the name of a sound the client synthesizes ("click", "beep", ...)

  static void reflect(TypeBuilder<AudioClip>& t);
};

class AudioSource : public Component {
  ROADCREW_TYPE(AudioSource)
 public:
  struct Voice {
    Ref<AudioClip> clip;
    double startedAt = 0;  // real time since start
    float volumeScale = 1;
  };

  Ref<AudioClip> clip;
  float volume = 1;  // 0..1
  bool loop = false;
  bool playOnEnable = false;
  bool mute = false;

  static void reflect(TypeBuilder<AudioSource>& t);

  // Changing the clip stops the one playing; one-shots go on.
  void setClip(AudioClip* c);
  // By shared-asset name; false, and no change, when there is no such clip.
  bool setClip(std::string_view clipName);
  void setVolume(float v) { volume = v; }
  // Starts the clip from its beginning; does nothing (and says so) on a disabled or hidden source.
  void play();
  // Layers a clip over whatever plays; the source's clip is left as it is.
  void playOneShot(AudioClip* c, float volumeScale = 1);
  // Stops the clip and every one-shot.
  void stop();

  // The clip plays (looping, or not yet at its end).
  bool isPlaying() const;
  // Seconds into the clip; 0 when it does not play.
  float time() const;
  // One-shots still sounding, oldest first.
  const std::vector<Voice>& oneShots() const;
  // What the client mixes at: volume x the global volume, 0 when muted.
  float effectiveVolume() const;

  void onEnable() override;
  void onDisable() override;

 private:
  double now() const;
  void pruneOneShots() const;

  bool playing_ = false;
  double startedAt_ = 0;
  mutable std::vector<Voice> oneShots_;
};

// The global volume (a listener's), 0..1.
class AudioModule : public EngineModule {
 public:
  explicit AudioModule(Engine&) {}
  float volume() const { return volume_; }
  void setVolume(float v) { volume_ = math::clamp01(v); }

 private:
  float volume_ = 1;
};

AudioModule& audio();

}  // namespace platform
