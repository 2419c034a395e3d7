#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace et::sound {

// Mono mixer over named PCM buffers. Not thread-safe by itself: the audio front end calls
// play/stopAll under its device lock and mix() from the device callback.
class Mixer {
 public:
  static constexpr std::size_t kMaxVoices = 16;

  Mixer() { voices_.reserve(kMaxVoices); }
  void add(const std::string& name, std::vector<float> samples);
  bool has(const std::string& name) const { return sounds_.count(name) != 0; }
  // Starts the sound once, over whatever plays already; false for an unknown name. With all
  // voices busy, the oldest gives way.
  bool play(const std::string& name);
  void stopAll() { voices_.clear(); }
  std::size_t activeVoices() const { return voices_.size(); }
  // Fills `out` with the sum of all voices, clipped to [-1, 1]; finished voices drop out.
  void mix(float* out, std::size_t frames);

 private:
  using Buffer = std::shared_ptr<const std::vector<float>>;
  struct Voice {
    Buffer buffer;
    std::size_t pos = 0;
  };
  std::map<std::string, Buffer> sounds_;
  std::vector<Voice> voices_;
};

}  // namespace et::sound
