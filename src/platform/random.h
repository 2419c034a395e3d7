#pragma once

#include <cstdint>
#include <random>

namespace et {

// Uniform numbers in [0, 1); injected so tests and scripted runs are repeatable.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual double next() = 0;
};

class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
  double next() override { return dist_(engine_); }
  void reseed(std::uint64_t seed) { engine_.seed(seed); }

 private:
  std::mt19937_64 engine_;
  std::uniform_real_distribution<double> dist_{0.0, 1.0};
};

}  // namespace et
