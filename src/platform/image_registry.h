#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/services.h"

namespace et {

// Decoded pictures that code hands to the renderer: an Image shape whose text is a name given out
// here shows these pixels instead of loading a file. Names are never given out twice, so a
// renderer may cache by name. Used on the event thread only.
class ImageRegistry {
 public:
  // Keeps one picture registered while it lives.
  class Entry {
   public:
    Entry() = default;
    Entry(Entry&& other) noexcept : name_(std::exchange(other.name_, {})) {}
    Entry& operator=(Entry&& other) noexcept {
      if (this != &other) {
        release();
        name_ = std::exchange(other.name_, {});
      }
      return *this;
    }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    ~Entry() { release(); }
    const std::string& name() const { return name_; }

   private:
    friend class ImageRegistry;
    explicit Entry(std::string name) : name_(std::move(name)) {}
    void release() {
      if (!name_.empty()) table().erase(name_);
      name_.clear();
    }
    std::string name_;
  };

  static constexpr const char* kPrefix = "memory:";

  static Entry add(ImageData image) {
    static unsigned long long serial = 0;
    std::string name = kPrefix + std::to_string(++serial);
    table()[name] = std::make_shared<const ImageData>(std::move(image));
    return Entry(std::move(name));
  }
  // Null when the name was never given out or its entry has gone.
  static std::shared_ptr<const ImageData> find(const std::string& name) {
    auto it = table().find(name);
    return it == table().end() ? nullptr : it->second;
  }
  // True for every name this registry gives out, live or gone.
  static bool isName(const std::string& text) { return text.rfind(kPrefix, 0) == 0; }
  static std::size_t size() { return table().size(); }

 private:
  static std::map<std::string, std::shared_ptr<const ImageData>>& table() {
    // Never destroyed, so an entry released during shutdown still finds it.
    static auto* t = new std::map<std::string, std::shared_ptr<const ImageData>>;
    return *t;
  }
};

}  // namespace et
