/*
 * Drives the app with random pointer events and checks its invariants after each one. Random and
 * replayed runs share run(), which builds a Sandbox, applies each event, records it and stops at
 * the first broken invariant. Because waits are recorded as events too, the list and the seed are
 * what a replay needs. On a failure monkeyMain shortens the list by replaying parts of it, then
 * prints what is left as script lines.
 */
#include "app/monkey.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>

#include "app/session.h"
#include "app/shell/game_host.h"
#include "engine/escape_game.h"
#include "platform/headless/doubles.h"
#include "platform/headless/driver.h"

namespace et::app {
namespace {
namespace fs = std::filesystem;

// A fresh app on its own data directory, removed again afterwards.
struct Sandbox {
  // The members are declared in the order they depend on each other: the doubles and the driver
  // need rt, and the session, created last, needs the services.
  Sandbox(const Options& base, std::uint64_t seed) : rt(seed), doubles(rt.clock()), driver(rt) {
    static int serial = 0;
    // The process id separates concurrent processes, and the counter separates the many sandboxes
    // that one shrinking run creates.
    dir = fs::temp_directory_path() /
          ("et-monkey-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    // Clears what an earlier process with the same id may have left, so the app starts without
    // saved games.
    fs::remove_all(dir);
    // Only the data directory is replaced; the other options reach the session unchanged.
    Options o = base;
    o.dataDir = dir.string();
    rt.services() = doubles.services();
    session = std::make_unique<AppSession>(rt, o);
  }
  ~Sandbox() {
    // The session ends before its directory is removed. The error_code form below keeps the
    // destructor from throwing.
    session.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  Runtime rt;
  HeadlessServices doubles;
  HeadlessDriver driver;
  fs::path dir;
  std::unique_ptr<AppSession> session;
};

void apply(Sandbox& s, const MonkeyEvent& e) {
  switch (e.kind) {
    case MonkeyEvent::Kind::Press:
      s.rt.pointerPress({e.x, e.y});
      break;
    case MonkeyEvent::Kind::Release:
      s.rt.pointerRelease({e.x, e.y});
      break;
    case MonkeyEvent::Kind::Move:
      s.rt.pointerMove({e.x, e.y});
      break;
    case MonkeyEvent::Kind::Leave:
      s.rt.pointerLeave();
      break;
    case MonkeyEvent::Kind::Wait:
      s.rt.clock().runFor(e.ms);
      break;
  }
}

bool hasVisibleExit(const DisplayObject& o) {
  // A hidden or zero-scaled object hides its whole subtree, so the search stops there.
  if (!o.visible() || o.scaleX() == 0 || o.scaleY() == 0) return false;
  if (o.name() == "exitbtn") return true;
  for (const auto& c : o.children())
    if (hasVisibleExit(*c)) return true;
  return false;
}

// Empty when every invariant holds, else what broke.
std::string check(Sandbox& s) {
  AppContext& ctx = s.session->context();
  Stage& stage = s.rt.stage();
  // Tests run from the stage to each game, and the first broken one is returned. An object removed
  // in the middle of a drag would fail here.
  if (DisplayObject* d = stage.dragging(); d && d->stage() != &stage)
    return "the dragged object is not on the stage";
  for (int game = 1; game <= 3; ++game) {
    const Gamevar& rec = ctx.records[game];
    if (rec.stageIns && rec.stageIns->stage() != &stage) return "stageIns is off the stage";
    GameHost* host = ctx.host(game);
    // A game without a host or shared store is not open, so only its record is checked.
    if (!host || !host->sharedA) continue;
    DisplayObject* g = host->clip().child("gameMc");
    EscapeGame* engine = g && g->asClip() ? g->asClip()->behaviourAs<EscapeGame>() : nullptr;
    if (!engine || !engine->bound()) continue;
    const InventoryPanel& p = engine->panel();
    const std::string tag = "game " + std::to_string(game) + ": ";
    // The panel keeps at least four boxes: two items need 4, six items need 6.
    if (p.boxArray.size() != std::max<std::size_t>(4, p.collectArr.size()))
      return tag + "boxArray holds " + std::to_string(p.boxArray.size()) + " boxes for " +
             std::to_string(p.collectArr.size()) + " items";
    // A set drops duplicates, so a smaller size means that some item is listed twice.
    std::set<std::string> seen(p.collectArr.begin(), p.collectArr.end());
    if (seen.size() != p.collectArr.size()) return tag + "an item is listed twice";
    for (const std::string& name : Gamevar::flagNames())
      if (rec.flag(name) != host->sharedA->readBool(name))
        return tag + "flag " + name + " differs between record and store";
    if (engine->zoomsvar && !hasVisibleExit(engine->clip()))
      return tag + "zoomsvar is set but no close-up is shown";
  }
  return {};
}

// Where a press reaches a random named object on screen, if any.
std::optional<Point> randomTarget(Sandbox& s, std::mt19937_64& rng) {
  std::vector<DisplayObject*> named;
  // Walks the display tree with an explicit stack. Skipping an invisible object also skips its
  // children.
  std::vector<DisplayObject*> stack{&s.rt.stage()};
  while (!stack.empty()) {
    DisplayObject* o = stack.back();
    stack.pop_back();
    if (!o->visible()) continue;
    if (!o->name().empty() && o != &s.rt.stage()) named.push_back(o);
    for (const auto& c : o->children()) stack.push_back(c.get());
  }
  // Aim at the middle of what is drawn, as a player would; an object covered there is skipped
  // (a full search for an uncovered spot costs hundreds of hit tests).
  for (int tries = 0; tries < 8 && !named.empty(); ++tries) {
    DisplayObject* pick = named[rng() % named.size()];
    const Point c = pick->globalBounds().centre();
    // A centre outside the stage cannot be pressed, so this try is used up and another object is
    // picked.
    if (c.x < 0 || c.y < 0 || c.x > Stage::kWidth || c.y > Stage::kHeight) continue;
    DisplayObject* hit = s.rt.stage().hitTest(c);
    // A hit on a child of the pick counts too, since the press lands inside the pick.
    if (hit == pick || pick->isAncestorOf(hit)) return c;
  }
  return std::nullopt;
}

MonkeyResult run(const Options& options, std::uint64_t seed, std::size_t count,
                 const std::vector<MonkeyEvent>* replay, const MonkeyCheck& extra) {
  MonkeyResult r;
  Sandbox s(options, seed);
  // Separate from the runtime's own random source, so choosing events does not use up the game's
  // numbers. The same seed gives the same choices again.
  std::mt19937_64 rng(seed ^ 0x9e3779b97f4a7c15ULL);
  std::uniform_real_distribution<double> xs(0, 800), ys(0, 480), waits(0, 400), roll(0, 1);
  // The single path for every event, random or replayed. Returns false once a check fails, and
  // callers must stop then, or failedAt would move to a later event.
  auto push = [&](MonkeyEvent e) {
    apply(s, e);
    r.events.push_back(e);
    ++r.checks;
    if (Clip* root = s.session->context().appRoot.get()) r.pages.insert(root->currentLabel());
    std::string what = check(s);
    // The caller's own check runs only when the built-in ones have passed.
    if (what.empty() && extra) what = extra(s.session->context());
    if (!what.empty()) {
      r.ok = false;
      r.failedAt = r.events.size() - 1;
      r.what = what;
    }
    return r.ok;
  };
  using K = MonkeyEvent::Kind;
  if (replay) {
    for (const MonkeyEvent& e : *replay)
      if (!push(e)) break;
    return r;
  }
  std::size_t sent = 0;
  // `sent` counts pointer events but not waits. A tap adds 2 and a drag 3, so the total can go
  // slightly past `count`: a count of 1 may send a whole tap.
  while (sent < count && r.ok) {
    // The limits are cumulative: 0.30 is a tap, 0.50 a drag, 0.60 a bare press, 0.75 a bare
    // release, 0.90 a move and 0.97 a leave.
    const double p = roll(rng);
    if (p < 0.40) {  // tap something named
      auto at = randomTarget(s, rng);
      // No target was found, so it rolls again without sending or waiting.
      if (!at) continue;
      if (!push({K::Press, at->x, at->y, 0}) || !push({K::Release, at->x, at->y, 0})) break;
      sent += 2;
    } else if (p < 0.55) {  // drag from something named to anywhere
      auto at = randomTarget(s, rng);
      if (!at) continue;
      const double x = xs(rng), y = ys(rng);
      if (!push({K::Press, at->x, at->y, 0}) || !push({K::Move, x, y, 0})) break;
      // About one drag in ten ends with the pointer leaving the stage instead of a release.
      if (roll(rng) < 0.1) {
        if (!push({K::Leave, 0, 0, 0})) break;
      } else if (!push({K::Release, x, y, 0})) {
        break;
      }
      sent += 3;
    } else if (p < 0.70) {
      // Values in braces are evaluated left to right, so x is drawn before y and a seed repeats
      // exactly.
      if (!push({K::Press, xs(rng), ys(rng), 0})) break;
      ++sent;
    } else if (p < 0.82) {
      if (!push({K::Release, xs(rng), ys(rng), 0})) break;
      ++sent;
    } else if (p < 0.95) {
      if (!push({K::Move, xs(rng), ys(rng), 0})) break;
      ++sent;
    } else {
      if (!push({K::Leave, 0, 0, 0})) break;
      ++sent;
    }
    // Rounded to whole milliseconds, so the "%.0f" in line() prints the wait without loss.
    if (!push({K::Wait, 0, 0, std::round(waits(rng))})) break;
  }
  return r;
}

}  // namespace

// Writes the event in the script language that --script reads.
std::string MonkeyEvent::line() const {
  char buf[64];
  switch (kind) {
    case Kind::Press:
      std::snprintf(buf, sizeof buf, "press %.2f %.2f", x, y);
      break;
    case Kind::Release:
      std::snprintf(buf, sizeof buf, "release %.2f %.2f", x, y);
      break;
    case Kind::Move:
      std::snprintf(buf, sizeof buf, "move %.2f %.2f", x, y);
      break;
    case Kind::Leave:
      return "leave";
    case Kind::Wait:
      std::snprintf(buf, sizeof buf, "wait %.0f", ms);
      break;
  }
  return buf;
}

MonkeyResult runMonkey(const Options& options, std::uint64_t seed, std::size_t count,
                       const MonkeyCheck& extra) {
  return run(options, seed, count, nullptr, extra);
}

MonkeyResult replayMonkey(const Options& options, std::uint64_t seed,
                          const std::vector<MonkeyEvent>& events, const MonkeyCheck& extra) {
  // The count of 0 is not used: run() returns after the replay, before the random loop.
  return run(options, seed, 0, &events, extra);
}

std::vector<MonkeyEvent> shrinkMonkey(const Options& options, std::uint64_t seed,
                                      std::vector<MonkeyEvent> events, const MonkeyCheck& extra,
                                      int budget) {
  // Drop ever smaller chunks while the run still fails; a few hundred replays at most.
  for (std::size_t chunk = events.size() / 2; chunk >= 1; chunk /= 2) {
    // The budget covers all chunk sizes together, one replay each. With 8 events the first try
    // drops events 0 to 3, then the chunk halves to 2 and 1.
    for (std::size_t start = 0; start + chunk <= events.size() && budget > 0; --budget) {
      std::vector<MonkeyEvent> shorter(events.begin(), events.begin() + static_cast<long>(start));
      shorter.insert(shorter.end(), events.begin() + static_cast<long>(start + chunk),
                     events.end());
      const MonkeyResult r = replayMonkey(options, seed, shorter, extra);
      if (!r.ok) {
        // Keeps the shorter list and cuts it after the failing event. `start` stays put, because
        // the next chunk has moved into the gap.
        events.assign(shorter.begin(), shorter.begin() + static_cast<long>(r.failedAt + 1));
      } else {
        // The run passed without this chunk, so it is needed and is stepped over.
        start += chunk;
      }
    }
  }
  return events;
}

int monkeyMain(const Options& options) {
  // Uses the --seed value, so the same command line repeats the run. Returns 0 when all checks
  // held and 1 after a failure.
  const MonkeyResult r = runMonkey(options, options.seed, options.monkey);
  if (r.ok) {
    std::string pages;
    for (const std::string& p : r.pages) pages += (pages.empty() ? "" : " ") + p;
    std::printf("monkey: %zu events, %llu invariant checks, seed %llu, pages %s: all held\n",
                r.events.size(), static_cast<unsigned long long>(r.checks),
                static_cast<unsigned long long>(options.seed), pages.c_str());
    return 0;
  }
  // failedAt is an index from 0; adding one gives the event's number here and, below, includes the
  // failing event in the copy.
  std::fprintf(stderr, "monkey: seed %llu: after event %zu: %s\n",
               static_cast<unsigned long long>(options.seed), r.failedAt + 1, r.what.c_str());
  std::vector<MonkeyEvent> events(r.events.begin(),
                                  r.events.begin() + static_cast<long>(r.failedAt + 1));
  const std::vector<MonkeyEvent> shortest = shrinkMonkey(options, options.seed, events);
  std::fprintf(stderr, "monkey: shortest input that reproduces it (--headless --seed %llu):\n",
               static_cast<unsigned long long>(options.seed));
  for (const MonkeyEvent& e : shortest) std::fprintf(stderr, "%s\n", e.line().c_str());
  return 1;
}

}  // namespace et::app
