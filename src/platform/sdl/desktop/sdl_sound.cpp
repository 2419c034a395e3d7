#include "platform/sdl/desktop/sdl_sound.h"

#include <SDL.h>

#include <cstdio>

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/sdl/desktop/synth.h"

namespace et {

namespace {

// How often a running device is checked for silence: the shortest sound is longer.
constexpr double kSilenceCheckMs = 250;

// Sound libraries write lines of their own to stderr when there is no card; we say it once,
// in our words, instead.
class QuietStderr {
 public:
  QuietStderr() {
#if defined(__unix__)
    // Flushed before the switch, so text already buffered still reaches the real stderr.
    std::fflush(stderr);
    saved_ = dup(2);
    const int null = ::open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, 2);
    if (null >= 0) close(null);
#endif
  }
  ~QuietStderr() {
#if defined(__unix__)
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, 2);
      close(saved_);
    }
#endif
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

void addGameSounds(sound::Mixer& mixer) {
  mixer.add("arrowsnd", sound::synthArrow());
  mixer.add("itemcollect", sound::synthChime());
  mixer.add("nosnd", sound::synthNo());
}

SdlSound::SdlSound() {
  addGameSounds(mixer_);
}

void SdlSound::openOnce() {
  if (tried_) return;
  tried_ = true;
  std::string problem;
  {
    QuietStderr quiet;
    if (!openDevice(problem) && initedAudio_) {
      // Its hotplug thread would go on waking the process for a device we will never use.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      initedAudio_ = false;
    }
  }
  if (!problem.empty()) {
    std::fprintf(stderr, "escape-trio: %s; playing silently\n", problem.c_str());
  }
}

bool SdlSound::openDevice(std::string& problem) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    problem = std::string("no audio (") + SDL_GetError() + ")";
    return false;
  }
  // Set before the device is opened, so the destructor shuts the subsystem down even when opening
  // fails.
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
    problem = std::string("no audio device (") + SDL_GetError() + ")";
    return false;
  }
  return true;
}

SdlSound::~SdlSound() {
  // Closing the device ends the callbacks, which must happen before mixer_ is destroyed.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (initedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::play(const std::string& name) {
  if (!mixer_.has(name)) return;
  openOnce();
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  const bool started = mixer_.play(name);
  SDL_UnlockAudioDevice(device_);
  if (!started) return;
  if (!running_) {
    SDL_PauseAudioDevice(device_, 0);
    running_ = true;
  }
  if (clock_ && !check_)
    check_ = clock_->every(lifetime_, kSilenceCheckMs, [this] { pauseWhenSilent(); });
}

void SdlSound::pauseWhenSilent() {
  SDL_LockAudioDevice(device_);
  const bool silent = mixer_.activeVoices() == 0;
  SDL_UnlockAudioDevice(device_);
  if (!silent) return;
  SDL_PauseAudioDevice(device_, 1);
  running_ = false;
  clock_->cancel(check_);
  check_ = 0;
}

void SdlSound::stopAll() {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  mixer_.stopAll();
  SDL_UnlockAudioDevice(device_);
}

void SdlSound::callback(void* self, std::uint8_t* stream, int len) {
  auto* s = static_cast<SdlSound*>(self);
  // `len` counts bytes: 2048 bytes of mono float are 512 frames.
  s->mixer_.mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(len) / sizeof(float));
}

}  // namespace et
