/*
 * Maps a link name to an address in the settings or in a game record, and opens it on a click. The
 * address is looked up afresh for each use, so a change made after construction takes effect at
 * the next click.
 */
#include "app/links/link_button.h"

namespace et {

// Names must match exactly, including case.
std::optional<LinkButton::Link> LinkButton::parseLink(const std::string& name) {
  static const std::pair<const char*, Link> kNames[] = {
      {"store", Link::Store},   {"video1", Link::Video1},           {"video2", Link::Video2},
      {"video3", Link::Video3}, {"walkthrough", Link::Walkthrough}, {"android", Link::Android},
      {"site", Link::Site},
  };
  for (const auto& [n, link] : kNames)
    if (name == n) return link;
  return std::nullopt;
}

LinkButton::LinkButton(Clip& clip, AppContext& ctx, Link link)
    : Behaviour(clip), ctx_(ctx), link_(link) {
  clip.setHandCursor(true);
  on(PointerType::Click, [this](PointerEvent& e) { enaClick(e); });
  // Visibility is decided on frame 1 and not updated here later, which is why enaClick tests the
  // address again.
  onFrame(1, [this] { this->clip().setVisible(!address().empty()); });
}

std::string LinkButton::address() const {
  const Settings& s = ctx_.settings;
  switch (link_) {
    case Link::Store:
      return s.storeDeveloperUrl();
    case Link::Video1:
      return s.video1;
    case Link::Video2:
      return s.video2;
    case Link::Video3:
      return s.video3;
    case Link::Walkthrough:
      return ctx_.records[2].WalkThrough_url;
    case Link::Android:
      return ctx_.records[2].Game_android;
    case Link::Site:
      return s.makerSite;
  }
  return {};
}

void LinkButton::enaClick(PointerEvent&) {
  const std::string url = address();
  if (url.empty()) return;
  // Without a browser service the click does nothing.
  if (BrowserOpener* b = ctx_.rt.services().browser) b->open(url);
}

}  // namespace et
