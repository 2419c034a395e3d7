#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/links/feed.h"
#include "app/shell/app_context.h"
#include "platform/image_registry.h"

namespace et {

// A panel of ten tiles L0..L9 filled from the promotion feed: on its first frame it fetches the
// feed once, shuffles the entries and gives each tile the picture of one entry, which opens that
// entry's page when clicked. Tiles stay empty and inert until the feed has been read, and for
// good when there is no entry for them. Failures show nothing and print one line (netLog).
// Without a promotion server in the settings the panel hides itself.
class PromotionFeed final : public Behaviour {
 public:
  static constexpr int kTiles = 10;
  static constexpr double kPictureSide = 132.75;

  PromotionFeed(Clip& clip, AppContext& ctx);

  std::string URL_DOMAIN1;
  std::vector<std::string> recentname1;
  std::vector<std::string> recenturl;
  std::vector<int> shuffledLetters;

  void LoadXML1(HttpResponse response);
  void Parserecent1(const FeedLists& doc);
  void gogame(PointerEvent& e);
  void onOver(PointerEvent& e);
  void onOut(PointerEvent& e);

 private:
  void start();
  void pictureArrived(Handle<DisplayObject> holder, std::optional<ImageData> image);

  AppContext& ctx_;
  std::vector<ImageRegistry::Entry> pictures_;  // what the holders show, kept while the panel is
};

}  // namespace et
