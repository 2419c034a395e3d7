#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display_object.h"

namespace et::test {

Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
Shape rect(double x, double y, double w, double h, Color fill, double radius = 0);
Shape ellipse(double x, double y, double w, double h, Color fill);
Shape polygon(std::vector<Point> pts, Color fill);
Shape line(std::vector<Point> pts, Color ink, double width);
Shape text(double x, double y, double w, double h, std::string s, double size, Color ink,
           TextAlign align = TextAlign::Left, bool bold = false);
Shape emoji(double x, double y, double w, double h, std::string glyph);
Shape image(double x, double y, double w, double h, std::string path);
Fill linear(Point from, Point to, std::vector<GradientStop> stops);

// A child of `parent` with the given transform and own graphics.
DisplayObject* addObject(DisplayObject& parent, double x, double y, std::vector<Shape> shapes,
                         std::string name = {});

// Every primitive at least once, emoji included, with rotated, scaled, semi-transparent nested
// children and one hidden subtree; `imagePath` is a PNG to place.
void buildEveryPrimitive(DisplayObject& root, const std::string& imagePath);

}  // namespace et::test
