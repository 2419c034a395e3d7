#pragma once

#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "platform/lifetime.h"
#include "platform/sdl/desktop/mixer.h"
#include "platform/services.h"

namespace et {

// Sound by name through an SDL audio device, mixed by our own callback so sounds overlap.
// Without a device it says so once on stderr, shuts SDL's audio down again and stays silent.
// The device is paused while nothing plays, so an idle app runs no mixer; given a clock, it
// pauses again once the last sound has ended.
class SdlSound final : public SoundService {
 public:
  // Synthesises the game's sounds. The default device opens with the first sound: until then
  // there is no audio thread to start, to wake or to wait for on the way out.
  SdlSound();
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  void play(const std::string& name) override;
  void stopAll() override;
  bool open() const { return device_ != 0; }
  bool running() const { return running_; }
  // The clock that times pausing after the last sound; until one is given the device keeps
  // running once a sound has started.
  void useClock(Clock& clock) { clock_ = &clock; }

 private:
  void openOnce();
  bool openDevice(std::string& problem);
  void pauseWhenSilent();
  static void callback(void* self, std::uint8_t* stream, int len);

  sound::Mixer mixer_;
  std::uint32_t device_ = 0;
  bool tried_ = false;
  bool initedAudio_ = false;
  bool running_ = false;
  Clock* clock_ = nullptr;
  TimerId check_ = 0;
  Lifetime lifetime_;
};

// Adds the built-in sounds ("arrowsnd", "itemcollect", "nosnd") to a mixer.
void addGameSounds(sound::Mixer& mixer);

}  // namespace et
