/*
 * Checks what the art loader builds from sound files and how it treats faults that involve several
 * symbols or files. GoodFile loads one fixture file afresh for each test and compares the
 * resulting symbols field by field, while ArtDirectory writes small files into a temporary
 * directory and loads them together. The last tests take complete art files: one runs the demo on
 * the runtime with its clock, the other walks the symbol tree from the root. The paths of the
 * fixtures come in as string literals defined by the build.
 */
#include "platform/art/art_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/runtime.h"

namespace et {
namespace {

namespace fs = std::filesystem;

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

class GoodFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT in SetUp keeps the test body from running, so the tests below can take a
    // loaded library for granted.
    ASSERT_TRUE(loadArtFile(ET_ART_FIXTURES "/good.json", lib, errors)) << joined(errors);
    ASSERT_TRUE(errors.empty());
  }
  const Symbol& get(const std::string& name) {
    const Symbol* s = lib.find(name);
    // A failing ASSERT returns without a value and so cannot be used in a function that returns a
    // reference. This records the failure, and the caller goes on with an empty symbol instead of
    // a null pointer.
    if (!s) ADD_FAILURE() << "no symbol " << name;
    // Static because a reference to it is returned and must stay valid after the call.
    static const Symbol none;
    return s ? *s : none;
  }
  SymbolLibrary lib;
  std::vector<std::string> errors;
};

TEST_F(GoodFile, SymbolFieldsLabelsAndStops) {
  const Symbol& room = get("room");
  EXPECT_EQ(room.name, "room");
  EXPECT_EQ(room.linkage, "game.room");
  EXPECT_EQ(room.totalFrames, 20);
  EXPECT_EQ(room.labels, (std::map<std::string, int>{{"start", 1}, {"end", 20}}));
  EXPECT_EQ(room.stops, (std::set<int>{1, 10, 20}));
  ASSERT_EQ(room.placements.size(), 3u);
  // The depth is the position of the layer in the file, so the order of the layers is the stacking
  // order.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(room.placements[static_cast<std::size_t>(i)].depth, i);
  EXPECT_TRUE(room.graphics.empty());
}

TEST_F(GoodFile, InlineShapesBecomeAnAnonymousSymbol) {
  const Placement& bg = get("room").placements[0];
  // An unnamed symbol is called after its owner and the index of the layer, here layer 0 of room.
  // Names written in a file may not contain a slash, so the two kinds cannot clash.
  EXPECT_EQ(bg.symbol, "room/0");
  EXPECT_EQ(bg.name, "");
  EXPECT_EQ(bg.from, 1);
  EXPECT_EQ(bg.to, 20);
  const Symbol& anon = get("room/0");
  EXPECT_EQ(anon.totalFrames, 1);
  ASSERT_EQ(anon.graphics.size(), 2u);
  const Shape& rect = anon.graphics[0];
  EXPECT_EQ(rect.kind, ShapeKind::Rect);
  EXPECT_EQ(rect.w, 800);
  EXPECT_EQ(rect.h, 480);
  ASSERT_EQ(rect.fill.kind, Fill::Kind::Linear);
  EXPECT_EQ(rect.fill.to.y, 480);
  ASSERT_EQ(rect.fill.stops.size(), 2u);
  EXPECT_EQ(rect.fill.stops[0].color, (Color{0x10, 0x20, 0x30, 0xff}));
  EXPECT_EQ(rect.fill.stops[1].pos, 1);
  EXPECT_EQ(rect.fill.stops[1].color, (Color{0x40, 0x50, 0x60, 0xc0}));
  const Shape& image = anon.graphics[1];
  EXPECT_EQ(image.kind, ShapeKind::Image);
  // The path is resolved against the directory of the art file, then made absolute and normalised,
  // so finding the picture does not depend on the working directory.
  EXPECT_EQ(image.text, (fs::absolute(ET_ART_FIXTURES) / "pics/wall.png").lexically_normal());
  EXPECT_TRUE(fs::path(image.text).is_absolute());
  EXPECT_EQ(image.y, 20);
  EXPECT_EQ(image.h, 40);
}

