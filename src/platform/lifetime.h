#pragma once

#include <memory>

namespace et {

// Anything that owns delays, timers or tweens holds a Lifetime; when it dies, everything scheduled
// in its name is dropped unrun.
class Lifetime {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime&) : token_(std::make_shared<char>()) {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  std::weak_ptr<void> watch() const { return token_; }

 private:
  std::shared_ptr<char> token_ = std::make_shared<char>();
};

}  // namespace et
