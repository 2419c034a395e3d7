/*
 * Feeds the art loader a table of faulty files and checks what it reports and what it keeps. Small
 * builders assemble the JSON text, the table pairs each text with the error line it must give, and
 * one parameterised test loads each row into an empty library. A row passes when the expected line
 * is among the errors, the number of errors is exact, the faulty symbol is absent and its clean
 * neighbour is present. Covering a new fault means adding a row, whose name must be unique because
 * it becomes the test's name.
 */
#include <gtest/gtest.h>

#include "platform/art/art_loader.h"

namespace et {
namespace {

// One row of the table. Rows are filled in by position, so the order of the fields matters, and
// the defaulted fields stay last so that a plain row gives just three values: name, text and error
// line.
struct BadCase {
  // Turned into the test's name by caseName, so two rows must still differ after punctuation and
  // spaces have become underscores.
  const char* what;
  std::string text;      // the whole file
  std::string expected;  // one error line (a prefix when `prefix`)
  bool prefix = false;
  std::size_t lines = 1;  // a broken template is reported once more where it is used
};

// gtest finds this function through the namespace of BadCase, so it must stay beside the type.
// With it a failing row is shown by its short name; without it gtest would fall back to dumping
// the bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.what;
}

// Most cases put their fault in symbol "bad" next to a clean symbol "good".
std::string withGood(const std::string& symbols, const std::string& templates = "") {
  // Without templates the key is left out altogether and not written as an empty object. Given
  // "bad": {}, the result is {"symbols": {"good": {"frames": 2}, "bad": {}}}, so the caller passes
  // members of the symbols object without the outer braces and may pass several, separated by
  // commas.
  std::string t = templates.empty() ? "" : R"("templates": {)" + templates + "}, ";
  return "{" + t + R"("symbols": {"good": {"frames": 2}, )" + symbols + "}}";
}

// A sound template for the rows about arguments. Both parameters are used in the body, so a row
// can leave one out, misspell one or hand in a value that only turns out wrong once it stands in
// the shape, as "red" does for the fill.
const std::string kTile =
    R"("tile": {"params": ["colour", "n"], "frames": "$n", "shape": {"rect": [0, 0, 5, 5], "fill": "$colour"}})";

// "bad" places s1 `times` times, s1 places s2 as often, ... down to s<levels>.
std::string fanOut(int levels, int times) {
  // The text grows with levels times times, the expansion with times to the power of levels.
  // fanOut(4, 20) writes 80 layers but places 20 + 400 + 8000 + 160000 = 168420 symbols, and the
  // last 160000 of them draw one rectangle each, which takes the sum past the limit of 200000.
  // fanOut(48, 1) goes deep instead of wide: 48 placements link a chain of 49 symbols from bad to
  // s48.
  std::string out;
  for (int level = 0; level < levels; ++level) {
    // The top level is called bad because the test checks that very name; the lower ones are
    // numbered by their level.
    out += "\"" + (level == 0 ? std::string("bad") : "s" + std::to_string(level)) +
           "\": {\"layers\": [";
    // The first entry gets no comma in front, so the list stays valid JSON and the row tests the
    // expansion limit, not the parser.
    for (int i = 0; i < times; ++i)
      out += std::string(i ? ", " : "") + "{\"symbol\": \"s" + std::to_string(level + 1) + "\"}";
    out += "]}, ";
  }
  // Each entry written by the loop ends with a comma, so this last symbol must follow. It places
  // nothing and draws one rectangle, which ends the chain without a cycle.
  return out + "\"s" + std::to_string(levels) + "\": {\"shape\": {\"rect\": [0, 0, 1, 1]}}";
}

// Yields the points [0, 1], [1, 1], [2, 1] and so on. They lie on one line, which does not matter
// here, since the row is about their number: 5000 against a limit of 4096.
std::string polygonOf(int points) {
  std::string out = R"("bad": {"shape": {"polygon": [)";
  for (int i = 0; i < points; ++i)
    out += std::string(i ? ", " : "") + "[" + std::to_string(i) + ", 1]";
  return out + "]}}";
}

// Templates t1..t16, each handing its argument on twice; "bad" starts them with 64 KB of text.
std::string doubling() {
  // t0 ends the chain because it uses no further template. Calling t16 leads through 16 uses, each
  // doubling the argument, so t0 would be handed 2^16 = 65536 copies. With a starting text of
  // 65536 characters that is 2^32, about 4.3 billion characters, from a file of well under 100 KB.
  // The loader has to give up on the way and not after building it.
  std::string t = R"("t0": {"params": ["x"], "frames": 1})";
  for (int k = 1; k <= 16; ++k)
    t += ", \"t" + std::to_string(k) + R"(": {"params": ["x"], "layers": [{"use": "t)" +
         std::to_string(k - 1) + R"(", "with": {"x": ["$x", "$x"]}}]})";
  return t;
}