TEST_F(GoodFile, KeysInheritFromThePreviousKey) {
  const Placement& knob = get("room").placements[1];
  EXPECT_EQ(knob.name, "knob");
  EXPECT_EQ(knob.symbol, "knob");
  EXPECT_EQ(knob.from, 5);
  EXPECT_EQ(knob.to, 15);
  ASSERT_EQ(knob.keys.size(), 3u);
  // The first listed key sits on the span's first frame, so it refines the layer's own values.
  const Keyframe& k0 = knob.keys[0];
  EXPECT_EQ(k0.frame, 5);
  EXPECT_EQ(k0.x, 100);
  EXPECT_EQ(k0.y, 60);
  EXPECT_EQ(k0.scaleX, 2);
  EXPECT_EQ(k0.scaleY, 2);
  EXPECT_EQ(k0.rotation, 45);
  EXPECT_EQ(k0.alpha, 0.5);
  EXPECT_TRUE(k0.tween);
  const Keyframe& k1 = knob.keys[1];
  EXPECT_EQ(k1.frame, 10);
  EXPECT_EQ(k1.x, 200);
  EXPECT_EQ(k1.y, 60);
  EXPECT_EQ(k1.scaleY, 2);
  EXPECT_EQ(k1.alpha, 0.5);
  EXPECT_TRUE(k1.visible);
  EXPECT_FALSE(k1.tween);  // tween belongs to the key that says so
  const Keyframe& k2 = knob.keys[2];
  EXPECT_EQ(k2.frame, 15);
  // Values carry on from key to key: x is still the 200 of frame 10, and rotation is the 45 seen
  // on frame 5.
  EXPECT_EQ(k2.x, 200);
  EXPECT_EQ(k2.rotation, 45);
  EXPECT_FALSE(k2.visible);
}

TEST_F(GoodFile, InstanceBehaviourAndPointerFlags) {
  const Placement& knob = get("room").placements[1];
  EXPECT_EQ(knob.className, "game.knob");
  // Parameters are stored as text whatever their JSON type, so a true becomes the string "true".
  EXPECT_EQ(knob.params, (std::map<std::string, std::string>{
                             {"code", "1234"}, {"tries", "3"}, {"locked", "true"}}));
  EXPECT_EQ(knob.mouseChildren, std::optional<bool>(false));
  EXPECT_EQ(knob.handCursor, std::optional<bool>(true));
  // A flag the file does not set stays empty, which keeps it apart from one explicitly set to
  // false.
  EXPECT_EQ(knob.mouseEnabled, std::nullopt);
  const Shape& ring = get("knob").graphics.at(0);
  EXPECT_EQ(ring.kind, ShapeKind::Ellipse);
  EXPECT_EQ(ring.stroke.width, 1.5);
  EXPECT_EQ(ring.fill.color, (Color{0xc0, 0xa0, 0x40, 0xff}));
}

TEST_F(GoodFile, TemplateInLayerExpandsWithExpressions) {
  const Placement& door = get("room").placements[2];
  EXPECT_EQ(door.name, "door1");
  // A template used in a layer also becomes a symbol named after that layer, and its own layers
  // extend the name: room/2/0, room/2/1 and so on.
  EXPECT_EQ(door.symbol, "room/2");
  ASSERT_EQ(door.keys.size(), 1u);
  EXPECT_EQ(door.keys[0].x, 520);
  EXPECT_EQ(door.keys[0].y, 140);

  const Symbol& d = get("room/2");
  EXPECT_EQ(d.totalFrames, 15);
  EXPECT_EQ(d.stops, (std::set<int>{1, 15}));
  EXPECT_EQ(d.frameOf("open"), 14);
  ASSERT_EQ(d.placements.size(), 3u);
  EXPECT_EQ(get("room/2/0").graphics.at(0).radius, 6);
  const Placement& leaf = d.placements[1];
  EXPECT_EQ(leaf.from, 1);
  EXPECT_EQ(leaf.to, 14);
  ASSERT_EQ(leaf.keys.size(), 3u);
  EXPECT_EQ(leaf.keys[1].frame, 2);
  EXPECT_TRUE(leaf.keys[1].tween);
  EXPECT_EQ(leaf.keys[2].frame, 14);
  EXPECT_EQ(leaf.keys[2].scaleX, 0.08);
  EXPECT_EQ(get("room/2/1").graphics.at(0).fill.color, (Color{0x8a, 0x5a, 0x32, 0xff}));
  const Placement& cell = d.placements[2];
  EXPECT_EQ(cell.from, 15);
  EXPECT_EQ(cell.to, 15);
  EXPECT_EQ(cell.keys[0].x, 7.5);  // "$frames / 2" keeps its fraction
}

