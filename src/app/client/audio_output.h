// Sound through SDL2. Every frame the client hands over what the scene's audio sources say they play
// (each source's clip and its one-shots, at their volumes times the global volume); a mixer on SDL's
// audio thread plays those voices, keeping each one's place from frame to frame.
//
// A clip sounds as its WAV file in content/assets when it names one, else as the sound its synth name
// makes (sound_synth.h). Nothing sounds while the application is paused (minimized, a full-screen ad),
// and a voice takes a few milliseconds to come in or go, so starts and stops never click.
//
// With no audio device the client runs silent and says so once in the log.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

namespace app {

class AudioOutput {
 public:
  // Opens the default audio device, or logs why there is none.
  AudioOutput(platform::Engine& engine, std::filesystem::path assetsDir);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool open() const { return device_ != 0; }
  // Brings the mixer's voices in line with the scene's audio sources; call once a frame.
  void update(platform::Engine& engine);

 private:
  struct Sound {
    std::vector<float> samples;  // mono, at the device's rate
  };
  struct Voice {
    uint64_t key = 0;  // 0: the slot is free
    const Sound* sound = nullptr;
    size_t position = 0;
    bool loop = false;
    float volume = 0;  // where gain is heading
    float gain = 0;    // what it is now, moved towards volume sample by sample
    bool seen = false;
    bool finished = false;  // played to its end; kept until its source stops asking for it
  };
  // A voice the scene asks for this frame.
  struct Want {
    uint64_t key;
    const Sound* sound;
    double seconds;  // into the clip
    bool loop;
    float volume;
  };
  static constexpr size_t kVoices = 64;

  static void callback(void* self, uint8_t* stream, int bytes);
  void mix(float* out, int frames);

  // The clip's samples, made or loaded the first time it plays.
  const Sound* sound(platform::Engine& engine, const platform::AudioClip& clip);
  bool loadWav(const std::filesystem::path& file, Sound& out) const;
  void collect(platform::SceneObject& obj);
  void apply(const Want& want);

  std::filesystem::path assetsDir_;
  uint32_t device_ = 0;  // SDL_AudioDeviceID
  int rate_ = 48000;
  int channels_ = 2;
  bool paused_ = false;

  // Touched by the audio thread, under the device's lock.
  std::array<Voice, kVoices> voices_{};

  // Main thread only. Sounds are never dropped while the device is open: voices point into them. Clips
  // are shared assets, which live as long as the engine.
  std::map<const platform::AudioClip*, std::unique_ptr<Sound>> sounds_;
  std::vector<platform::AudioSource*> sources_;  // reused every frame
  std::vector<Want> wants_;
};

}  // namespace app
