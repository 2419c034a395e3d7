#include "platform/sdl/desktop/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace et::sound {

namespace {

void normalise(std::vector<float>& s, float peak) {
  float max = 0;
  for (float v : s) max = std::max(max, std::fabs(v));
  if (max <= 0) return;
  const float k = peak / max;
  for (float& v : s) v *= k;
}

// Short linear ramps at both ends so no buffer starts or stops with a click.
void fadeEnds(std::vector<float>& s, std::size_t in, std::size_t out) {
  const std::size_t n = s.size();
  for (std::size_t i = 0; i < in && i < n; ++i) {
    s[i] *= static_cast<float>(i) / static_cast<float>(in);
  }
  for (std::size_t i = 0; i < out && i < n; ++i) {
    s[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
  }
}

}  // namespace

std::vector<float> synthArrow(int sampleRate) {
  const double rate = sampleRate;
  const auto n = static_cast<std::size_t>(0.12 * rate);
  std::vector<float> s(n);
  // Fixed-seed noise: the sound is the same on every run.
  std::uint32_t state = 0x2545f491u;
  // Two one-pole filters make a soft band around 1-3 kHz; the low-pass opens and closes with
  // the envelope, which gives the "whoosh".
  double low = 0, high = 0;
  const double kPi = 3.14159265358979323846;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const double noise = static_cast<double>(state) / 2147483648.0 - 1.0;
    const double cutoff = 1200.0 + 2600.0 * std::exp(-t / 0.03);
    const double a = 1.0 - std::exp(-2.0 * kPi * cutoff / rate);
    low += a * (noise - low);
    const double b = 1.0 - std::exp(-2.0 * kPi * 400.0 / rate);
    high += b * (low - high);
    const double band = low - high;
    const double attack = std::min(1.0, t / 0.004);
    const double env = attack * std::exp(-t / 0.028);
    s[i] = static_cast<float>(band * env);
  }
  normalise(s, 0.5f);
  fadeEnds(s, 0, static_cast<std::size_t>(0.01 * rate));
  return s;
}

std::vector<float> synthChime(int sampleRate) {
  const double rate = sampleRate;
  const double kPi = 3.14159265358979323846;
  const auto n = static_cast<std::size_t>(0.35 * rate);
  const std::size_t half = n / 2;
  std::vector<float> s(n);
  // Each note: fundamental with a little octave and twelfth, decaying exponentially. The
  // harmonics stay small enough that each note still crosses zero twice a cycle.
  auto note = [&](std::size_t from, std::size_t to, double hz) {
    std::vector<float> part(to - from);
    for (std::size_t i = 0; i < part.size(); ++i) {
      const double t = static_cast<double>(i) / rate;
      const double w = 2.0 * kPi * hz * t;
      const double tone = std::sin(w) + 0.28 * std::sin(2 * w) + 0.08 * std::sin(3 * w);
      part[i] = static_cast<float>(tone * std::exp(-t / 0.06));
    }
    fadeEnds(part, static_cast<std::size_t>(0.002 * rate), static_cast<std::size_t>(0.012 * rate));
    std::copy(part.begin(), part.end(), s.begin() + static_cast<std::ptrdiff_t>(from));
  };
  note(0, half, kChimeFirstHz);
  note(half, n, kChimeSecondHz);
  normalise(s, 0.6f);
  return s;
}

std::vector<float> synthNo(int sampleRate) {
  const double rate = sampleRate;
  const double kPi = 3.14159265358979323846;
  const auto n = static_cast<std::size_t>(0.3 * rate);
  const std::size_t half = n / 2;
  std::vector<float> s(n, 0.0f);
  // Each hum: a sine with a touch of its octave, a soft swell and fall, and a small gap after
  // it so the two are heard apart.
  auto hum = [&](std::size_t from, std::size_t to, double hz) {
    const std::size_t len = (to - from) * 8 / 10;
    for (std::size_t i = 0; i < len; ++i) {
      const double t = static_cast<double>(i) / rate;
      const double u = static_cast<double>(i) / static_cast<double>(len);
      const double w = 2.0 * kPi * hz * t;
      const double env = std::sin(kPi * u) * (1.0 - 0.3 * u);
      s[from + i] = static_cast<float>((std::sin(w) + 0.18 * std::sin(2 * w)) * env);
    }
  };
  hum(0, half, kNoFirstHz);
  hum(half, n, kNoSecondHz);
  normalise(s, 0.4f);
  return s;
}

}  // namespace et::sound
