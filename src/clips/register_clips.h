#pragma once

#include <string>
#include <vector>

#include "clips/requirements.h"
#include "platform/behaviour.h"

namespace et {

// Registers every scene object behaviour under its linkage name: StateClip, SlotClip,
// TriggerClip, PickupClip, ClueViewer, HotspotClip, InertClip, PaletteClip, IntroOverlay,
// ClueFrames.
void registerClipBehaviours(BehaviourRegistry& registry);

namespace clips {

// The linkage names registered above.
const std::vector<std::string>& clipLinkages();
bool isClipLinkage(const std::string& linkage);

// What a placement of `linkage` with `params` on `symbol` needs of its art. Param problems go
// to `errors` (then the list may be incomplete).
std::vector<Requirement> clipRequirements(const std::string& linkage, const Params& params,
                                          const Symbol& symbol, std::vector<std::string>& errors);

// Everything wrong with one placement, one line each: its params, then what its art lacks.
// `parent` is the symbol that places it (for partner siblings); may be null.
std::vector<std::string> checkClipPlacement(const std::string& linkage, const Params& params,
                                            const Symbol& symbol, const Symbol* parent,
                                            const SymbolLibrary& library);

}  // namespace clips
}  // namespace et
