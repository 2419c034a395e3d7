#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace et {

class SoundService {
 public:
  virtual ~SoundService() = default;
  virtual void play(const std::string& name) = 0;  // once; overlapping allowed
  virtual void stopAll() = 0;
};

// A value in a key-value store: absent, a boolean or text.
using StoreValue = std::variant<std::monostate, bool, std::string>;

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual StoreValue read(const std::string& key) const = 0;
  virtual void write(const std::string& key, StoreValue value) = 0;
  virtual void clear() = 0;  // takes effect at once
  virtual void flush() = 0;  // commits at once
  virtual std::vector<std::pair<std::string, StoreValue>> entries() const = 0;
};

class StoreProvider {
 public:
  virtual ~StoreProvider() = default;
  // The same name always yields the same store for the life of the provider.
  virtual KeyValueStore& open(const std::string& name) = 0;
  virtual void commit() = 0;  // end of an event turn, and shutdown
};

struct HttpResponse {
  bool ok = false;
  long status = 0;
  std::string body;
  std::string error;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // `done` runs later on the event thread, never inside get().
  virtual void get(const std::string& url, std::function<void(HttpResponse)> done) = 0;
};

struct ImageData {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4
};

class ImageLoader {
 public:
  virtual ~ImageLoader() = default;
  virtual void load(const std::string& url, std::function<void(std::optional<ImageData>)> done) = 0;
};

class BrowserOpener {
 public:
  virtual ~BrowserOpener() = default;
  virtual bool open(const std::string& url) = 0;  // false: refused or failed
};

class PushService {
 public:
  virtual ~PushService() = default;
  virtual bool supported() const = 0;
  virtual void setupOneSignal(const std::string& appId, const std::string& projectNumber,
                              bool autoRegister) = 0;
};

class DeviceServices {
 public:
  virtual ~DeviceServices() = default;
  virtual void keepAwake(bool on) = 0;
  virtual void stretchToFit() = 0;  // stage fills the screen in x and y independently
  virtual void disableFocusAndContextMenu() = 0;
};

// What the logic reaches the outside through; pointers are owned by the front end.
struct Services {
  SoundService* sound = nullptr;
  StoreProvider* stores = nullptr;
  HttpClient* http = nullptr;
  ImageLoader* images = nullptr;
  BrowserOpener* browser = nullptr;
  PushService* push = nullptr;
  DeviceServices* device = nullptr;
};

}  // namespace et