TEST_F(GoodFile, NestedTemplateGetsItsArgumentsFromTheOuterOne) {
  const Symbol& cell = get("room/2/2");
  EXPECT_EQ(cell.graphics.at(0).fill.color, (Color{0x8a, 0x5a, 0x32, 0xff}));
  ASSERT_EQ(cell.placements.size(), 1u);
  // The argument is put into the middle of a longer text here, while the mark's own text below
  // consists of nothing but the value.
  EXPECT_EQ(cell.placements[0].name, "mark_32");
  const Shape& mark = get("room/2/2/0").graphics.at(0);
  EXPECT_EQ(mark.kind, ShapeKind::Text);
  EXPECT_EQ(mark.text, "32");
  EXPECT_EQ(mark.align, TextAlign::Centre);
  EXPECT_EQ(mark.fontSize, 20);
}

TEST_F(GoodFile, SymbolLevelTemplateUseWithOwnClass) {
  const Symbol& d = get("big_door");
  EXPECT_EQ(d.linkage, "game.bigdoor");
  EXPECT_EQ(d.totalFrames, 8);
  // Compare room/2: there 15 frames put the label and the end of the leaf on 14, here 8 frames put
  // both on 7. They follow the length that the use asks for.
  EXPECT_EQ(d.frameOf("open"), 7);
  EXPECT_EQ(d.placements.at(1).to, 7);
  EXPECT_EQ(d.placements.at(1).symbol, "big_door/1");
  EXPECT_EQ(get("big_door/1").graphics.at(0).fill.color, (Color{0xff, 0xff, 0xff, 0x80}));
  EXPECT_EQ(get("big_door/2/0").graphics.at(0).text, "18");
}

TEST_F(GoodFile, TextShape) {
  const Shape& t = get("sign").graphics.at(0);
  EXPECT_EQ(t.kind, ShapeKind::Text);
  EXPECT_EQ(t.text, "Hello");
  EXPECT_TRUE(t.bold);
  EXPECT_EQ(t.align, TextAlign::Right);
  EXPECT_EQ(t.fontSize, 24);
  EXPECT_EQ(t.w, 200);
  EXPECT_EQ(t.fill.color, (Color{0xff, 0, 0, 0xff}));
}

TEST(ArtLoader, BadSymbolIsLeftOutAndTheRestLoad) {
  SymbolLibrary lib;
  std::vector<std::string> errors;
  EXPECT_FALSE(loadArtText(R"({"symbols": {
      "a": {"frames": 3},
      "b": {"frames": 0},
      "c": {"layers": [{"symbol": "a"}, {"shape": {"rect": [0, 0, 1]}}]}
    }})",
                           "x.json", lib, errors));
  EXPECT_TRUE(lib.contains("a"));
  EXPECT_FALSE(lib.contains("b"));
  EXPECT_FALSE(lib.contains("c"));
  EXPECT_FALSE(lib.contains("c/1"));  // the anonymous parts of a bad symbol go with it
  // One line for the zero frame count of b and one for the short rect inside c; a stays clean
  // although c refers to it.
  EXPECT_EQ(errors.size(), 2u) << joined(errors);
}

TEST(ArtLoader, ReferenceToABadSymbolIsNotReportedTwice) {
  SymbolLibrary lib;
  std::vector<std::string> errors;
  EXPECT_FALSE(loadArtText(R"({"symbols": {
      "broken": {"frames": "x"},
      "user": {"layers": [{"symbol": "broken"}]}
    }})",
                           "x.json", lib, errors));
  EXPECT_EQ(errors, std::vector<std::string>{
                        "x.json: broken/frames: expected a whole number, not the text 'x'"});
  // The reference is to a name the file does define, so user is kept. Its placement then names a
  // symbol the library does not hold, which code that follows placements has to expect.
  EXPECT_TRUE(lib.contains("user"));
}

