#pragma once

#include "platform/services.h"

namespace et {

// The app's sound switch in front of the real sound service: while off, nothing plays.
class SwitchableSound final : public SoundService {
 public:
  explicit SwitchableSound(SoundService* inner) : inner_(inner) {}

  void play(const std::string& name) override {
    if (!muted_ && inner_) inner_->play(name);
  }
  void stopAll() override {
    if (inner_) inner_->stopAll();
  }
  bool muted() const { return muted_; }
  // Turning the sound off also silences what is playing.
  void setMuted(bool on) {
    muted_ = on;
    if (on) stopAll();
  }
  SoundService* inner() const { return inner_; }

 private:
  SoundService* inner_;
  bool muted_ = false;
};

}  // namespace et
