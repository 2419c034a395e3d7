#include "platform/sdl/desktop/loop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <deque>

#include "platform/canvas/painter.h"
#include "platform/runtime.h"
#include "platform/script/fixture.h"
#include "platform/sdl/desktop/window.h"

namespace et {
namespace {

// Virtual time and a queue of events, so seconds of idling take no real time.
class FakeBackend final : public LoopBackend {
 public:
  std::int64_t nowUs() override { return now; }
  // Jumps the clock to the next event or to the timeout, whichever comes first. From 5,000,000
  // with a 10 ms timeout the limit is 5,010,000: an event at 5,001,000 is returned and becomes the
  // new time, while one at 5,020,000 stays queued, the clock moves to 5,010,000 and the result is
  // false.
  bool waitEvent(SDL_Event& e, int timeoutMs) override {
    waits.push_back(timeoutMs);
    const std::int64_t limit = timeoutMs < 0 ? INT64_MAX : now + std::int64_t{timeoutMs} * 1000;
    // Looks at the front alone, so tests must push events in time order.
    if (!events.empty() && events.front().first <= limit) {
      // An event whose time has already passed is delivered now; max keeps the clock from running
      // backwards.
      now = std::max(now, events.front().first);
      e = events.front().second;
      events.pop_front();
      return true;
    }
    if (timeoutMs < 0) {
      // Waiting for ever with nothing to come: end the test's loop.
      ++foreverWaits;
      e = SDL_Event{};
      e.type = SDL_QUIT;
      return true;
    }
    now = limit;
    return false;
  }
  void push(std::int64_t atUs, SDL_Event e) { events.emplace_back(atUs, e); }

  std::int64_t now = 5'000'000;  // not zero: the loop must line itself up with the clock
  std::deque<std::pair<std::int64_t, SDL_Event>> events;
  std::vector<int> waits;
  int foreverWaits = 0;
};

// which is SDL_TOUCH_MOUSEID for mouse events that SDL makes out of touches; the default 0 stands
// for an ordinary mouse.
SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMove(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, not in pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class Loop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Must come before the video subsystem starts, because SDL chooses its driver then; the dummy
    // driver needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  Loop() {
    testing::buildLibrary(rt.library());
    root = rt.setRoot("root");
    spin = root->childAs<Clip>("spin");
    std::string error;
    window = DesktopWindow::create(error);
    // EXPECT, because gtest's ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(window) << error;
    loop = std::make_unique<DesktopLoop>(rt, *window, backend);
    rt.stage().on(PointerType::Press, [this](PointerEvent& e) { presses.push_back(e.stage); });
    rt.stage().on(PointerType::Release, [this](PointerEvent& e) { releases.push_back(e.stage); });
  }

  std::uint64_t drawCalls() { return window->pixelsPushed(); }