TEST(ArtLoader, ReferencesIntoTheLibraryResolve) {
  SymbolLibrary lib;
  // Added by hand and not from a file, so the reference can only be resolved against what the
  // library already holds.
  Symbol base;
  base.name = "base";
  lib.add(base);
  std::vector<std::string> errors;
  EXPECT_TRUE(loadArtText(R"({"symbols": {"user": {"layers": [{"symbol": "base"}]}}})", "x.json",
                          lib, errors))
      << joined(errors);
  // A list of its own, so the comparison below sees just the lines of the second load.
  std::vector<std::string> again;
  EXPECT_FALSE(loadArtText(R"({"symbols": {"base": {}}})", "y.json", lib, again));
  EXPECT_EQ(again, std::vector<std::string>{
                       "y.json: base: duplicate symbol name 'base' (already loaded)"});
}

TEST(ArtLoader, MissingFileIsOneLine) {
  SymbolLibrary lib;
  std::vector<std::string> errors;
  EXPECT_FALSE(loadArtFile("/nonexistent/art.json", lib, errors));
  EXPECT_EQ(errors,
            std::vector<std::string>{
                "/nonexistent/art.json: (file): cannot read the file (No such file or directory)"});
}

class ArtDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random number keeps runs at the same time apart, and the test's name keeps the tests
    // within one run apart.
    dir = fs::temp_directory_path() /
          ("art_dir_test_" + std::to_string(std::random_device{}()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir / "sub");
  }
  void TearDown() override { fs::remove_all(dir); }
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before the loader opens it.
  void write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
  fs::path dir;
  SymbolLibrary lib;
  std::vector<std::string> errors;
};

TEST_F(ArtDirectory, CrossFileSymbolsAndTemplates) {
  // scene.json sorts before widgets.json, so resolving must wait for the whole directory.
  write("scene.json", R"({"symbols": {"scene": {"layers": [
        {"name": "w", "symbol": "widget"},
        {"name": "t", "use": "tile", "with": {"c": "#00ff00"}},
        {"name": "i", "symbol": "icon"}]}}})");
  write("widgets.json", R"({
      "templates": {"tile": {"params": ["c"], "shape": {"rect": [0, 0, 9, 9], "fill": "$c"}}},
      "symbols": {"widget": {"shape": {"image": "w.png", "box": [0, 0, 4, 4]}}}})");
  // Lies in a subdirectory, and scene can only resolve icon if the search goes down into it.
  write("sub/icons.json",
        R"({"symbols": {"icon": {"shape": {"image": "i.png", "box": [0, 0, 4, 4]}}}})");
  // Not JSON, so reading it would add an error; the load succeeds only if other file types are
  // passed over.
  write("notes.txt", "not art");
  ASSERT_TRUE(loadArtDirectory(dir.string(), lib, errors)) << joined(errors);
  ASSERT_TRUE(lib.contains("scene"));
  EXPECT_EQ(lib.find("scene")->placements.at(0).symbol, "widget");
  EXPECT_EQ(lib.find("scene/1")->graphics.at(0).fill.color, (Color{0, 0xff, 0, 0xff}));
  // Image paths follow the file they are written in.
  EXPECT_EQ(fs::path(lib.find("widget")->graphics.at(0).text), fs::absolute(dir / "w.png"));
  EXPECT_EQ(fs::path(lib.find("icon")->graphics.at(0).text), fs::absolute(dir / "sub/i.png"));
}

TEST_F(ArtDirectory, UnknownAndDuplicateAcrossFiles) {
  write("a.json", R"({"symbols": {"shared": {}, "user": {"layers": [{"symbol": "ghost"}]}}})");
  write("b.json", R"({"symbols": {"shared": {"frames": 2}, "other": {}}})");
  EXPECT_FALSE(loadArtDirectory(dir.string(), lib, errors));
  const std::string a = (dir / "a.json").string(), b = (dir / "b.json").string();
  // The order is part of the check. The duplicate in b.json comes before the unknown reference in
  // a.json, because names are collected from the whole directory before references are resolved.
  EXPECT_EQ(errors, (std::vector<std::string>{
                        b + ": shared: duplicate symbol name 'shared' (first in " + a + ")",
                        a + ": user/layers[0]/symbol: unknown symbol 'ghost'"}));
  ASSERT_TRUE(lib.contains("shared"));
  EXPECT_EQ(lib.find("shared")->totalFrames, 1);  // the first one stays
  EXPECT_TRUE(lib.contains("other"));
  // Unlike a reference to a symbol that is defined but faulty, one to a name that exists nowhere
  // makes the referring symbol itself faulty.
  EXPECT_FALSE(lib.contains("user"));
}

