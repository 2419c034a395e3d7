/*
 * Fetches a list of pictures and pages, shuffles it and spreads it over the tiles. Control runs
 * from start() through two asynchronous steps: the feed reply goes to LoadXML1 and Parserecent1,
 * then each picture goes to pictureArrived. The shuffled order is the link between them:
 * shuffledLetters[i] is the entry shown on tile i, and gogame uses it again to find the page.
 */
#include "app/links/promotion_feed.h"

#include "platform/net/net_log.h"
#include "platform/net/url_policy.h"

namespace et {
namespace {

using net::isWebAddress;
using net::netLog;
using net::printable;

std::string feedAddress(std::string server) {
  if (server.empty()) return {};
  // kFeedPath begins with a slash, so one trailing slash is dropped to avoid a double one.
  if (server.back() == '/') server.pop_back();
  return server + kFeedPath;
}

// The tile number in a name "L<digit>", or -1.
int tileNumber(const std::string& name) {
  if (name.size() != 2 || name[0] != 'L' || name[1] < '0' || name[1] > '9') return -1;
  return name[1] - '0';
}

}  // namespace

// The address is built once, from the parameter because ctx_ is initialised after it. Later
// changes to the setting are not seen.
PromotionFeed::PromotionFeed(Clip& clip, AppContext& ctx)
    : Behaviour(clip), URL_DOMAIN1(feedAddress(ctx.settings.promotionServer)), ctx_(ctx) {
  onFrame(1, [this] { start(); });
}

void PromotionFeed::start() {
  clip().stop();
  if (URL_DOMAIN1.empty()) {
    // No promotion server is set: there is nothing this panel could ever show.
    clip().setVisible(false);
    return;
  }
  if (!isWebAddress(URL_DOMAIN1)) {
    netLog("feed: not fetching '" + printable(URL_DOMAIN1) + "': not an http or https address");
    return;
  }
  HttpClient* http = ctx_.rt.services().http;
  if (!http) return;
  // The reply may come after the panel is gone, so the callback tests `alive` before it touches
  // `this`.
  http->get(URL_DOMAIN1, [this, alive = lifetime().watch()](HttpResponse r) {
    if (!alive.expired()) LoadXML1(std::move(r));
  });
}

void PromotionFeed::LoadXML1(HttpResponse response) {
  if (!response.ok) {
    netLog("feed " + printable(URL_DOMAIN1) + ": " + response.error);
    return;
  }
  const std::optional<FeedLists> doc = parseFeed(response.body);
  if (!doc) {
    netLog("feed " + printable(URL_DOMAIN1) + ": not a well-formed XML document of at most " +
           std::to_string(kMaxFeedBytes) + " bytes");
    return;
  }
  Parserecent1(*doc);
}

void PromotionFeed::Parserecent1(const FeedLists& doc) {
  recentname1 = doc.names;
  recenturl = doc.urls;
  // Shuffles the entries by their names alone; the list of pages may be shorter. With the order
  // {2, 0, 1}, tile L0 shows entry 2.
  shuffledLetters = shuffleOrder(static_cast<int>(recentname1.size()), ctx_.rt.random());
  ImageLoader* images = ctx_.rt.services().images;
  const std::size_t filled = std::min<std::size_t>(kTiles, shuffledLetters.size());
  for (std::size_t i = 0; i < filled; ++i) {
    DisplayObject* tile = clip().child("L" + std::to_string(i));
    if (!tile) continue;
    auto holder = std::make_unique<DisplayObject>(std::to_string(i));
    // Taken before the holder moves into the tile, because the picture callback needs a way to
    // find it that does not own it.
    Handle<DisplayObject> held = holder->handle();
    const std::string& picture = recentname1[static_cast<std::size_t>(shuffledLetters[i])];
    // A refused picture does not skip the rest: the tile still gets its listeners and can open its
    // page.
    if (!isWebAddress(picture)) {
      netLog("feed: entry " + std::to_string(shuffledLetters[i]) + ": picture '" +
             printable(picture) + "' is not an http or https address");
    } else if (images) {
      images->load(picture, [this, alive = lifetime().watch(), held](std::optional<ImageData> img) {
        if (!alive.expired()) pictureArrived(held, std::move(img));
      });
    }
    tile->on(PointerType::Click, [this](PointerEvent& e) { gogame(e); });
    tile->on(PointerType::Over, [this](PointerEvent& e) { onOver(e); });
    tile->on(PointerType::Out, [this](PointerEvent& e) { onOut(e); });
    tile->addChild(std::move(holder));
    // The holder is part of the tile: the tile is what the pointer finds.
    tile->setMouseChildren(false);
    tile->setHandCursor(true);
  }
}

void PromotionFeed::pictureArrived(Handle<DisplayObject> held, std::optional<ImageData> image) {
  DisplayObject* holder = held.get();
  // The size test also keeps the scale divisions below from dividing by zero.
  if (!image || !holder || image->width <= 0 || image->height <= 0) return;
  // Read before the image is moved into the registry.
  const double w = image->width, h = image->height;
  ImageRegistry::Entry entry = ImageRegistry::add(std::move(*image));
  Shape s;
  s.kind = ShapeKind::Image;
  s.w = w;
  s.h = h;
  s.text = entry.name();
  holder->setGraphics({s});
  // Width and height apart: the picture is stretched to the square.
  holder->setScaleX(kPictureSide / w);
  // A 200 by 100 picture gets the scales 0.66375 and 1.3275, so both sides become 132.75.
  holder->setScaleY(kPictureSide / h);
  // The shape refers to the picture by name only, so the entry is kept here for as long as the
  // panel lives.
  pictures_.push_back(std::move(entry));
}

void PromotionFeed::gogame(PointerEvent& e) {
  DisplayObject* tile = e.currentTarget.get();
  const int i = tile ? tileNumber(tile->name()) : -1;
  // A tile beyond the filled ones, such as L7 with five entries, has no place in the order.
  if (i < 0 || static_cast<std::size_t>(i) >= shuffledLetters.size()) return;
  const auto entry = static_cast<std::size_t>(shuffledLetters[static_cast<std::size_t>(i)]);
  // Names and pages are separate lists, so an entry can lack a page; the bounds test keeps the
  // read in range.
  const std::string page = entry < recenturl.size() ? recenturl[entry] : std::string();
  if (!isWebAddress(page)) {
    netLog("feed: entry " + std::to_string(entry) + ": page '" + printable(page) +
           "' is not an http or https address");
    return;
  }
  if (BrowserOpener* b = ctx_.rt.services().browser) b->open(page);
}

void PromotionFeed::onOver(PointerEvent& e) {
  if (DisplayObject* tile = e.currentTarget.get()) tile->setAlpha(0.5);
}

void PromotionFeed::onOut(PointerEvent& e) {
  if (DisplayObject* tile = e.currentTarget.get()) tile->setAlpha(1);
}

}  // namespace et
