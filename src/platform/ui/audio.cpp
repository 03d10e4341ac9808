/*
 * Keeps the record of what a source plays without making any sound. Nothing advances per frame:
 * play() and playOneShot() stamp a start time on the unscaled clock, and the queries compare it
 * with now() and the clip's length. Disabling a source goes through stop(), which drops the clip's
 * playback and the one-shots together.
 */
#include "platform/ui/audio.h"

#include <algorithm>
#include <cmath>

namespace platform {

void AudioClip::reflect(TypeBuilder<AudioClip>& t) {
  t.field("length", &AudioClip::length).field("file", &AudioClip::file).field("synth", &AudioClip::synth);
}

void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("loop", &AudioSource::loop)
      .field("playOnEnable", &AudioSource::playOnEnable)
      .field("mute", &AudioSource::mute)
      .method("play", &AudioSource::play)
      .method("stop", &AudioSource::stop)
      .method("setVolume", &AudioSource::setVolume);
}

double AudioSource::now() const { return engine().time().unscaledTime; }

// Setting the clip already held returns early and lets it play on; a different one stays silent
// until play().
void AudioSource::setClip(AudioClip* c) {
  if (clip.get() == c) return;
  clip = Ref<AudioClip>(c);
  playing_ = false;
}

bool AudioSource::setClip(std::string_view clipName) {
  AudioClip* c = engine().assets().get<AudioClip>(clipName);
  if (!c) {
    engine().log().warning("AudioSource on " + object().name() + ": no audio clip '" + std::string(clipName) + "'");
    return false;
  }
  setClip(c);
  return true;
}

void AudioSource::play() {
  if (!isActiveAndEnabled() || isDestroying()) {
    engine().log().warning("AudioSource on " + object().name() + " can't play: it is disabled or hidden");
    return;
  }
  // With no clip set, the source ends up not playing, without a warning.
  playing_ = clip.get() != nullptr;
  startedAt_ = now();
}

void AudioSource::playOneShot(AudioClip* c, float volumeScale) {
  if (!c) return;
  if (!isActiveAndEnabled() || isDestroying()) {
    engine().log().warning("AudioSource on " + object().name() + " can't play: it is disabled or hidden");
    return;
  }
  pruneOneShots();
  oneShots_.push_back({Ref<AudioClip>(c), now(), volumeScale});
}

void AudioSource::stop() {
  playing_ = false;
  oneShots_.clear();
}

// playing_ stays true after a clip runs out; the end is worked out here from the clock.
bool AudioSource::isPlaying() const {
  const AudioClip* c = clip.get();
  if (!playing_ || !c || !isActiveAndEnabled()) return false;
  return loop || now() - startedAt_ < c->length;
}

float AudioSource::time() const {
  if (!isPlaying()) return 0;
  const double elapsed = now() - startedAt_;
  const float length = clip->length;
  // A looping clip of length 2 started 5 seconds ago is at 1.
  return static_cast<float>(loop && length > 0 ? std::fmod(elapsed, static_cast<double>(length)) : elapsed);
}

// Const, with oneShots_ mutable, so that merely reading oneShots() can drop ended voices. Erasing
// keeps the rest in order, oldest first.
void AudioSource::pruneOneShots() const {
  const double t = now();
  std::erase_if(oneShots_, [t](const Voice& v) {
    const AudioClip* c = v.clip.get();
    return !c || t - v.startedAt >= c->length;
  });
}

const std::vector<AudioSource::Voice>& AudioSource::oneShots() const {
  pruneOneShots();
  return oneShots_;
}

float AudioSource::effectiveVolume() const {
  return mute ? 0 : math::clamp01(volume) * engine().module<AudioModule>().volume();
}

void AudioSource::onEnable() {
  if (playOnEnable && clip) play();
}

// Enabling again does not resume what was cut off; playOnEnable starts the clip from its
// beginning.
void AudioSource::onDisable() { stop(); }

AudioModule& audio() { return Engine::current()->module<AudioModule>(); }

}  // namespace platform