TEST_F(ArtDirectory, MissingDirectory) {
  EXPECT_FALSE(loadArtDirectory((dir / "nope").string(), lib, errors));
  EXPECT_EQ(errors,
            std::vector<std::string>{(dir / "nope").string() + ": (file): not a directory"});
}

TEST(DemoArt, LoadsCleanlyAndBehavesOnTheRuntime) {
  Runtime rt;
  std::vector<std::string> errors;
  // Loads straight into the runtime's own library, since that is where setRoot looks up the symbol
  // name below.
  ASSERT_TRUE(loadArtFile(ET_DEMO_ART, rt.library(), errors)) << joined(errors);
  const Symbol* demo = rt.library().find("demo");
  ASSERT_NE(demo, nullptr);
  std::set<ShapeKind> kinds;
  for (const auto& [name, sym] : rt.library().all())
    for (const Shape& s : sym->graphics) kinds.insert(s.kind);
  EXPECT_EQ(kinds.size(), 7u) << "every primitive appears in the demo";

  Clip* root = rt.setRoot("demo");
  ASSERT_NE(root, nullptr);
  auto* button = root->find("playbtn");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->handCursor());
  auto* spinner = dynamic_cast<Clip*>(root->find("spinner"));
  ASSERT_NE(spinner, nullptr);
  EXPECT_FALSE(spinner->playing()) << "the spinner waits on frame 1 until told to play";
  auto* dots = spinner->find("dots");
  ASSERT_NE(dots, nullptr);
  // Half a second passes with the spinner stopped, so a rotation still at 0 shows that its child
  // waits along with it.
  rt.clock().runFor(500);
  EXPECT_EQ(dots->rotation(), 0);
  spinner->play();
  // Six frames' worth of milliseconds, plus one so that rounding cannot leave the sixth frame
  // undone. Starting on frame 1, the spinner reaches 1 + 6 = 7 and has turned 6 * 15 = 90 degrees.
  rt.clock().runFor(6 * 1000.0 / Runtime::kFramesPerSecond + 1);
  EXPECT_EQ(spinner->currentFrame(), 7);
  EXPECT_NEAR(dots->rotation(), 6 * 15.0, 1e-9) << "a tweened turn of 15 degrees a frame";
}

TEST(DemoArt, EveryPrimitiveFixture) {
  SymbolLibrary lib;
  std::vector<std::string> errors;
  ASSERT_TRUE(loadArtFile(ET_ART_FIXTURES "/every_primitive.json", lib, errors)) << joined(errors);
  const Symbol* s = lib.find("every_primitive");
  ASSERT_NE(s, nullptr);
  std::set<ShapeKind> kinds;
  bool rotated = false, scaled = false, faded = false, gradient = false;
  // Symbols still to visit, starting at the root. Shapes written in layers sit in unnamed symbols,
  // so the placements must be followed to see them. No record of visited symbols is needed: the
  // loader rejects a symbol that places itself, even through others, so the walk ends, at worst
  // visiting a shared symbol more than once.
  std::vector<const Symbol*> todo{s};
  while (!todo.empty()) {
    const Symbol* cur = todo.back();
    todo.pop_back();
    for (const Shape& sh : cur->graphics) {
      kinds.insert(sh.kind);
      gradient = gradient || sh.fill.kind == Fill::Kind::Linear;
    }
    for (const Placement& p : cur->placements) {
      for (const Keyframe& k : p.keys) {
        rotated = rotated || k.rotation != 0;
        scaled = scaled || k.scaleX != 1 || k.scaleY != 1;
        // Strictly between the ends, so a key that is fully opaque or fully transparent does not
        // count as faded.
        faded = faded || (k.alpha > 0 && k.alpha < 1);
      }
      const Symbol* child = lib.find(p.symbol);
      ASSERT_NE(child, nullptr) << p.symbol;
      todo.push_back(child);
    }
  }
  EXPECT_EQ(kinds.size(), 7u);
  EXPECT_TRUE(rotated && scaled && faded && gradient);
}

}  // namespace
}  // namespace et
