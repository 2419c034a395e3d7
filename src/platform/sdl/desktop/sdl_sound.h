#pragma once

#include <cstdint>
#include <string>

#include "platform/sdl/desktop/mixer.h"
#include "platform/services.h"

namespace et {

// Sound by name through an SDL audio device, mixed by our own callback so sounds overlap.
// Without a device it says so once on stderr and stays silent.
class SdlSound final : public SoundService {
 public:
  SdlSound();  // synthesises the game's sounds and opens the default device
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  void play(const std::string& name) override;
  void stopAll() override;
  bool open() const { return device_ != 0; }

 private:
  bool openDevice(std::string& problem);
  static void callback(void* self, std::uint8_t* stream, int len);

  sound::Mixer mixer_;
  std::uint32_t device_ = 0;
  bool initedAudio_ = false;
};

// Adds the built-in sounds ("arrowsnd", "itemcollect", "nosnd") to a mixer.
void addGameSounds(sound::Mixer& mixer);

}  // namespace et