  // Declaration order matters: members are destroyed in reverse, so the loop goes before the
  // window, backend and runtime it was given.
  Runtime rt;
  FakeBackend backend;
  Clip* root = nullptr;
  Handle<Clip> spin;
  std::unique_ptr<DesktopWindow> window;
  std::unique_ptr<DesktopLoop> loop;
  std::vector<Point> presses, releases;
};

TEST_F(Loop, IdleStageDrawsNothingAndSleepsWithoutLimit) {
  ASSERT_TRUE(loop->runFor(100));
  const std::uint64_t calls = drawCalls();
  const std::uint64_t frames = loop->framesPresented();
  EXPECT_GT(calls, 0u);  // the first frame is drawn
  EXPECT_EQ(frames, 1u);

  const std::uint64_t wakes = loop->wakeUps();
  ASSERT_TRUE(loop->runFor(30'000));  // half a minute of nothing
  EXPECT_EQ(drawCalls(), calls);
  EXPECT_EQ(loop->framesPresented(), frames);
  EXPECT_LE(loop->wakeUps() - wakes, 1u);  // one sleep for the whole wait
  // 100 ms plus 30,000 ms: sleeping must still move the runtime's clock through the whole wait.
  EXPECT_EQ(rt.clock().nowUs(), 30'100'000);

  // With no deadline and nothing scheduled, it waits for input without a timeout.
  loop->run();
  EXPECT_EQ(backend.foreverWaits, 1);
  EXPECT_EQ(backend.waits.back(), -1);
  EXPECT_EQ(drawCalls(), calls);
  EXPECT_EQ(loop->framesPresented(), frames);
}

TEST_F(Loop, PlayingClipPresentsOnlyFramesThatLookDifferent) {
  loop->runFor(100);
  const std::uint64_t frames = loop->framesPresented();
  // Frames 2..10, then back to frame 1, which stops it. Its frames all look alike: nothing to
  // present, and it slept between ticks instead of spinning.
  spin->play();
  loop->runFor(1000);
  EXPECT_EQ(spin->currentFrame(), 1);
  EXPECT_FALSE(spin->playing());
  EXPECT_EQ(loop->framesPresented(), frames);
  EXPECT_LE(backend.waits.size(), 40u);
  // A frame script that moves it each frame: one picture a frame, of its rectangle only.
  for (int f = 2; f <= 10; ++f) spin->addFrameScript(f, [this, f] { spin->setX(300 + f); });
  const std::uint64_t pixels = window->pixelsPushed();
  spin->play();
  loop->runFor(1000);
  EXPECT_EQ(loop->framesPresented() - frames, 9u);
  // The 20 x 20 box and its edges fall in at most 2 x 2 tiles of the painter's grid.
  constexpr std::uint64_t kTilePx = Painter::kTile * Painter::kTile;
  EXPECT_LE(window->pixelsPushed() - pixels, 9u * 4 * kTilePx);
  const std::uint64_t settled = loop->framesPresented();
  loop->runFor(5000);
  EXPECT_EQ(loop->framesPresented(), settled);
}

TEST_F(Loop, TweenDrawsBetweenTicks) {
  loop->runFor(100);
  const std::uint64_t frames = loop->framesPresented();
  TweenTo to;
  to.x = 600.0;
  rt.tweens().to(*root->child("btn"), 0.5, to);
  loop->runFor(1000);
  EXPECT_DOUBLE_EQ(root->child("btn")->x(), 600);
  // About 60 frames a second while it runs (ticks alone would give 12), none after.
  const std::uint64_t drawn = loop->framesPresented() - frames;
  // Half a second at 60 frames a second is about 30 pictures; ticks alone would give about 6. The
  // range leaves room for rounding at both ends.
  EXPECT_GE(drawn, 25u);
  EXPECT_LE(drawn, 40u);
}

TEST_F(Loop, ExposeAndResizeRedraw) {
  loop->runFor(10);
  const std::uint64_t frames = loop->framesPresented();
  // Due 1 ms from now, well inside the 10 ms run. Nothing else changes on the stage, so the one
  // extra frame comes from this event.
  backend.push(backend.now + 1000, windowEvent(SDL_WINDOWEVENT_EXPOSED));
  loop->runFor(10);
  EXPECT_EQ(loop->framesPresented(), frames + 1);
  backend.push(backend.now + 1000, windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
  loop->runFor(10);
  EXPECT_EQ(loop->framesPresented(), frames + 2);
}

TEST_F(Loop, MouseMapsWindowToStageInBothAxes) {
  // Twice the stage's width at the same height: window x 200 becomes stage x 100, while y 100
  // stays 100.
  SDL_SetWindowSize(window->sdl(), 1600, 480);
  int w = 0, h = 0;
  window->size(w, h);
  ASSERT_EQ(w, 1600);
  const std::int64_t t = backend.now;
  backend.push(t + 1000, mouseButton(true, 200, 100));
  backend.push(t + 2000, mouseButton(false, 1600, 480));
  backend.push(t + 3000, mouseButton(true, 10, 10, SDL_BUTTON_RIGHT));  // no context menu
  // Must be dropped, since the finger events already drive the pointer and a touch would otherwise
  // press twice.
  backend.push(t + 4000, mouseButton(true, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  loop->runFor(10);
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_DOUBLE_EQ(presses[0].x, 100);
  EXPECT_DOUBLE_EQ(presses[0].y, 100);
  ASSERT_EQ(releases.size(), 1u);
  EXPECT_DOUBLE_EQ(releases[0].x, 800);
  EXPECT_DOUBLE_EQ(releases[0].y, 480);
}

TEST_F(Loop, OneFingerDrivesThePointer) {
  const std::int64_t t = backend.now;
  // On the 800 by 480 stage, (0.5, 0.25) is (400, 120), and the later (0.75, 0.5) is (600, 240).
  backend.push(t + 1000, finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  backend.push(t + 2000, finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));  // a second finger: ignored
  backend.push(t + 3000, finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f));
  // Lifting the second finger must not release the pointer that finger 7 still holds; the single
  // release below has to come from finger 7.
  backend.push(t + 4000, finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
  backend.push(t + 5000, finger(SDL_FINGERUP, 7, 0.75f, 0.5f));
  loop->runFor(10);
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_DOUBLE_EQ(presses[0].x, 400);
  EXPECT_DOUBLE_EQ(presses[0].y, 120);
  ASSERT_EQ(releases.size(), 1u);
  EXPECT_DOUBLE_EQ(releases[0].x, 600);
  EXPECT_DOUBLE_EQ(releases[0].y, 240);
}

TEST_F(Loop, HandCursorFollowsWhatLiesUnderThePointer) {
  root->child("btn")->setHandCursor(true);
  const std::int64_t t = backend.now;
  backend.push(t + 1000, mouseMove(100, 75));  // on the button
  loop->runFor(5);
  EXPECT_TRUE(window->handCursor());
  // backend.now is read afresh for each push, because the run before it moved the clock on.
  backend.push(backend.now + 1000, mouseMove(700, 20));
  loop->runFor(5);
  EXPECT_FALSE(window->handCursor());
  // The button moving under a still pointer changes the cursor too.
  backend.push(backend.now + 1000, mouseMove(100, 75));
  loop->runFor(5);
  ASSERT_TRUE(window->handCursor());
  root->child("btn")->setX(400);
  // Repeats the old position straight to the runtime, in stage coordinates, so the object under
  // the pointer is looked up again without an SDL event.
  rt.pointerMove({100, 75});
  loop->runFor(5);
  EXPECT_FALSE(window->handCursor());
}

TEST_F(Loop, LeavingTheWindowLeavesTheStageAndInputIsObservedWithItsTime) {
  std::vector<InputRecord> seen;
  loop->setInputObserver([&](const InputRecord& r) { seen.push_back(r); });
  const std::int64_t start = backend.now;
  backend.push(start + 250'000, mouseMove(400, 240));
  backend.push(start + 600'000, windowEvent(SDL_WINDOWEVENT_LEAVE));
  loop->runFor(1000);
  EXPECT_FALSE(rt.stage().pointerInside());
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].kind, InputRecord::Kind::Move);
  // Observed times count from the start of the run: the event at 5,250,000 on the backend is
  // recorded as 250,000.
  EXPECT_EQ(seen[0].tUs, 250'000);
  EXPECT_EQ(seen[1].kind, InputRecord::Kind::Leave);
  EXPECT_EQ(seen[1].tUs, 600'000);
  // The input ran at its real time on the runtime's clock.
  EXPECT_EQ(rt.clock().nowUs(), 1'000'000);
}

TEST_F(Loop, ClosingTheWindowEndsTheRun) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  backend.push(backend.now + 300'000, quit);
  EXPECT_FALSE(loop->runFor(10'000));
  EXPECT_TRUE(loop->quitRequested());
  // The quit arrives at 0.3 s, and the rest of the ten seconds must not be played out after it.
  EXPECT_LT(rt.clock().nowUs(), 1'000'000);
}

TEST(WindowToStage, StretchesEachAxisOnItsOwn) {
  struct Case {
    double x, y;
    int w, h;
    double sx, sy;
  };
  // Each axis is scaled by stage size over window size: y 100 in a window 960 high gives 100 * 480
  // / 960 = 50. A window of size 0 returns the point unchanged, as there is nothing to divide by.
  for (const Case& c : {Case{400, 240, 800, 480, 400, 240}, Case{400, 240, 1600, 480, 200, 240},
                        Case{100, 100, 400, 960, 200, 50}, Case{0, 0, 123, 77, 0, 0},
                        Case{0.5, 0.5, 1, 1, 400, 240}, Case{10, 10, 0, 0, 10, 10}}) {
    const Point p = windowToStage(c.x, c.y, c.w, c.h);
    EXPECT_DOUBLE_EQ(p.x, c.sx) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(p.y, c.sy) << c.w << "x" << c.h;
  }
}

}  // namespace
}  // namespace et
