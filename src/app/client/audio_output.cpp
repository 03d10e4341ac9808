/*
 * Plays the scene's audio sources through an SDL device, split between two threads. Each update on
 * the main thread walks the scene, turns what is playing into wants, then under the device lock
 * matches them by key to a fixed set of voices. SDL's audio thread calls back into the mixer,
 * which advances those voices and adds them into the output. Samples are made or loaded before the
 * lock is taken and cached by clip, and voices only point at them.
 */
#include "app/client/audio_output.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "app/client/sound_synth.h"
#include "platform/ui/audio.h"

namespace app {

namespace {

// How far the mixer may drift from where a source says its clip is before it jumps there (a clip
// played again from its start).
constexpr double kResyncSeconds = 0.15;
// A voice fades in and out over this long.
constexpr float kRampSeconds = 0.005f;

// Identifies a voice from one frame to the next. The start time is part of it, so the same clip
// shot twice from one source at different times gets two voices. 0 marks a free slot, so a hash of
// 0 becomes 1.
uint64_t voiceKey(const void* source, const void* clip, double startedAt) {
  uint64_t h = reinterpret_cast<uintptr_t>(source) * 0x9E3779B97F4A7C15ull;
  h ^= reinterpret_cast<uintptr_t>(clip) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
  h ^= std::bit_cast<uint64_t>(startedAt) + 0x85EBCA77C2B2AE63ull + (h << 6) + (h >> 2);
  return h ? h : 1;
}

// Sound libraries tell stderr about every card they look for and don't find before SDL gives up; the
// one log line this makes says all of that. Restores stderr when it goes.
class QuietStderr {
 public:
  // Works on the descriptor itself, so output that C libraries write directly is caught too. If
  // either dup or open fails, stderr stays where it was.
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

}  // namespace

AudioOutput::AudioOutput(platform::Engine& engine, std::filesystem::path assetsDir)
    : assetsDir_(std::move(assetsDir)) {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine.log().warning(std::string("No audio device (") + SDL_GetError() + "): the game runs silent");
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  // Only the rate and channel count may come back different. The sample format is not negotiable,
  // so SDL converts if it must and the mixer can count on floats.
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioOutput::callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (!device_) {
    engine.log().warning(std::string("No audio device (") + SDL_GetError() + "): the game runs silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  rate_ = have.freq;
  channels_ = std::max<int>(have.channels, 1);
  // SDL opens a device paused. The callback starts only here, once the rate and channel count it
  // reads are set.
  SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
  if (!device_) return;
  // Closing ends the callbacks before the voices and sounds they read are destroyed with the
  // members.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// ---------------------------------------------------------------------------------------------------------
// the main thread: what should sound
// ---------------------------------------------------------------------------------------------------------

void AudioOutput::collect(platform::SceneObject& obj) {
  // An inactive object ends the walk here, so its children are not visited either.
  if (!obj.activeInHierarchy()) return;
  for (const auto& c : obj.components())
    if (auto* s = dynamic_cast<platform::AudioSource*>(c.get()); s && s->enabled()) sources_.push_back(s);
  for (const platform::Transform* child : obj.transform().children()) collect(child->object());
}

void AudioOutput::update(platform::Engine& engine) {
  if (!device_) return;
  sources_.clear();
  wants_.clear();
  for (platform::SceneObject* root : engine.roots()) collect(*root);
  const double now = engine.time().unscaledTime;
  // Sounds are made or loaded here, before the lock: the audio thread must never wait on a file.
  for (platform::AudioSource* s : sources_) {
    const float volume = s->effectiveVolume();
    if (const platform::AudioClip* clip = s->clip.get(); clip && s->isPlaying())
      if (const Sound* snd = sound(engine, *clip))
        wants_.push_back({voiceKey(s, clip, -1), snd, s->time(), s->loop, volume});
    for (const platform::AudioSource::Voice& shot : s->oneShots())
      if (const platform::AudioClip* clip = shot.clip.get())
        if (const Sound* snd = sound(engine, *clip))
          wants_.push_back({voiceKey(s, clip, shot.startedAt), snd, now - shot.startedAt, false,
                            volume * shot.volumeScale});
  }

  // Holds the callback off, so the mixer sees either the last frame's voices or this frame's,
  // never a mixture.
  SDL_LockAudioDevice(device_);
  paused_ = engine.applicationPaused();
  for (Voice& v : voices_) v.seen = false;
  for (const Want& w : wants_) apply(w);
  for (Voice& v : voices_) {
    if (!v.key || v.seen) continue;
    // Gone from the scene: faded out, then the slot is free.
    v.volume = 0;
    // The mixer brings gain down to exactly 0, so a later update frees the slot. While paused,
    // gain stands still and the slot stays taken.
    if (v.gain <= 0 || v.finished) v = Voice{};
  }
  SDL_UnlockAudioDevice(device_);
}

void AudioOutput::apply(const Want& w) {
  const size_t length = w.sound->samples.size();
  const auto at = static_cast<size_t>(std::max(w.seconds, 0.0) * rate_);
  Voice* voice = nullptr;
  for (Voice& v : voices_)
    if (v.key == w.key) voice = &v;
  if (voice) {
    voice->seen = true;
    voice->volume = w.volume;
    voice->loop = w.loop;
    const size_t place = voice->finished ? length : voice->position;
    const size_t apart = place > at ? place - at : at - place;
    // In a loop the distance is measured the short way round: with 48000 samples, a voice at 47900
    // and a source at 100 are 200 apart, not 47800.
    const size_t drift = w.loop && length > 0 ? std::min(apart % length, length - apart % length) : apart;
    // At 48000 Hz the limit is 7200 samples. Smaller differences are left alone, since the mixer
    // runs in blocks and the scene in frames. A clip that doesn't loop is moved only to a place
    // inside it.
    if (static_cast<double>(drift) > kResyncSeconds * rate_ && (w.loop || at < length)) {
      voice->position = w.loop && length > 0 ? at % length : at;
      voice->finished = false;
    }
    return;
  }
  if (!w.loop && at >= length) return;  // over before it was heard
  for (Voice& v : voices_) {
    if (v.key) continue;
    // Gain starts at 0 so the mixer fades it in, and seen is set so the sweep after this doesn't
    // take the voice for a gone one.
    v = Voice{w.key, w.sound, w.loop && length > 0 ? at % length : at, w.loop, w.volume, 0, true, false};
    return;
  }
  // Every slot sounds already: one more voice would not be heard among them.
}

const AudioOutput::Sound* AudioOutput::sound(platform::Engine& engine, const platform::AudioClip& clip) {
  // A clip that gave no samples is cached as well, so its file is not tried again and its warning
  // comes once.
  if (const auto it = sounds_.find(&clip); it != sounds_.end()) return it->second.get();
  auto snd = std::make_unique<Sound>();
  if (!clip.file.empty() && !loadWav(assetsDir_ / clip.file, *snd))
    engine.log().warning("Audio clip " + clip.assetName() + ": '" + clip.file + "' couldn't be read" +
                         (clip.synth.empty() ? "; it stays silent" : "; its synth sound plays instead"));
  if (snd->samples.empty() && !clip.synth.empty()) {
    if (!knownSynth(clip.synth))
      engine.log().warning("Audio clip " + clip.assetName() + ": no sound is made for '" + clip.synth +
                           "'; it plays as a plain tone");
    snd->samples = synthesize(clip.synth, clip.length, rate_);
  }
  return sounds_.emplace(&clip, std::move(snd)).first->second.get();
}

bool AudioOutput::loadWav(const std::filesystem::path& file, Sound& out) const {
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(file.c_str(), &spec, &data, &bytes)) return false;
  SDL_AudioCVT cvt{};
  const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, rate_);
  if (built < 0) {
    SDL_FreeWAV(data);
    return false;
  }
  // SDL converts in place, so the buffer must hold the largest stage: going from 16-bit samples to
  // floats alone doubles the bytes.
  std::vector<Uint8> buffer(static_cast<size_t>(bytes) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(buffer.data(), data, bytes);
  SDL_FreeWAV(data);
  cvt.len = static_cast<int>(bytes);
  cvt.buf = buffer.data();
  if (built > 0 && SDL_ConvertAudio(&cvt) != 0) return false;
  // A result of 0 from building means the file already has the wanted format, and its bytes are
  // taken as they are.
  const size_t converted = built > 0 ? static_cast<size_t>(cvt.len_cvt) : bytes;
  out.samples.resize(converted / sizeof(float));
  std::memcpy(out.samples.data(), buffer.data(), out.samples.size() * sizeof(float));
  return true;
}

// ---------------------------------------------------------------------------------------------------------
// the audio thread
// ---------------------------------------------------------------------------------------------------------

void AudioOutput::callback(void* self, uint8_t* stream, int bytes) {
  auto* out = static_cast<AudioOutput*>(self);
  // Bytes to frames: 8192 bytes are 2048 floats, or 1024 frames in stereo.
  out->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)) / out->channels_);
}

void AudioOutput::mix(float* out, int frames) {
  // Voices are added to the buffer, so it must start at zero. This also makes a paused mix silent,
  // with positions and gains left where they are.
  std::fill(out, out + static_cast<ptrdiff_t>(frames) * channels_, 0.0f);
  if (paused_) return;
  // The most gain may change per sample: at 48000 Hz a full fade takes 240 samples, so this is
  // 1/240.
  const float step = 1.0f / (kRampSeconds * static_cast<float>(rate_));
  for (Voice& v : voices_) {
    if (!v.key || v.finished) continue;
    const std::vector<float>& samples = v.sound->samples;
    const size_t length = samples.size();
    for (int i = 0; i < frames; ++i) {
      // Checked before each read, so a loop wraps in the middle of a block. An empty clip finishes
      // even when looped, as it has no sample to read.
      if (v.position >= length) {
        if (!v.loop || length == 0) {
          v.finished = true;
          break;
        }
        v.position = 0;
      }
      v.gain += std::clamp(v.volume - v.gain, -step, step);
      const float s = samples[v.position++] * v.gain;
      for (int c = 0; c < channels_; ++c) out[i * channels_ + c] += s;
    }
  }
  // Clamped only after all voices are summed: 0.8 and 0.7 together make 1.5, which goes out as 1.
  for (int i = 0; i < frames * channels_; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace app
