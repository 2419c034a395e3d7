#pragma once

#include "platform/services.h"

namespace et {

// Sound by name through Web Audio: the same synthesised sounds as the desktop, handed to the page
// once. The page unlocks its audio on the first touch; until then sounds are silently skipped.
class WebSound final : public SoundService {
 public:
  WebSound();
  void play(const std::string& name) override;
  void stopAll() override;
};

}  // namespace et
