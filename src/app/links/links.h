#pragma once

#include "app/shell/app_context.h"

namespace et {

// Registers LinkButton (param `link`: store, video1..video3, walkthrough, android, site) and
// PromotionFeed. At start-up also sets game 2's Game_android from the settings.
void registerLinkBehaviours(BehaviourRegistry& registry, AppContext& ctx);

}  // namespace et