// Expected lines read file, path, message. In a path, [n] counts list entries from 0 while frames
// count from 1, and (t) marks the step into template t: bad/(t)/frames is the frames value inside
// t, used by bad. Rows match by prefix where the ending is left open, such as the parser's own
// wording after the line and column. The two rows with a broken template expect two lines, one for
// the template and one for its use, and name just one of them.
const BadCase kCases[] = {
    {"symbol that places itself", withGood(R"("bad": {"layers": [{"symbol": "bad"}]})"),
     "t.json: bad: places itself (bad -> bad)"},
    {"symbols that place each other",
     withGood(
         R"("bad": {"layers": [{"symbol": "other"}]}, "other": {"layers": [{"symbol": "bad"}]})"),
     "t.json: bad: places itself (bad -> other -> bad)"},
    {"symbols that each place the next many times", withGood(fanOut(4, 20)),
     "t.json: bad: 'bad' expands to more than 200000 shapes and placed symbols"},
    {"placements nested too deep", withGood(fanOut(48, 1)),
     "t.json: bad: 'bad' nests placed symbols deeper than 48 levels"},
    {"polygon with too many points", withGood(polygonOf(5000)),
     "t.json: bad/shape/polygon: 5000 points; a shape has at most 4096"},
    {"templates that multiply their argument",
     withGood(R"("bad": {"use": "t16", "with": {"x": ")" + std::string(65536, 'a') + R"("}})",
              doubling()),
     "t.json: bad/(t16)", true},
    {"unknown layer key with a hint",
     withGood(R"("bad": {"layers": [{"symbol": "good", "spam": [1, 1]}]})"),
     "t.json: bad/layers[0]: unknown key 'spam' (did you mean 'span'?)"},
    {"unknown symbol key", withGood(R"("bad": {"wibble": 1})"),
     "t.json: bad: unknown key 'wibble'"},
    {"unknown key in a keyframe",
     withGood(
         R"("bad": {"frames": 5, "layers": [{"symbol": "good", "keys": [{"at": 2, "tweem": true}]}]})"),
     "t.json: bad/layers[0]/keys[0]: unknown key 'tweem' (did you mean 'tween'?)"},
    {"unknown key in a shape",
     withGood(R"("bad": {"shapes": [{"ellipse": [0, 0, 1, 1], "radius": 3}]})"),
     "t.json: bad/shapes[0]: unknown key 'radius'"},
    {"key outside its span",
     withGood(R"("bad": {"frames": 30, "layers": [{"symbol": "good", "span": [1, 20],
                 "keys": [{"at": 1}, {"at": 40}]}]})"),
     "t.json: bad/layers[0]/keys[1]: frame 40 is outside the span 1-20"},
    {"key before its span",
     withGood(
         R"("bad": {"frames": 30, "layers": [{"symbol": "good", "span": [5, 20], "keys": [{"at": 3}]}]})"),
     "t.json: bad/layers[0]/keys[0]: frame 3 is outside the span 5-20"},
    {"keys out of order",
     withGood(
         R"("bad": {"frames": 9, "layers": [{"symbol": "good", "keys": [{"at": 5}, {"at": 3}]}]})"),
     "t.json: bad/layers[0]/keys[1]: frame 3 does not come after frame 5"},
    {"key without a frame",
     withGood(R"("bad": {"frames": 9, "layers": [{"symbol": "good", "keys": [{"x": 5}]}]})"),
     "t.json: bad/layers[0]/keys[0]: a keyframe needs 'at' (its frame)"},
    {"frames of the wrong type", withGood(R"("bad": {"frames": "ten"})"),
     "t.json: bad/frames: expected a whole number, not the text 'ten'"},
    {"fractional frames", withGood(R"("bad": {"frames": 2.5})"),
     "t.json: bad/frames: frame count must be a whole number, not 2.5"},
    {"zero frames", withGood(R"("bad": {"frames": 0})"),
     "t.json: bad/frames: frame count 0 is outside 1-100000"},
    {"huge frames", withGood(R"("bad": {"frames": 99999999999999999999})"),
     "t.json: bad/frames: frame count 1e+20 is outside 1-100000"},
    {"label out of range", withGood(R"("bad": {"frames": 20, "labels": {"open": 30}})"),
     "t.json: bad/labels/open: frame 30 is outside 1-20"},
    {"labels sharing a frame", withGood(R"("bad": {"frames": 20, "labels": {"a": 3, "b": 3}})"),
     "t.json: bad/labels/b: labels 'a' and 'b' share frame 3"},
    {"stop out of range", withGood(R"("bad": {"frames": 4, "stops": [1, 5]})"),
     "t.json: bad/stops[1]: frame 5 is outside 1-4"},
    {"reversed span",
     withGood(R"("bad": {"frames": 9, "layers": [{"symbol": "good", "span": [5, 3]}]})"),
     "t.json: bad/layers[0]/span: span 5-3 is reversed"},
    {"span past the timeline",
     withGood(R"("bad": {"frames": 20, "layers": [{"symbol": "good", "span": [1, 30]}]})"),
     "t.json: bad/layers[0]/span: span 1-30 is outside the timeline 1-20"},
    {"span from frame 0",
     withGood(R"("bad": {"frames": 20, "layers": [{"symbol": "good", "span": [0, 3]}]})"),
     "t.json: bad/layers[0]/span: span 0-3 is outside the timeline 1-20"},
    {"absurd span frame",
     withGood(R"("bad": {"frames": 8, "layers": [{"symbol": "good", "span": [1, 1e300]}]})"),
     "t.json: bad/layers[0]/span[1]: frame 1e+300 is outside the timeline 1-8"},
    {"absurd key frame",
     withGood(R"("bad": {"frames": 8, "layers": [{"symbol": "good", "keys": [{"at": -9e99}]}]})"),
     "t.json: bad/layers[0]/keys[0]/at: frame -9e+99 is outside the span 1-8"},
    {"emoji without box", withGood(R"("bad": {"shape": {"emoji": "x"}})"),
     "t.json: bad/shape: an emoji needs a 'box' [x, y, w, h]"},
    {"short colour", withGood(R"("bad": {"shapes": [{"rect": [0, 0, 1, 1], "fill": "#12345"}]})"),
     "t.json: bad/shapes[0]/fill: bad colour '#12345' (use #rrggbb or #rrggbbaa)"},
    {"colour with a non-hex digit",
     withGood(R"("bad": {"shape": {"rect": [0, 0, 1, 1], "fill": "#12345g"}})"),
     "t.json: bad/shape/fill: bad colour '#12345g' (use #rrggbb or #rrggbbaa)"},
    {"stroke colour of the wrong type",
     withGood(R"("bad": {"shape": {"rect": [0, 0, 1, 1], "stroke": {"colour": 5}}})"),
     "t.json: bad/shape/stroke/colour: expected a colour \"#rrggbb\" or \"#rrggbbaa\", not the "
     "number 5"},
    {"gradient stop out of range",
     withGood(R"("bad": {"shape": {"rect": [0, 0, 1, 1], "fill": {"from": [0, 0], "to": [1, 0],
                 "stops": [[0, "#000000"], [1.5, "#ffffff"]]}}})"),
     "t.json: bad/shape/fill/stops[1]: position 1.5 is outside 0-1"},
    {"gradient with one stop",
     withGood(
         R"("bad": {"shape": {"rect": [0, 0, 1, 1], "fill": {"from": [0, 0], "to": [1, 0], "stops": [[0, "#000000"]]}}})"),
     "t.json: bad/shape/fill/stops: a gradient needs at least two stops [position, colour]"},
    {"shape without a kind", withGood(R"("bad": {"shapes": [{"fill": "#000000"}]})"),
     "t.json: bad/shapes[0]: a shape needs one of rect, roundRect, ellipse, polygon, line, text, "
     "emoji, image"},
    {"shape with two kinds",
     withGood(R"("bad": {"shapes": [{"rect": [0, 0, 1, 1], "ellipse": [0, 0, 1, 1]}]})"),
     "t.json: bad/shapes[0]: a shape has one kind, not both 'rect' and 'ellipse'"},
    {"rect with three numbers", withGood(R"("bad": {"shape": {"rect": [0, 0, 1]}})"),
     "t.json: bad/shape/rect: expected [x, y, w, h], not an array"},
    {"negative size", withGood(R"("bad": {"shape": {"ellipse": [0, 0, -1, 1]}})"),
     "t.json: bad/shape/ellipse: width and height must not be negative"},
    {"polygon with two points", withGood(R"("bad": {"shape": {"polygon": [[0, 0], [1, 1]]}})"),
     "t.json: bad/shape/polygon: expected a list of at least 3 points [x, y], not an array"},
    {"line without stroke", withGood(R"("bad": {"shape": {"line": [[0, 0], [1, 1]]}})"),
     "t.json: bad/shape: a line needs a 'stroke' with a width"},
    {"text without box", withGood(R"("bad": {"shape": {"text": "hi"}})"),
     "t.json: bad/shape: a text needs a 'box' [x, y, w, h]"},
    {"text alignment",
     withGood(R"("bad": {"shape": {"text": "hi", "box": [0, 0, 9, 9], "align": "middle"}})"),
     "t.json: bad/shape/align: expected \"left\", \"centre\" or \"right\", not the text 'middle'"},
    {"text ink gradient",
     withGood(
         R"("bad": {"shape": {"text": "hi", "box": [0, 0, 9, 9], "fill": {"from": [0, 0], "to": [1, 0],
                 "stops": [[0, "#000000"], [1, "#ffffff"]]}}})"),
     "t.json: bad/shape/fill: text ink must be a solid colour"},
    {"empty emoji", withGood(R"("bad": {"shape": {"emoji": "", "box": [0, 0, 9, 9]}})"),
     "t.json: bad/shape/emoji: must not be empty"},
    {"alpha out of range", withGood(R"("bad": {"layers": [{"symbol": "good", "alpha": 1.5}]})"),
     "t.json: bad/layers[0]/alpha: alpha 1.5 is outside 0-1"},
    {"visible of the wrong type",
     withGood(R"("bad": {"layers": [{"symbol": "good", "visible": "yes"}]})"),
     "t.json: bad/layers[0]/visible: expected true or false, not the text 'yes'"},
    {"at with one number", withGood(R"("bad": {"layers": [{"symbol": "good", "at": [3]}]})"),
     "t.json: bad/layers[0]/at: expected a point [x, y], not an array"},
    {"params holding a list",
     withGood(R"("bad": {"layers": [{"symbol": "good", "params": {"a": [1]}}]})"),
     "t.json: bad/layers[0]/params/a: expected text, a number or true/false, not an array"},
    {"layer showing nothing", withGood(R"("bad": {"layers": [{"name": "x"}]})"),
     "t.json: bad/layers[0]: a layer needs one of symbol, shape, shapes or use"},
    {"layer showing two things",
     withGood(R"("bad": {"layers": [{"symbol": "good", "shape": {"rect": [0, 0, 1, 1]}}]})"),
     "t.json: bad/layers[0]: a layer shows one thing, not both 'symbol' and 'shape'"},
    {"with but no use", withGood(R"("bad": {"layers": [{"symbol": "good", "with": {}}]})"),
     "t.json: bad/layers[0]: 'with' needs 'use'"},
    {"unknown symbol", withGood(R"("bad": {"layers": [{"symbol": "ghost"}]})"),
     "t.json: bad/layers[0]/symbol: unknown symbol 'ghost'"},
    {"instance names clash",
     withGood(R"("bad": {"frames": 9, "layers": [{"name": "x", "symbol": "good", "span": [1, 5]},
                 {"name": "x", "symbol": "good", "span": [4, 9]}]})"),
     "t.json: bad/layers[1]: instance name 'x' is already used by layers[0] on frames 4-5"},
    {"unknown template in a layer", withGood(R"("bad": {"layers": [{"use": "nope"}]})"),
     "t.json: bad/layers[0]/use: unknown template 'nope'"},
    {"unknown template for a symbol", withGood(R"("bad": {"use": "nope"})"),
     "t.json: bad/use: unknown template 'nope'"},
    {"missing template argument",
     withGood(R"("bad": {"layers": [{"use": "tile", "with": {"n": 2}}]})", kTile),
     "t.json: bad/layers[0]/with: missing argument 'colour' for template 'tile'"},
    {"misspelt template argument",
     withGood(R"("bad": {"use": "tile", "with": {"n": 2, "colour": "#000000", "colur": 1}})",
              kTile),
     "t.json: bad/with: template 'tile' has no parameter 'colur'"},
    {"template argument makes a bad value",
     withGood(R"("bad": {"layers": [{"use": "tile", "with": {"n": 2, "colour": "red"}}]})", kTile),
     "t.json: bad/layers[0]/(tile)/shape/fill: bad colour 'red' (use #rrggbb or #rrggbbaa)"},
    {"unknown parameter in a template body",
     withGood(R"("bad": {"use": "t"})", R"("t": {"frames": "$nope"})"),
     "t.json: bad/(t)/frames: unknown parameter '$nope'"},
    {"division by zero",
     withGood(R"("bad": {"use": "t", "with": {"n": 4}})",
              R"("t": {"params": ["n"], "frames": "$n / 0"})"),
     "t.json: bad/(t)/frames: cannot evaluate '$n / 0': division by zero"},
    {"arithmetic on text",
     withGood(R"("bad": {"use": "t", "with": {"n": "x"}})",
              R"("t": {"params": ["n"], "frames": "$n + 1"})"),
     "t.json: bad/(t)/frames: cannot evaluate '$n + 1': parameter '$n' is not a number"},
    {"template recursion",
     withGood(R"("bad": {"use": "a"})",
              R"("a": {"layers": [{"use": "b"}]}, "b": {"layers": [{"use": "a"}]})"),
     "t.json: bad/(a)/layers[0]/(b)/layers[0]/use: template 'a' uses itself (a -> b -> a)"},
    {"template with a bad parameter list",
     withGood(R"("bad": {"use": "t"})", R"("t": {"params": ["ok", "not ok"]})"),
     "t.json: template t/params[1]: a parameter name is a word of letters, digits and '_', not the "
     "text 'not ok'",
     false, 2},
    {"use of a broken template", withGood(R"("bad": {"use": "t"})", R"("t": {"params": [1]})"),
     "t.json: bad/use: template 't' has errors", false, 2},
    {"duplicate symbol in one file", withGood(R"("bad": {}, "bad": {"frames": 2})"),
     "t.json: bad: duplicate symbol name 'bad'"},
    {"duplicate key in a layer",
     withGood(R"("bad": {"layers": [{"symbol": "good", "at": [1, 2], "at": [3, 4]}]})"),
     "t.json: bad/layers[0]: duplicate key 'at'"},
    {"symbol name with a slash", withGood(R"("bad/1": {})"),
     "t.json: bad/1: a symbol name must be non-empty and free of '/'"},
    {"symbol that is not an object", withGood(R"("bad": [])"),
     "t.json: bad: a symbol must be an object, not an array"},
    {"unknown top-level key", R"({"symbol": {}})",
     "t.json: (file): unknown key 'symbol' (did you mean 'symbols'?)"},
    {"file holding a list", "[1, 2]",
     "t.json: (file): the file must hold an object with \"symbols\" and \"templates\""},
    {"symbols as a list", R"({"symbols": []})",
     "t.json: (file): \"symbols\" must be an object {name: symbol}"},
    {"invalid JSON", "{\"symbols\": {\n  \"a\": {\"frames\": 2,}\n}}",
     "t.json: (file): invalid JSON: parse error at line 2, column", true},
    {"empty file", "", "t.json: (file): invalid JSON: parse error at line 1, column 1", true},
    {"nesting too deep", std::string(200, '[') + std::string(200, ']'),
     "t.json: (file): nested deeper than 64 levels"},
};

