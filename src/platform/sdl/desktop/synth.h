#pragma once

#include <vector>

namespace et::sound {

constexpr int kSampleRate = 44100;

// The game's sounds, made from numbers at start-up: mono float samples in [-1, 1].
// A soft whoosh/click: band-limited noise with a fast attack and decay, about 120 ms.
std::vector<float> synthArrow(int sampleRate = kSampleRate);
// A bright two-note chime, E6 then B6, about 350 ms.
std::vector<float> synthChime(int sampleRate = kSampleRate);
// A soft low "uh-uh" for a try that did nothing: two short falling hums, G3 then E3, about
// 300 ms, quieter than the others.
std::vector<float> synthNo(int sampleRate = kSampleRate);

constexpr double kNoFirstHz = 196.00;       // G3
constexpr double kNoSecondHz = 164.81;      // E3
constexpr double kChimeFirstHz = 1318.51;   // E6
constexpr double kChimeSecondHz = 1975.53;  // B6

}  // namespace et::sound
