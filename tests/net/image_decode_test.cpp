/*
 * Decodes pictures made in memory and checks the pixels, the limit on each side and the refusal of
 * other input. A refusal gives an empty result and a message in error.
 */
#include "platform/net/image_decode.h"

#include <gtest/gtest.h>

#include "test_pictures.h"

namespace et::net {
namespace {

TEST(ImageDecode, PngBecomesStraightRgba) {
  std::string error;
  const auto img = decodeImage(testing::solidPng(3, 2, 10, 20, 30), 2048, error);
  ASSERT_TRUE(img) << error;
  EXPECT_EQ(img->width, 3);
  EXPECT_EQ(img->height, 2);
  // Four bytes per pixel, although the PNG holds three: alpha is filled in as 255.
  ASSERT_EQ(img->rgba.size(), 3u * 2 * 4);
  EXPECT_EQ(img->rgba[0], 10);
  EXPECT_EQ(img->rgba[1], 20);
  EXPECT_EQ(img->rgba[2], 30);
  EXPECT_EQ(img->rgba[3], 255);
}

TEST(ImageDecode, PicturesBeyondTheSideLimitAreRefusedInEitherDirection) {
  std::string error;
  // The limit itself is allowed: 16 passes, 17 does not.
  EXPECT_TRUE(decodeImage(testing::solidPng(16, 4, 1, 2, 3), 16, error));
  EXPECT_FALSE(decodeImage(testing::solidPng(17, 4, 1, 2, 3), 16, error));
  EXPECT_NE(error.find("17 x 4"), std::string::npos) << error;
  EXPECT_FALSE(decodeImage(testing::solidPng(4, 17, 1, 2, 3), 16, error));
}

TEST(ImageDecode, AnythingElseIsRefused) {
  const std::string png = testing::solidPng(8, 8, 1, 2, 3);
  // Empty, text, a PNG cut in half, and a GIF whose length is given because it contains zero
  // bytes.
  for (const std::string& bytes :
       {std::string(), std::string("<html>not a picture</html>"), png.substr(0, png.size() / 2),
        std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14)}) {
    std::string error;
    EXPECT_FALSE(decodeImage(bytes, 2048, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace et::net
