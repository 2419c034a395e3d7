#include "platform/sdl/desktop/sdl_sound.h"

#include <SDL.h>

#include <cstdio>

#include "platform/sdl/desktop/synth.h"

namespace et {

void addGameSounds(sound::Mixer& mixer) {
  mixer.add("arrowsnd", sound::synthArrow());
  mixer.add("itemcollect", sound::synthChime());
}

SdlSound::SdlSound() {
  addGameSounds(mixer_);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "escape-trio: no audio (%s); playing silently\n", SDL_GetError());
    return;
  }
  initedAudio_ = true;
  SDL_AudioSpec want{};
  want.freq = sound::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;  // ~12 ms: a click answers at once
  want.callback = &SdlSound::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the hardware wants.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    std::fprintf(stderr, "escape-trio: no audio device (%s); playing silently\n", SDL_GetError());
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

SdlSound::~SdlSound() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (initedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::play(const std::string& name) {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  mixer_.play(name);
  SDL_UnlockAudioDevice(device_);
}

void SdlSound::stopAll() {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  mixer_.stopAll();
  SDL_UnlockAudioDevice(device_);
}

void SdlSound::callback(void* self, std::uint8_t* stream, int len) {
  auto* s = static_cast<SdlSound*>(self);
  s->mixer_.mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(len) / sizeof(float));
}

}  // namespace et