class BadArt : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadArt, GivesTheExpectedLine) {
  const BadCase& c = GetParam();
  // Empty for each row, so a reference cannot be resolved by a symbol that another row left
  // behind.
  SymbolLibrary lib;
  std::vector<std::string> errors;
  // The result is false although good loads in most rows: it tells whether there were errors, not
  // whether something was added.
  EXPECT_FALSE(loadArtText(c.text, "t.json", lib, errors));
  bool found = false;
  // rfind with position 0 can match only at the very start, which makes it a starts-with test.
  // Rows without the prefix flag must match the whole line, so a change of wording in the loader
  // shows up here.
  for (const std::string& e : errors)
    found = found || (c.prefix ? e.rfind(c.expected, 0) == 0 : e == c.expected);
  // Gathers the reported lines for the failure messages below, so a failing row shows what the
  // loader said and not just that the expected line was missing.
  std::string all;
  for (const std::string& e : errors) all += "\n  " + e;
  EXPECT_TRUE(found) << "expected: " << c.expected << "\ngot:" << all;
  // One fault, one line: errors must not cascade.
  EXPECT_EQ(errors.size(), c.lines) << all;
  // A symbol with a fault is left out whole, not kept with the faulty part missing. For the rows
  // about the file as a whole this holds anyway, as their text has no such symbol.
  EXPECT_FALSE(lib.contains("bad"));
  // Rows about a broken file, such as one holding a list, have no good symbol to keep, so the text
  // itself decides whether the check applies. Where it does, it shows that one bad symbol does not
  // cost its neighbours.
  if (c.text.find("\"good\"") != std::string::npos) {
    EXPECT_TRUE(lib.contains("good"));
  }
}

// gtest allows only letters, digits and underscores in a parameter name and wants each to be
// unique. "unknown top-level key" becomes unknown_top_level_key.
std::string caseName(const ::testing::TestParamInfo<BadCase>& info) {
  std::string n;
  // The cast inside the loop is needed because isalnum is undefined for negative values, which a
  // plain char can hold.
  for (const char* p = info.param.what; *p; ++p)
    n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
}

// The tests appear as Table/BadArt.GivesTheExpectedLine/ followed by the name from caseName, so a
// single row can be run with a gtest filter.
INSTANTIATE_TEST_SUITE_P(Table, BadArt, ::testing::ValuesIn(kCases), caseName);

}  // namespace
}  // namespace et
