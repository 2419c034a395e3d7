/*
 * Registers the factories that build link buttons and promotion panels, and fills in the one
 * record address that comes from the settings.
 */
#include "app/links/links.h"

#include "app/links/link_button.h"
#include "app/links/promotion_feed.h"
#include "platform/debug_check.h"

namespace et {

void registerLinkBehaviours(BehaviourRegistry& registry, AppContext& ctx) {
  ctx.records[2].Game_android = ctx.settings.androidDeveloper;
  // The factory keeps a reference to ctx, so ctx must outlive the registry's use of it.
  registry.add("LinkButton", [&ctx](Clip& c, const Params& p) -> std::unique_ptr<Behaviour> {
    auto it = p.find("link");
    const std::string name = it == p.end() ? std::string() : it->second;
    const auto link = LinkButton::parseLink(name);
    if (!link) {
      debugCheckFailed("LinkButton " + c.name() + ": unknown link '" + name + "'");
      return nullptr;
    }
    return std::make_unique<LinkButton>(c, ctx, *link);
  });
  registry.add("PromotionFeed",
               [&ctx](Clip& c, const Params&) { return std::make_unique<PromotionFeed>(c, ctx); });
}

}  // namespace et
