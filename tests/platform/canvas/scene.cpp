/*
 * Builds shapes and display objects for the canvas tests, and one large picture made from them.
 * The shape functions return plain values: rect() gets its box from roundedBox(), and ellipse,
 * text, emoji and image start from rect() and then switch the kind. addObject() hangs a list of
 * shapes on an object that already exists, so buildEveryPrimitive() creates each parent first and
 * adds children through the returned pointer.
 */
#include "scene.h"

namespace et::test {

Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  return {r, g, b, a};
}

Shape rect(double x, double y, double w, double h, Color fill, double radius) {
  return roundedBox(x, y, w, h, radius, fill, {});
}

Shape ellipse(double x, double y, double w, double h, Color fill) {
  Shape s = rect(x, y, w, h, fill);
  s.kind = ShapeKind::Ellipse;
  return s;
}

Shape polygon(std::vector<Point> pts, Color fill) {
  // A polygon lives in its points alone; x, y, w and h keep their defaults. The fill kind is set
  // by hand because no roundedBox() call does it here.
  Shape s;
  s.kind = ShapeKind::Polygon;
  s.points = std::move(pts);
  s.fill.kind = Fill::Kind::Solid;
  s.fill.color = fill;
  return s;
}

Shape line(std::vector<Point> pts, Color ink, double width) {
  Shape s;
  s.kind = ShapeKind::Line;
  s.points = std::move(pts);
  // The colour goes into the stroke and the fill stays at its default, so an open line has ink but
  // no area colour.
  s.stroke = {ink, width};
  return s;
}

Shape text(double x, double y, double w, double h, std::string str, double size, Color ink,
           TextAlign align, bool bold) {
  // The ink is passed as the box's fill, so a text's colour is found there and not in its stroke.
  Shape s = rect(x, y, w, h, ink);
  s.kind = ShapeKind::Text;
  s.text = std::move(str);
  s.fontSize = size;
  s.align = align;
  s.bold = bold;
  return s;
}

Shape emoji(double x, double y, double w, double h, std::string glyph) {
  Shape s = rect(x, y, w, h, {});
  s.kind = ShapeKind::Emoji;
  s.text = std::move(glyph);
  return s;
}

Shape image(double x, double y, double w, double h, std::string path) {
  Shape s = rect(x, y, w, h, {});
  s.kind = ShapeKind::Image;
  // The path shares the field that holds a text's string or an emoji's glyph; the kind tells which
  // of them it is.
  s.text = std::move(path);
  return s;
}

Fill linear(Point from, Point to, std::vector<GradientStop> stops) {
  Fill f;
  f.kind = Fill::Kind::Linear;
  f.from = from;
  f.to = to;
  f.stops = std::move(stops);
  return f;
}

DisplayObject* addObject(DisplayObject& parent, double x, double y, std::vector<Shape> shapes,
                         std::string name) {
  auto obj = std::make_unique<DisplayObject>(std::move(name));
  obj->setPosition(x, y);
  obj->setGraphics(std::move(shapes));
  // The parent takes ownership. The returned pointer is only borrowed and dangles once the object
  // is destroyed.
  return parent.addChild(std::move(obj));
}

