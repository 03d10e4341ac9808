/*
 * Turns a sound's name into a Kind through kKinds, then computes that kind's waveform one sample
 * at a time. The pitched parts depend on the time t alone; the noisy ones carry the generator, and
 * for water and whoosh a low-pass value, from sample to sample, so the loop must run in order.
 * Both start afresh in each call, so equal arguments give equal samples.
 */
#include "app/client/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/client/name_match.h"

namespace app {

namespace {

enum class Kind { Tone, Click, Beep, Coin, Success, Fail, Engine, Horn, Drill, Water, Whoosh };

struct Entry {
  std::string_view word;
  Kind value;
};

// No word may map to Kind::Tone: that value stands for no match, and knownSynth() would report the
// word as unknown.
constexpr Entry kKinds[] = {
    {"click", Kind::Click},     {"tap", Kind::Click},       {"beep", Kind::Beep},       {"blip", Kind::Beep},
    {"coin", Kind::Coin},       {"reward", Kind::Coin},     {"success", Kind::Success}, {"win", Kind::Success},
    {"complete", Kind::Success}, {"fail", Kind::Fail},      {"lose", Kind::Fail},       {"error", Kind::Fail},
    {"engine", Kind::Engine},   {"motor", Kind::Engine},    {"truck", Kind::Engine},    {"horn", Kind::Horn},
    {"drill", Kind::Drill},     {"crane", Kind::Drill},     {"hydraulic", Kind::Drill}, {"water", Kind::Water},
    {"spray", Kind::Water},     {"pour", Kind::Water},      {"whoosh", Kind::Whoosh},   {"swipe", Kind::Whoosh},
    {"wipe", Kind::Whoosh},
};

constexpr float kTwoPi = 6.28318531f;

// A small fixed-seed generator: the same name always makes the same sound.
struct Noise {
  // Must not be 0: shifts and xors of 0 give 0, and next() would return -1 for ever.
  uint32_t state = 0x9E3779B9u;
  float next() {
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// Rises over `attack` seconds and falls away over the last `release` ones, so nothing starts or stops
// with a click.
float envelope(float t, float length, float attack, float release) {
  // A ramp of 0 is skipped, not divided by. Past `length` the release factor is held at 0, so
  // Beep's 0.18 s tone is followed by silence in a longer clip.
  const float a = attack > 0 ? std::min(t / attack, 1.0f) : 1.0f;
  const float r = release > 0 ? std::clamp((length - t) / release, 0.0f, 1.0f) : 1.0f;
  return a * r;
}

float tone(float hz, float t) { return std::sin(kTwoPi * hz * t); }

// Notes one after another, each ringing down.
float notes(std::initializer_list<float> hz, float t, float each) {
  const auto index = static_cast<size_t>(t / each);
  if (index >= hz.size()) return 0;
  const float local = t - static_cast<float>(index) * each;
  // The pitch runs on t, not on `local`, so a note may begin mid-cycle; the envelope starts it
  // from 0 to hide the jump. For Coin, t = 0.1 falls in the second note with local 0.01.
  return tone(*(hz.begin() + index), t) * std::exp(-local * 6.0f) * envelope(local, each, 0.004f, 0.01f);
}

}  // namespace

bool knownSynth(std::string_view name) { return firstMatch(name, kKinds, Kind::Tone) != Kind::Tone; }

std::vector<float> synthesize(std::string_view name, float seconds, int rate) {
  const Kind kind = firstMatch(name, kKinds, Kind::Tone);
  const auto count = std::max<size_t>(1, static_cast<size_t>(std::max(seconds, 0.0f) * static_cast<float>(rate)));
  // Taken from the whole sample count, not from `seconds`, so that Engine fits its cycles to the
  // samples really made. `rate` must be above 0.
  const float length = static_cast<float>(count) / static_cast<float>(rate);
  std::vector<float> out(count);
  Noise noise;
  float low = 0;  // a one-pole low-pass for the noisy sounds
  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    float v = 0;
    switch (kind) {
      case Kind::Click:
        v = noise.next() * std::exp(-t * 400.0f) * 0.8f + tone(2200, t) * std::exp(-t * 150.0f) * 0.4f;
        break;
      case Kind::Beep:
        v = tone(880, t) * envelope(t, std::min(length, 0.18f), 0.005f, 0.03f) * 0.5f;
        break;
      case Kind::Coin:
        v = notes({988, 1319}, t, 0.09f) * 0.5f;
        break;
      case Kind::Success:
        v = notes({523, 659, 784, 1047}, t, 0.12f) * 0.5f;
        break;
      case Kind::Fail:
        v = notes({392, 294}, t, 0.22f) * 0.5f;
        break;
      // A 0.25 s clip would hold 12.5 cycles at 50 Hz; 13 are used, at 52 Hz. There is no
      // envelope, since a fade would be heard at each turn of the loop.
      case Kind::Engine: {
        // Whole cycles of 50 Hz and its wobble in any length, so the loop has no seam.
        const float cycles = std::max(1.0f, std::round(length * 50.0f)), hz = cycles / length;
        const float wobble = 1 + 0.15f * std::sin(kTwoPi * (hz / 25.0f) * t);
        const float saw = 2 * (t * hz - std::floor(t * hz)) - 1;
        v = (0.5f * saw + 0.3f * tone(hz * 2, t) + 0.2f * tone(hz * 3, t)) * wobble * 0.35f;
        break;
      }
      case Kind::Horn:
        v = (std::copysign(1.0f, tone(400, t)) * 0.5f + std::copysign(1.0f, tone(500, t)) * 0.5f) *
            envelope(t, length, 0.01f, 0.05f) * 0.25f;
        break;
      case Kind::Drill: {
        const float cycles = std::max(1.0f, std::round(length * 120.0f)), hz = cycles / length;
        const float saw = 2 * (t * hz - std::floor(t * hz)) - 1;
        v = saw * (0.7f + 0.3f * tone(hz / 12.0f, t)) * envelope(t, length, 0.02f, 0.02f) * 0.3f;
        break;
      }
      case Kind::Water:
        // Moves 35% of the way to the new noise value per sample, so a higher `rate` sounds
        // brighter.
        low += (noise.next() - low) * 0.35f;
        v = low * envelope(t, length, 0.05f, 0.05f) * 0.6f;
        break;
      case Kind::Whoosh: {
        // Opens the filter from 0.02 at the start to 0.52 halfway, then closes it again.
        const float k = 0.02f + 0.5f * std::sin(3.14159265f * std::min(t / length, 1.0f));
        low += (noise.next() - low) * k;
        v = low * envelope(t, length, 0.03f, 0.08f) * 0.8f;
        break;
      }
      case Kind::Tone:
        v = tone(440, t) * envelope(t, length, 0.01f, 0.05f) * 0.2f;
        break;
    }
    // Click's gains of 0.8 and 0.4 can add up to more than 1.
    out[i] = std::clamp(v, -1.0f, 1.0f);
  }
  return out;
}

}  // namespace app
