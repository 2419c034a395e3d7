#pragma once

#include <optional>
#include <string>

#include "app/shell/app_context.h"

namespace et {

// A button that opens one web address in the browser when clicked. Which address is chosen by
// the instance's param `link`; the walkthrough and the Android store addresses are read from
// game 2's record at the moment of the click. A button whose address is empty when it appears
// is hidden, and a click while the address is empty does nothing.
class LinkButton final : public Behaviour {
 public:
  enum class Link { Store, Video1, Video2, Video3, Walkthrough, Android, Site };
  static std::optional<Link> parseLink(const std::string& name);

  LinkButton(Clip& clip, AppContext& ctx, Link link);

  void enaClick(PointerEvent& e);
  // What a click opens now; empty: nothing.
  std::string address() const;
  Link link() const { return link_; }

 private:
  AppContext& ctx_;
  Link link_;
};

}  // namespace et