void buildEveryPrimitive(DisplayObject& root, const std::string& imagePath) {
  // Sky-to-floor gradient background with three stops.
  Shape bg = rect(0, 0, 800, 480, {});
  // The gradient runs down the full 480 height, so the middle stop at 0.6 falls at y = 288.
  bg.fill = linear({0, 0}, {0, 480},
                   {{0, rgb(120, 180, 240)}, {0.6, rgb(235, 240, 250)}, {1, rgb(200, 170, 120)}});
  addObject(root, 0, 0, {bg}, "background");

  // Rounded panel with an outline, and a plain rect on it.
  Shape panel = rect(0, 0, 300, 200, rgb(250, 250, 245), 18);
  panel.stroke = {rgb(60, 60, 80), 4};
  DisplayObject* p =
      addObject(root, 30, 30, {panel, rect(20, 150, 80, 30, rgb(200, 60, 60))}, "panel");
  // Positions are relative to the panel: (20, 15) inside a panel at (30, 30) puts this block at
  // (50, 45) on the root.
  addObject(*p, 20, 15,
            {text(0, 0, 260, 30, "Escape Trio", 26, rgb(30, 30, 60), TextAlign::Left, true),
             text(0, 40, 260, 24, "centred text", 18, rgb(20, 90, 40), TextAlign::Centre),
             text(0, 70, 260, 24, "right, 1234", 16, rgb(120, 40, 40), TextAlign::Right)});
  addObject(*p, 200, 130, {emoji(0, 0, 60, 60, "\xF0\x9F\x94\x91")}, "key");  // U+1F511

  // Ellipse with a horizontal gradient and an outline.
  Shape egg = ellipse(0, 0, 160, 100, {});
  egg.fill = linear({0, 0}, {160, 0}, {{0, rgb(250, 200, 60)}, {1, rgb(230, 90, 40)}});
  egg.stroke = {rgb(90, 40, 20), 3};
  addObject(root, 370, 40, {egg}, "egg");

  // Concave star, filled and outlined, and a thick open polyline.
  std::vector<Point> star;
  for (int i = 0; i < 10; ++i) {
    // Even steps use the outer radius 70, odd ones the inner 28, 36 degrees apart. Step 0 points
    // at -90 degrees, giving (0, -70), the top tip, as y grows downwards.
    const double r = i % 2 ? 28 : 70;
    const double a = -M_PI / 2 + i * M_PI / 5;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  Shape starShape = polygon(star, rgb(255, 215, 0));
  starShape.stroke = {rgb(140, 90, 0), 2};
  addObject(root, 640, 110, {starShape}, "star");
  addObject(root, 40, 280,
            {line({{0, 0}, {60, 60}, {120, 0}, {180, 60}, {240, 10}}, rgb(40, 110, 200), 8)},
            "zigzag");

  // Image, plain and then rotated with a non-uniform scale.
  addObject(root, 40, 370, {image(0, 0, 96, 96, imagePath)}, "tile");
  // The image starts at (-40, -40) with size 80, so the object's origin is the image's centre and
  // it turns about its middle.
  DisplayObject* tilted = addObject(root, 230, 400, {image(-40, -40, 80, 80, imagePath)}, "tilted");
  tilted->setRotation(25);
  tilted->setScaleX(1.5);

  // Nested group: rotated, scaled, semi-transparent, with children rotated and faded further.
  DisplayObject* group =
      addObject(root, 560, 330, {rect(-90, -60, 180, 120, rgb(40, 120, 90), 12)}, "group");
  group->setRotation(-15);
  group->setScale(1.2);
  group->setAlpha(0.8);
  DisplayObject* inner =
      addObject(*group, 40, 0, {ellipse(-40, -40, 80, 80, rgb(250, 250, 250))}, "inner");
  inner->setAlpha(0.5);
  DisplayObject* label = addObject(
      *group, -60, 0,
      {text(-50, -15, 100, 30, "rotated", 20, rgb(255, 255, 255), TextAlign::Centre, true)},
      "label");
  // Turns add up through the tree: 90 here inside a group at -15 leaves the label at 75 degrees on
  // the root.
  label->setRotation(90);
  DisplayObject* candle =
      addObject(*inner, 0, 0, {emoji(-35, -35, 70, 70, "\xF0\x9F\x95\xAF")}, "candle");
  candle->setRotation(30);
  candle->setScaleY(0.7);

  // Hidden subtree: a loud magenta block that must not appear.
  DisplayObject* hidden =
      addObject(root, 300, 250, {rect(0, 0, 200, 150, rgb(255, 0, 255))}, "hidden");
  // This child keeps its own visible flag, so it stays out of the picture only if hiding the
  // parent hides the whole subtree.
  addObject(*hidden, 10, 10, {rect(0, 0, 50, 50, rgb(255, 0, 255))});
  hidden->setVisible(false);
}

}  // namespace et::test
