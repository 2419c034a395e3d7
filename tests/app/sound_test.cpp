/*
 * Tests sound from the samples up to the device: the synthesised effects, the mixer that sums
 * playing voices, and the SDL output. Effects are judged by peak, energy and pitch over slices of
 * the buffer, given as fractions of its length so that the same checks hold at both sample rates.
 * The mixer tests pull buffers directly and need no device. The SDL tests choose the audio driver
 * through the environment before creating the sound object and unset it after that object is gone.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/sdl/desktop/mixer.h"
#include "platform/sdl/desktop/sdl_sound.h"
#include "platform/sdl/desktop/synth.h"

namespace et::sound {
namespace {

// Largest absolute sample in [from, to). The end is clamped to the buffer, so the default reads to
// the last sample; an empty range gives 0.
float peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  float m = 0;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) m = std::max(m, std::fabs(s[i]));
  return m;
}

// Sum of squares, kept in double. Unlike peak, the end is not clamped, so callers must keep it
// within the buffer.
double energy(const std::vector<float>& s, std::size_t from, std::size_t to) {
  double e = 0;
  for (std::size_t i = from; i < to; ++i) e += double(s[i]) * s[i];
  return e;
}

// Frequency from zero crossings over [from, to).
double pitch(const std::vector<float>& s, std::size_t from, std::size_t to, int rate) {
  // A tone crosses zero twice per cycle, hence the halving: 66 crossings in 0.1 s give 33 cycles,
  // or 330 Hz. The range must not be empty, because its length is the divisor.
  int crossings = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
  }
  return crossings / 2.0 / (static_cast<double>(to - from) / rate);
}

struct Rated : ::testing::TestWithParam<int> {};

TEST_P(Rated, ArrowIsAShortDecayingNoiseBurst) {
  const int rate = GetParam();
  const std::vector<float> s = synthArrow(rate);
  // One sample of slack allows for rounding the length either way; at 22050 Hz, 0.12 s is 2646
  // samples.
  EXPECT_NEAR(static_cast<double>(s.size()), 0.12 * rate, 1.0);
  const float p = peak(s);
  EXPECT_GE(p, 0.1f);
  EXPECT_LE(p, 1.0f);
  // Most of its energy is in the first third: a fast decay, not a hiss.
  const std::size_t third = s.size() / 3;
  EXPECT_GT(energy(s, 0, third), 10 * energy(s, 2 * third, s.size()));
  // The ratio alone could hold for a nearly silent burst, so the energy needs a floor too.
  EXPECT_GT(energy(s, 0, third), 1.0);
  // Noise, not a tone: many sign changes.
  EXPECT_GT(pitch(s, 0, third, rate), 500);
  // Starting and ending near zero avoids an audible click.
  EXPECT_LT(std::fabs(s.front()), 0.05f);
  EXPECT_LT(std::fabs(s.back()), 0.01f);
  EXPECT_EQ(s, synthArrow(rate));  // the same on every start
}

TEST_P(Rated, ChimeIsTwoNotesEThenB) {
  const int rate = GetParam();
  const std::vector<float> s = synthChime(rate);
  EXPECT_NEAR(static_cast<double>(s.size()), 0.35 * rate, 1.0);
  const float p = peak(s);
  EXPECT_GE(p, 0.1f);
  EXPECT_LE(p, 1.0f);
  const std::size_t n = s.size();
  // The slices stay clear of both strikes and of the change at the middle. Each lasts 0.14 s,
  // where one crossing more or less moves the result by about 3.6 Hz.
  const double first = pitch(s, n * 5 / 100, n * 45 / 100, rate);
  const double second = pitch(s, n * 55 / 100, n * 95 / 100, rate);
  EXPECT_NEAR(first, kChimeFirstHz, kChimeFirstHz * 0.02);
  EXPECT_NEAR(second, kChimeSecondHz, kChimeSecondHz * 0.02);
  // Both notes sound, each decaying after its strike.
  EXPECT_GT(peak(s, 0, n / 10), 0.3f);
  EXPECT_GT(peak(s, n / 2, n / 2 + n / 10), 0.3f);
  // The first note must have largely died away before the second is struck.
  EXPECT_LT(peak(s, n * 4 / 10, n / 2), peak(s, 0, n / 10) / 3);
  EXPECT_LT(std::fabs(s.back()), 0.01f);
}

TEST_P(Rated, NoIsTwoSoftLowHumsFalling) {
  const int rate = GetParam();
  const std::vector<float> s = synthNo(rate);
  EXPECT_NEAR(static_cast<double>(s.size()), 0.3 * rate, 1.0);
  const std::size_t n = s.size();
  EXPECT_NEAR(peak(s), 0.4f, 0.01f);
  EXPECT_LT(peak(s), peak(synthChime(rate))) << "softer than the chime";
  const double first = pitch(s, n * 5 / 100, n * 35 / 100, rate);
  const double second = pitch(s, n * 55 / 100, n * 85 / 100, rate);
  // Wider tolerance than the chime's: over a 0.09 s slice one crossing is worth about 5.6 Hz,
  // which weighs more on a low note.
  EXPECT_NEAR(first, kNoFirstHz, kNoFirstHz * 0.05);
  EXPECT_NEAR(second, kNoSecondHz, kNoSecondHz * 0.05);
  // Silent between the two and at both ends.
  EXPECT_LT(peak(s, n * 42 / 100, n / 2), 0.01f);
  EXPECT_LT(std::fabs(s.front()), 0.01f);
  EXPECT_LT(std::fabs(s.back()), 0.01f);
}

// The rate forms the test name, so the rates must differ from each other.
INSTANTIATE_TEST_SUITE_P(Synth, Rated, ::testing::Values(kSampleRate, 22050),
                         [](const auto& p) { return std::to_string(p.param) + "Hz"; });

// Each call advances the playing voices, so a second call continues where the first stopped.
std::vector<float> mixed(Mixer& m, std::size_t frames) {
  std::vector<float> out(frames, 9.0f);  // junk: mix must overwrite it
  m.mix(out.data(), frames);
  return out;
}

TEST(Mixer, OverlappingVoicesSumAndFinishedOnesDropOut) {
  Mixer m;
  m.add("a", std::vector<float>(100, 0.25f));
  m.add("b", std::vector<float>(15, 0.5f));
  ASSERT_TRUE(m.play("a"));
  EXPECT_EQ(mixed(m, 10), std::vector<float>(10, 0.25f));
  ASSERT_TRUE(m.play("b"));
  // Playing a name again adds a voice instead of restarting the first.
  ASSERT_TRUE(m.play("b"));
  EXPECT_EQ(m.activeVoices(), 3u);
  // a continues at sample 10; both b voices end after 15 samples, inside this buffer.
  const std::vector<float> out = mixed(m, 20);
  for (std::size_t i = 0; i < 15; ++i) EXPECT_FLOAT_EQ(out[i], 1.0f) << i;  // 1.25, clipped
  for (std::size_t i = 15; i < 20; ++i) EXPECT_FLOAT_EQ(out[i], 0.25f) << i;
  EXPECT_EQ(m.activeVoices(), 1u);
}

TEST(Mixer, SumsBelowFullScaleExactly) {
  Mixer m;
  m.add("a", {0.1f, 0.2f, 0.3f});
  m.add("b", {-0.05f, 0.05f});
  m.play("a");
  m.play("b");
  // The shorter sound ends after two samples and the longer after three, so the fourth is silence:
  // 0.1 - 0.05, 0.2 + 0.05, 0.3, 0.
  const std::vector<float> out = mixed(m, 4);
  EXPECT_FLOAT_EQ(out[0], 0.05f);
  EXPECT_FLOAT_EQ(out[1], 0.25f);
  EXPECT_FLOAT_EQ(out[2], 0.3f);
  EXPECT_FLOAT_EQ(out[3], 0.0f);
  EXPECT_EQ(m.activeVoices(), 0u);
}

TEST(Mixer, StopAllSilencesAtOnce) {
  Mixer m;
  m.add("a", std::vector<float>(1000, -0.5f));
  m.play("a");
  m.play("a");
  EXPECT_FLOAT_EQ(mixed(m, 4)[0], -1.0f);
  m.stopAll();
  // The voices are gone at once, without waiting for another mix.
  EXPECT_EQ(m.activeVoices(), 0u);
  EXPECT_EQ(mixed(m, 8), std::vector<float>(8, 0.0f));
}

TEST(Mixer, UnknownNamesDoNothingAndVoicesAreCapped) {
  Mixer m;
  m.add("a", std::vector<float>(10, 0.01f));
  EXPECT_FALSE(m.play("nope"));
  EXPECT_EQ(m.activeVoices(), 0u);
  // Plays beyond the cap add no voice.
  for (std::size_t i = 0; i < Mixer::kMaxVoices + 5; ++i) m.play("a");
  EXPECT_EQ(m.activeVoices(), Mixer::kMaxVoices);
}

TEST(Mixer, GameSoundsAreRegistered) {
  Mixer m;
  et::addGameSounds(m);
  EXPECT_TRUE(m.has("arrowsnd"));
  EXPECT_TRUE(m.has("itemcollect"));
  EXPECT_TRUE(m.play("itemcollect"));
  EXPECT_GT(peak(mixed(m, 2000)), 0.1f);
}

TEST(SdlSound, WithoutAnAudioDeviceSaysSoOnceAndStaysSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  ::testing::internal::CaptureStderr();
  {
    // The scope ends before the captured text is read, so output from the destructor would count
    // towards the single line too.
    et::SdlSound s;
    EXPECT_FALSE(s.open());
    s.play("arrowsnd");
    s.play("unknown");
    s.stopAll();
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("playing silently"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  unsetenv("SDL_AUDIODRIVER");
}

// SDL's dummy driver opens a device that consumes samples like a card would.
TEST(SdlSound, TheDeviceOpensWithTheFirstSoundAndRunsOnlyWhileOnePlays) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  et::Clock clock;
  {
    // Declared inside the clock's scope, so the clock outlives the sound object that uses it.
    et::SdlSound s;
    s.useClock(clock);
    EXPECT_FALSE(s.open());
    s.play("unknown");
    EXPECT_FALSE(s.open());
    EXPECT_FALSE(s.running());
    s.play("arrowsnd");
    ASSERT_TRUE(s.open());
    EXPECT_TRUE(s.running());
    // The virtual clock runs the checks; the device mixes in real time meanwhile.
    for (int i = 0; i < 100 && s.running(); ++i) {
      // Real time lets the device consume samples; the clock run then lets the check notice that
      // they are finished. The loop gives up after 100 rounds, about two seconds of delay.
      SDL_Delay(20);
      clock.runFor(250);
    }
    EXPECT_FALSE(s.running());
  }
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace et::sound
