/*
 * Keeps one table of the scene clip behaviours and answers from it which linkages exist, what a
 * placement needs and how to build it. A row pairs a function that reads the params into
 * requirements, used for checking, with one that reads them again and makes the behaviour.
 * checkClipPlacement runs the first without building a clip; registerClipBehaviours hands the
 * second to the registry. Both go through the same config readers, so a param refused by the check
 * is refused when the clip is made as well.
 */
#include "clips/register_clips.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "clips/other_clips.h"
#include "clips/state_clip.h"

namespace et {
namespace clips {
namespace {

using Reader = std::function<std::vector<Requirement>(const Params&, const Symbol&,
                                                      std::vector<std::string>&)>;
using Maker = std::function<std::unique_ptr<Behaviour>(Clip&, const Params&)>;

// One row of the table. needs reports bad params through its error list, while make has no such
// list and must deal with them itself.
struct Kind {
  std::string linkage;
  Reader needs;
  Maker make;
};

// Builds the behaviour from a clean config, or a clip that only stops after reporting why.
template <typename Config, typename Build>
Maker maker(const std::string& linkage,
            std::function<Config(const Params&, const Symbol&, std::vector<std::string>&)> read,
            Build build) {
  // The returned function keeps its own copies of all three, as it outlives this call. Config has
  // to be named by the caller, because it cannot be deduced from a plain function passed for a
  // std::function.
  return [linkage, read, build](Clip& clip, const Params& params) -> std::unique_ptr<Behaviour> {
    std::vector<std::string> errors;
    Config config = read(params, clip.symbol(), errors);
    // Any error at all keeps build from running, so the constructors never see a config made of
    // fallbacks. The clip then gets a StoppedClip that carries the messages, and the scene still
    // has a behaviour in that place.
    if (errors.empty()) return build(clip, std::move(config));
    auto fallback = std::make_unique<StoppedClip>(clip, linkage);
    for (const auto& e : errors) fallback->report(e);
    return fallback;
  };
}

// For behaviours without params: finish() turns whatever was given into an error. The result has
// no meaning and exists only because maker needs a Config type.
bool readNothing(const Params& params, const Symbol& symbol, std::vector<std::string>& errors) {
  ParamReader in(params, symbol, errors);
  in.finish();
  return true;
}

bool readInertForm(const Params& params, const Symbol& symbol, std::vector<std::string>& errors) {
  ParamReader in(params, symbol, errors);
  // An absent form counts as all, so the children are shut off too unless the placement says self.
  const bool all = in.choice("form", {"all", "self"}, "all") == "all";
  in.finish();
  return all;
}

bool readPalette(const Params& params, const Symbol& symbol, std::vector<std::string>& errors) {
  ParamReader in(params, symbol, errors);
  // More frames than looks are accepted. PaletteClip checks palno against the real frame count
  // again when it runs, since the record is not known here.
  if (symbol.totalFrames < PaletteClip::kLooks)
    in.fail("needs a frame for each of the " + std::to_string(PaletteClip::kLooks) +
            " looks, has " + std::to_string(symbol.totalFrames));
  in.finish();
  return true;
}

// The state clips bypass maker: makeStateClip receives the raw params, and k is captured by value
// to tell the kinds apart.
Kind stateKind(const std::string& linkage, StateConfig::Kind k) {
  return {linkage,
          [k](const Params& p, const Symbol& s, std::vector<std::string>& e) {
            return stateRequirements(readStateConfig(k, p, s, e), s);
          },
          [k](Clip& clip, const Params& p) { return makeStateClip(k, clip, p); }};
}

// Built on the first call and never changed afterwards, so pointers and references into it stay
// valid for the rest of the run. A new behaviour needs one more row here; the linkage list, the
// checks and the registration follow from it.
const std::vector<Kind>& kinds() {
  static const std::vector<Kind> all = [] {
    std::vector<Kind> v;
    v.push_back(stateKind("StateClip", StateConfig::Kind::State));
    v.push_back(stateKind("SlotClip", StateConfig::Kind::Slot));
    v.push_back(stateKind("TriggerClip", StateConfig::Kind::Trigger));
    v.push_back(
        {"PickupClip",
         [](const Params& p, const Symbol& s, std::vector<std::string>& e) {
           std::vector<Requirement> out;
           // The frame count is passed along because a config that plays on needs the frames up to
           // the last one free of stops. Pickup clips are read as Stay, so here only the children
           // are required.
           addPickupRequirements(readPickupClipConfig(p, s, e), s.totalFrames, out);
           return out;
         },
         maker<PickupConfig>("PickupClip", readPickupClipConfig, [](Clip& c, PickupConfig cfg) {
           return std::make_unique<PickupClip>(c, std::move(cfg));
         })});
    v.push_back({"ClueViewer",
                 [](const Params& p, const Symbol& s, std::vector<std::string>& e) {
                   return clueViewerRequirements(readClueViewerConfig(p, s, e));
                 },
                 maker<ClueViewerConfig>("ClueViewer", readClueViewerConfig,
                                         [](Clip& c, ClueViewerConfig cfg) {
                                           return std::make_unique<ClueViewer>(c, std::move(cfg));
                                         })});
    v.push_back({"HotspotClip",
                 [](const Params& p, const Symbol& s, std::vector<std::string>& e) {
                   // Called for its errors alone: without it the check would accept params that
                   // make later refuses.
                   readNothing(p, s, e);
                   return std::vector<Requirement>{};
                 },
                 maker<bool>("HotspotClip", readNothing,
                             [](Clip& c, bool) { return std::make_unique<HotspotClip>(c); })});
    v.push_back({"InertClip",
                 [](const Params& p, const Symbol& s, std::vector<std::string>& e) {
                   readInertForm(p, s, e);
                   return std::vector<Requirement>{};
                 },
                 maker<bool>("InertClip", readInertForm, [](Clip& c, bool withChildren) {
                   return std::make_unique<InertClip>(c, withChildren);
                 })});
    v.push_back({"PaletteClip",
                 [](const Params& p, const Symbol& s, std::vector<std::string>& e) {
                   readPalette(p, s, e);
                   return std::vector<Requirement>{};
                 },
                 maker<bool>("PaletteClip", readPalette,
                             [](Clip& c, bool) { return std::make_unique<PaletteClip>(c); })});
    v.push_back({"IntroOverlay",
                 [](const Params& p, const Symbol& s, std::vector<std::string>& e) {
                   return introOverlayRequirements(readIntroOverlayConfig(p, s, e));
                 },
                 maker<IntroOverlayConfig>(
                     "IntroOverlay", readIntroOverlayConfig, [](Clip& c, IntroOverlayConfig cfg) {
                       return std::make_unique<IntroOverlay>(c, std::move(cfg));
                     })});
    using Flags = std::vector<std::pair<int, std::string>>;
    v.push_back({"ClueFrames",
                 [](const Params& p, const Symbol& s, std::vector<std::string>& e) {
                   // The pairs are dropped, as the clip asks nothing of the timeline beyond the
                   // frames and labels that the reader has already looked up.
                   readClueFramesConfig(p, s, e);
                   return std::vector<Requirement>{};
                 },
                 maker<Flags>("ClueFrames", readClueFramesConfig, [](Clip& c, Flags flags) {
                   return std::make_unique<ClueFrames>(c, std::move(flags));
                 })});
    return v;
  }();
  return all;
}

// Compares the exact spelling and returns the first match, so a second row with the same linkage
// would never be found.
const Kind* findKind(const std::string& linkage) {
  for (const Kind& k : kinds())
    if (k.linkage == linkage) return &k;
  return nullptr;
}

}  // namespace

const std::vector<std::string>& clipLinkages() {
  // Follows the order of the table and is built once, so the returned reference stays valid.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const Kind& k : kinds()) v.push_back(k.linkage);
    return v;
  }();
  return names;
}

bool isClipLinkage(const std::string& linkage) {
  return findKind(linkage) != nullptr;
}

std::vector<Requirement> clipRequirements(const std::string& linkage, const Params& params,
                                          const Symbol& symbol, std::vector<std::string>& errors) {
  const Kind* k = findKind(linkage);
  if (!k) {
    errors.push_back("'" + linkage + "' is no scene clip behaviour");
    return {};
  }
  // Requirements come back even when errors were added, and may then rest on fallback values, so
  // callers have to look at the errors first.
  return k->needs(params, symbol, errors);
}

std::vector<std::string> checkClipPlacement(const std::string& linkage, const Params& params,
                                            const Symbol& symbol, const Symbol* parent,
                                            const SymbolLibrary& library) {
  std::vector<std::string> problems;
  const auto needs = clipRequirements(linkage, params, symbol, problems);
  for (auto& p : problems) p = linkage + " on " + symbol.name + ": " + p;
  // Stopping here avoids follow-on messages. An IntroOverlay without its wait param, for example,
  // would otherwise be checked for a button on frame 0.
  if (!problems.empty()) return problems;
  for (auto& p : checkRequirements(needs, symbol, parent, library))
    problems.push_back(linkage + ": " + p);
  return problems;
}

}  // namespace clips

void registerClipBehaviours(BehaviourRegistry& registry) {
  // Only make is handed over; needs serves the checks alone and plays no part when a clip is
  // created.
  for (const clips::Kind& k : clips::kinds()) registry.add(k.linkage, k.make);
}

}  // namespace et
