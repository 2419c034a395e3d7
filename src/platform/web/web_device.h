#pragma once

#include "platform/services.h"

namespace et {

// Screen kept awake through the Wake Lock API where the browser has one. The page letterboxes the
// stage and turns off the context menu itself, so the other two only take note.
class WebDevice final : public DeviceServices {
 public:
  void keepAwake(bool on) override;
  void stretchToFit() override {}
  void disableFocusAndContextMenu() override {}
};

// Links open in a new tab, for http and https addresses only; anything else is refused with one
// line on stderr, as on the desktop.
class WebBrowserOpener final : public BrowserOpener {
 public:
  bool open(const std::string& url) override;
};

// The web has no push registration of ours.
class WebPush final : public PushService {
 public:
  bool supported() const override { return false; }
  void setupOneSignal(const std::string&, const std::string&, bool) override {}
};

}  // namespace et
