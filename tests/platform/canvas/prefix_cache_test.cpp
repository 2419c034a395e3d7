// The kept still part of the picture: where the cut goes as objects change, and that a frame
// repainted from kept pixels equals a full repaint, on a small stage of overlapping objects.
#include "platform/canvas/prefix_cache.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/canvas/cairo/damage_frame.h"
#include "platform/canvas/cairo/screenshot.h"
#include "platform/runtime.h"
#include "scene.h"

namespace et {
namespace {

using test::addObject;
using test::rgb;

bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  const int stride = cairo_image_surface_get_stride(a);
  for (int y = 0; y < cairo_image_surface_get_height(a); ++y)
    for (int x = 0; x < cairo_image_surface_get_width(a); ++x) {
      std::uint32_t va = 0, vb = 0;
      std::memcpy(&va, cairo_image_surface_get_data(a) + y * stride + x * 4, 4);
      std::memcpy(&vb, cairo_image_surface_get_data(b) + y * stride + x * 4, 4);
      if ((va & 0xFFFFFF) != (vb & 0xFFFFFF)) return false;
    }
  return true;
}

class PrefixCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stage& s = rt_.stage();
    // A background of many overlapping translucent shapes, then two movers, then a lid
    // drawn over both.
    std::vector<Shape> back;
    for (int i = 0; i < 40; ++i)
      back.push_back(test::ellipse(i * 19.5, (i * 37) % 400, 90, 70,
                                   rgb(static_cast<std::uint8_t>(i * 6), 90, 160, 120)));
    background_ = addObject(s, 0, 0, back, "background");
    group_ = addObject(s, 0, 0, {}, "group");
    early_ = addObject(*group_, 100, 100, {test::rect(0, 0, 120, 60, rgb(200, 40, 40, 200), 9)});
    late_ = addObject(*group_, 400, 200, {test::ellipse(0, 0, 80, 80, rgb(30, 160, 60, 180))});
    lid_ = addObject(s, 90, 90, {test::rect(0, 0, 500, 40, rgb(240, 200, 0, 140), 12)});
    frame_.update(s, true);
  }

  // Repaints what changed and tells whether the picture equals a full repaint.
  bool presentMatches() {
    frame_.update(rt_.stage(), false);
    SurfacePtr full = paintSurface(rt_.stage(), 800, 480);
    return samePixels(surface_.get(), full.get());
  }

  Runtime rt_;
  SurfacePtr surface_{cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 480)};
  DamageFrame frame_{surface_.get(), makeCairoResources()};
  DisplayObject *background_ = nullptr, *group_ = nullptr, *early_ = nullptr, *late_ = nullptr,
                *lid_ = nullptr;
};

TEST_F(PrefixCacheTest, PaintingOrderFollowsTheTree) {
  EXPECT_TRUE(PrefixCache::before(*background_, *late_));
  EXPECT_TRUE(PrefixCache::before(*group_, *early_));  // a parent starts before its children
  EXPECT_TRUE(PrefixCache::before(*early_, *late_));
  EXPECT_TRUE(PrefixCache::before(*late_, *lid_));
  EXPECT_FALSE(PrefixCache::before(*lid_, *early_));
  EXPECT_FALSE(PrefixCache::before(*late_, *late_));
}

TEST_F(PrefixCacheTest, TheCutFollowsTheFirstChangeAndEveryFrameEqualsAFullRepaint) {
  // A still page keeps everything.
  EXPECT_EQ(frame_.cache().cut(), nullptr);
  late_->setX(late_->x() + 3);
  EXPECT_TRUE(presentMatches());
  EXPECT_EQ(frame_.cache().cut(), late_);
  // Moving on its own, it repaints from kept pixels under the lid.
  for (int i = 0; i < 5; ++i) {
    late_->setRotation(late_->rotation() + 7);
    EXPECT_TRUE(presentMatches()) << "frame " << i;
  }
  // Something before the cut changing moves it back at once.
  early_->setY(early_->y() + 11);
  late_->setX(late_->x() + 2);
  EXPECT_TRUE(presentMatches());
  EXPECT_EQ(frame_.cache().cut(), early_);
  // Only the later one moving for long enough moves the cut forward again.
  for (int i = 0; i < PrefixCache::kFramesToMoveForward; ++i) {
    late_->setY(late_->y() + 1);
    ASSERT_TRUE(presentMatches()) << "frame " << i;
  }
  EXPECT_EQ(frame_.cache().cut(), late_);
}

TEST_F(PrefixCacheTest, ChangesToWhatIsKeptAreRepaintedFresh) {
  late_->setX(late_->x() + 3);
  ASSERT_TRUE(presentMatches());
  ASSERT_EQ(frame_.cache().cut(), late_);
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"an object before the cut raised over it", [&] { group_->raiseToTop(early_); }},
      {"an object before the cut removed", [&] { group_->destroyChild(early_); }},
      {"the background recoloured in place",
       [&] {
         std::vector<Shape> g = background_->graphics();
         g[3].fill.color = rgb(0, 0, 0, 255);
         background_->setGraphics(g);
       }},
      {"a child added before the cut",
       [&] {
         group_->addChildAt(std::make_unique<DisplayObject>("new"), 0)
             ->setGraphics({test::rect(380, 190, 60, 60, rgb(0, 0, 255, 255))});
       }},
      {"the whole picture repainted", [&] { frame_.update(rt_.stage(), true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Settle the cut on the mover and keep every tile, then change and move it in one frame.
    for (int i = 0; i <= PrefixCache::kFramesToMoveForward; ++i) {
      late_->setX(late_->x() + (i % 2 ? 1 : -1));
      ASSERT_TRUE(presentMatches());
    }
    ASSERT_EQ(frame_.cache().cut(), late_);
    frame_.update(rt_.stage(), true);
    c.change();
    late_->setX(late_->x() + 1);
    EXPECT_TRUE(presentMatches());
  }
}

}  // namespace
}  // namespace et
