/*
 * Replaces the sound, storage, network, image, browser, push and device services with objects that
 * keep what was asked of them in public fields, for a test to read afterwards. HeadlessServices
 * owns one of each and hands out pointers to them, so it must outlive whatever uses the table. The
 * HTTP and image doubles share the caller's clock and deliver their answers through it.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services.h"

namespace et {

// Test doubles for every service: they record what the logic asked for.

class RecordingSound final : public SoundService {
 public:
  void play(const std::string& name) override { played.push_back(name); }
  void stopAll() override { ++stopAllCount; }
  std::vector<std::string> played;
  int stopAllCount = 0;
};

class MemoryStore final : public KeyValueStore {
 public:
  StoreValue read(const std::string& key) const override;
  void write(const std::string& key, StoreValue value) override;
  void clear() override { values_.clear(); }
  void flush() override { ++flushes; }
  std::vector<std::pair<std::string, StoreValue>> entries() const override;
  int flushes = 0;

 private:
  std::map<std::string, StoreValue> values_;
};

// open makes a store on first use, while existing only looks and gives null for an unknown name,
// so checking for a store does not create it.
class MemoryStores final : public StoreProvider {
 public:
  KeyValueStore& open(const std::string& name) override;
  void commit() override { ++commits; }
  MemoryStore* existing(const std::string& name) const;
  int commits = 0;

 private:
  // Held by pointer and never erased here, so a reference from open stays valid as more names are
  // added.
  std::map<std::string, std::unique_ptr<MemoryStore>> stores_;
};

// Answers GETs from a table of canned responses; unknown URLs fail.
class FakeHttp final : public HttpClient {
 public:
  explicit FakeHttp(class Clock& clock) : clock_(clock) {}
  void get(const std::string& url, std::function<void(HttpResponse)> done) override;
  std::map<std::string, HttpResponse> responses;
  std::vector<std::string> requested;

 private:
  class Clock& clock_;
};

// A URL with no entry in images is answered with nullopt, through the same posted callback as a
// hit.
class FakeImages final : public ImageLoader {
 public:
  explicit FakeImages(class Clock& clock) : clock_(clock) {}
  void load(const std::string& url, std::function<void(std::optional<ImageData>)> done) override;
  std::map<std::string, ImageData> images;
  std::vector<std::string> requested;

 private:
  class Clock& clock_;
};

class RecordingBrowser final : public BrowserOpener {
 public:
  bool open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

class RecordingPush final : public PushService {
 public:
  // The flag only sets what supported() reports; setupOneSignal records its calls either way.
  explicit RecordingPush(bool supported) : supported_(supported) {}
  bool supported() const override { return supported_; }
  void setupOneSignal(const std::string& appId, const std::string& projectNumber,
                      bool autoRegister) override {
    calls.push_back({appId, projectNumber, autoRegister});
  }
  struct Call {
    std::string appId, projectNumber;
    bool autoRegister;
  };
  std::vector<Call> calls;

 private:
  bool supported_;
};

class RecordingDevice final : public DeviceServices {
 public:
  void keepAwake(bool on) override { awake = on; }
  void stretchToFit() override { stretched = true; }
  void disableFocusAndContextMenu() override { focusOff = true; }
  bool awake = false, stretched = false, focusOff = false;
};

// All doubles together, wired into a Services table.
struct HeadlessServices {
  // http and images keep a reference to the clock, so it must outlive this object.
  explicit HeadlessServices(class Clock& clock) : http(clock), images(clock) {}
  RecordingSound sound;
  MemoryStores stores;
  FakeHttp http;
  FakeImages images;
  RecordingBrowser browser;
  RecordingPush push{false};
  RecordingDevice device;
  // The pointers go in by position, so their order must follow that of Services.
  Services services() { return {&sound, &stores, &http, &images, &browser, &push, &device}; }
};

}  // namespace et
