/*
 * Mixes playing voices by adding their samples into the caller's block; each voice holds a shared
 * buffer and its own read position.
 */
#include "platform/sdl/desktop/mixer.h"

#include <algorithm>

namespace et::sound {

void Mixer::add(const std::string& name, std::vector<float> samples) {
  // Voices share ownership of their buffer, so replacing a name leaves sounds already playing
  // intact.
  sounds_[name] = std::make_shared<const std::vector<float>>(std::move(samples));
}

bool Mixer::play(const std::string& name) {
  const auto it = sounds_.find(name);
  if (it == sounds_.end()) return false;
  // New voices go to the back and removal keeps the order, so the front is the oldest.
  if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
  voices_.push_back({it->second, 0});
  return true;
}

void Mixer::mix(float* out, std::size_t frames) {
  std::fill(out, out + frames, 0.0f);
  for (Voice& v : voices_) {
    const std::vector<float>& b = *v.buffer;
    const std::size_t n = std::min(frames, b.size() - v.pos);
    for (std::size_t i = 0; i < n; ++i) out[i] += b[v.pos + i];
    v.pos += n;
  }
  for (std::size_t i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) { return v.pos >= v.buffer->size(); }),
                voices_.end());
}

}  // namespace et::sound
