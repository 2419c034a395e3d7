// The renderer draws pixels handed over through ImageRegistry in place of a file.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/canvas/cairo/screenshot.h"
#include "platform/image_registry.h"
#include "platform/runtime.h"

namespace et {
namespace {

// Channels are plain ints so that -1 can stand for a failed render, a value no real pixel has.
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// Rows are found by the stride, which may exceed four bytes times the width. Nothing checks the
// range, so x and y must lie inside the surface.
Rgb pixel(cairo_surface_t* s, int x, int y) {
  const auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  std::uint32_t v = 0;
  // Copied into a native integer because cairo packs a pixel as one 32-bit word, with red in bits
  // 16 to 23 whatever the byte order.
  std::memcpy(&v, row + x * 4, 4);
  return {static_cast<int>(v >> 16 & 255), static_cast<int>(v >> 8 & 255),
          static_cast<int>(v & 255)};
}

// Fills 4 x 2 pixels of four bytes, 32 in all, row by row and fully opaque.
ImageData twoColours() {
  // Left half red, right half blue, 4 x 2.
  ImageData img;
  img.width = 4;
  img.height = 2;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      const bool left = x < 2;
      img.rgba.insert(img.rgba.end(),
                      {std::uint8_t(left ? 255 : 0), 0, std::uint8_t(left ? 0 : 255), 255});
    }
  return img;
}

Rgb renderAt(Stage& stage, int x, int y) {
  SurfacePtr s = paintSurface(stage, 800, 480);
  EXPECT_NE(s, nullptr);
  // EXPECT_NE does not leave the function, so this return keeps a null surface from being read.
  if (!s) return {-1, -1, -1};
  return pixel(s.get(), x, y);
}

TEST(HandedPicture, ImageShapeNamingARegistryEntryShowsItsPixelsStretchedToTheBox) {
  Runtime rt;
  // The entry owns the registered pixels, so it has to outlive the drawing that uses its name.
  ImageRegistry::Entry entry = ImageRegistry::add(twoColours());
  ASSERT_TRUE(ImageRegistry::isName(entry.name()));
  auto holder = std::make_unique<DisplayObject>("holder");
  Shape s;
  s.kind = ShapeKind::Image;
  s.x = 100;
  s.y = 100;
  s.w = 200;
  s.h = 100;
  s.text = entry.name();
  holder->setGraphics({s});
  rt.stage().addChild(std::move(holder));

  // The box runs from x 100 to 300, so each of the 4 source pixels covers 50 units: 140 falls in
  // the first, red, and 260 in the last, blue, both well away from the colour change at 200.
  EXPECT_EQ(renderAt(rt.stage(), 140, 150), (Rgb{255, 0, 0}));
  EXPECT_EQ(renderAt(rt.stage(), 260, 150), (Rgb{0, 0, 255}));
  EXPECT_EQ(renderAt(rt.stage(), 50, 50), (Rgb{255, 255, 255}));

  // Once its entry has gone the name shows nothing, and no file is looked for.
  const std::string name = entry.name();
  // Assigning an empty entry drops the old one, and its pixels leave the registry at once.
  entry = ImageRegistry::Entry();
  EXPECT_EQ(ImageRegistry::find(name), nullptr);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(renderAt(rt.stage(), 140, 150), (Rgb{255, 255, 255}));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(HandedPicture, NamesAreNeverGivenOutTwiceAndEntriesLeaveWithTheirOwner) {
  // Other entries may already exist, so sizes are compared with this one and not with zero.
  const std::size_t before = ImageRegistry::size();
  std::string first;
  {
    ImageRegistry::Entry a = ImageRegistry::add(twoColours());
    first = a.name();
    // Moving hands over ownership: the name goes along, the source is left empty, and the registry
    // still counts one entry more, not two.
    ImageRegistry::Entry moved = std::move(a);
    EXPECT_TRUE(a.name().empty());
    EXPECT_EQ(moved.name(), first);
    EXPECT_NE(ImageRegistry::find(first), nullptr);
    EXPECT_EQ(ImageRegistry::size(), before + 1);
  }
  EXPECT_EQ(ImageRegistry::size(), before);
  ImageRegistry::Entry b = ImageRegistry::add(twoColours());
  // The first name is free again by now, yet must not be reused, or an old shape could show a new
  // picture.
  EXPECT_NE(b.name(), first);
  EXPECT_EQ(ImageRegistry::find(first), nullptr);
}

TEST(HandedPicture, MalformedPixelsAreNotDrawn) {
  Runtime rt;
  ImageData bad = twoColours();
  // 4 x 2 pixels at four bytes each need 32 bytes, and 5 remain.
  bad.rgba.resize(5);  // fewer bytes than 4 x 2 pixels need
  ImageRegistry::Entry entry = ImageRegistry::add(std::move(bad));
  auto holder = std::make_unique<DisplayObject>("holder");
  Shape s;
  s.kind = ShapeKind::Image;
  s.w = 100;
  s.h = 100;
  s.text = entry.name();
  holder->setGraphics({s});
  rt.stage().addChild(std::move(holder));
  EXPECT_EQ(renderAt(rt.stage(), 50, 50), (Rgb{255, 255, 255}));
}

}  // namespace
}  // namespace et
