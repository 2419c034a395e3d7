/*
 * Reads art written as JSON into runtime symbols and gathers problems as text lines of the form
 * "file: path: what". Reading only fills tables of templates and entries; finish() then builds, so
 * definitions may refer to each other across files in whatever order. A fresh Builder turns an
 * entry into a Built, expanding templates and giving layers without a named symbol an anonymous
 * one. Entries built without errors go through art::checkPlacements together, and those it does
 * not refuse are moved into the library. Sound entries are therefore added even when others fail,
 * while the load still returns false.
 */
#include "platform/art/art_loader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <system_error>

#include "platform/art/art_bounds.h"
#include "platform/art/art_template.h"
#include "platform/files/read_file.h"

namespace et {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Also sets the wide limits for span ends and keyframe frames, -100000 to 200000, which keeps
// those values well inside an int.
constexpr int kMaxFrames = 100000;
constexpr int kMaxJsonDepth = 64;
constexpr std::size_t kMaxTemplateNesting = 16;
constexpr std::size_t kMaxSymbolsPerEntry = 10000;
constexpr std::size_t kMaxTemplateOutput = 2000000;  // values made by templates, per symbol
constexpr std::size_t kMaxPointsPerShape = 4096;
// Stands where the path would be in messages about a problem that belongs to no symbol or
// template.
const std::string kFileLevel = "(file)";

// A broken template stays in the table, so that using it says "has errors" instead of "unknown
// template" and a second definition is still seen as a duplicate. Its dir is kept because relative
// image paths in the body are resolved from the template's own file, not from the file that uses
// it.
struct Template {
  std::string file, dir;
  std::vector<std::string> params;
  json body;
  bool broken = false;
};

// A broken entry is not built, but it stays listed so that its name counts as defined and
// references to it are not reported as unknown.
struct Entry {
  std::string name, file, dir;
  json body;
  bool broken = false;  // already reported while reading
};

// A layer's mention of a named symbol, recorded while building and looked up in finish(), where
// the names from the complete set of files are known. The path says where the mention stands.
struct Reference {
  std::string path, target;
};

// The outcome of one entry. One error line is enough to keep the entire entry out of the library,
// anonymous parts included.
struct Built {
  std::vector<Symbol> symbols;  // the named symbol first, then its anonymous parts
  std::vector<Reference> refs;
  std::vector<std::string> errors;
};

// Names a wrong value for the end of an error message. Text is cut after 40 bytes so that a long
// string cannot swamp the line.
std::string describe(const json& j) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s.size() > 40) s = s.substr(0, 40) + "...";
    return "the text '" + s + "'";
  }
  if (j.is_number()) return "the number " + j.dump();
  if (j.is_boolean()) return j.get<bool>() ? "true" : "false";
  if (j.is_null()) return "null";
  return std::string(j.is_array() ? "an array" : "an object");
}

// Levenshtein distance that ignores case, computed with a single row. Before row[j] is overwritten
// it still holds the value for the previous letter of a; diag keeps the previous row's value at j
// - 1. For "Colour" and "color" the result is 1: the capital costs nothing and the u is one edit.
std::size_t editDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diag = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t up = row[j];
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (same ? 0 : 1)});
      diag = up;
    }
  }
  return row[b.size()];
}

// Starting at 3 means a suggestion needs a distance of 2 or less, and on a tie the earlier allowed
// key wins. For "colr" against colour, color and width, "colour" is taken at distance 2 and then
// replaced by "color" at distance 1.
std::string unknownKey(const std::string& key, const std::vector<std::string>& allowed) {
  std::string best;
  std::size_t bestDistance = 3;
  for (const std::string& a : allowed) {
    const std::size_t d = editDistance(key, a);
    if (d < bestDistance) {
      bestDistance = d;
      best = a;
    }
  }
  std::string msg = "unknown key '" + key + "'";
  if (!best.empty()) msg += " (did you mean '" + best + "'?)";
  return msg;
}

std::string span(int from, int to) {
  return std::to_string(from) + "-" + std::to_string(to);
}

// Works on the text of the path alone, so a missing image goes unnoticed here. With dir "art/ui"
// the path "../img/a.png" becomes "art/img/a.png" below the current directory. An empty dir, from
// a file name without a folder, means the current directory. The error_code overloads keep a
// failing lookup from throwing.
std::string absoluteImagePath(const std::string& dir, const std::string& path) {
  fs::path p(path);
  if (p.is_absolute()) return p.lexically_normal().string();
  std::error_code ec;
  fs::path base = dir.empty() ? fs::current_path(ec) : fs::absolute(dir, ec);
  return (base / p).lexically_normal().string();
}

// Turns the JSON of one top-level symbol (and the templates it uses) into runtime symbols.
class Builder {
 public:
  // Keeps references, so the templates, the file name and the Built must outlive the Builder. One
  // Builder serves one entry: its nesting stack, symbol count and template budget start afresh for
  // the next one. Messages name the entry's file even when the faulty text sits in a template from
  // another file.
  Builder(const std::map<std::string, Template>& templates, const std::string& file, Built& out)
      : templates_(templates), file_(file), out_(out) {}

  // Returns the index of the built symbol in out_.symbols, or nothing.
  void symbol(const std::string& name, const json& body, const std::string& path,
              const std::string& dir, std::vector<std::string>& stack) {
    if (!body.is_object()) {
      report(path, "a symbol must be an object, not " + describe(body));
      return;
    }
    // Tested before the symbol limit because a body with "use" adds no symbol itself.
    // useTemplate() calls back here with the expanded body, which may again hold a "use" and go
    // round once more.
    if (body.contains("use")) {
      useTemplate(name, body, path, stack);
      return;
    }
    if (out_.symbols.size() >= kMaxSymbolsPerEntry) {
      if (!tooMany_) report(path, "templates expand to too many symbols");
      // Reported once, not for every further symbol the templates ask for. Later calls return
      // silently, which is fine because the entry already has an error and will not be added.
      tooMany_ = true;
      return;
    }
    static const std::vector<std::string> kKeys = {"class",  "frames", "labels", "stops",
                                                   "shapes", "shape",  "layers"};
    // "with" is passed apart from the known keys so that it gets the clearer message below and is
    // not offered as a spelling suggestion.
    checkKeys(body, path, kKeys, {"with"});
    if (body.contains("with")) report(path, "'with' needs 'use'");

    // The slot is taken before the layers are built, because they append their own anonymous
    // symbols and the parent must come before them. The symbol is filled in a local and the slot
    // found again by index, since those appends can move the vector's elements.
    const std::size_t index = out_.symbols.size();
    out_.symbols.emplace_back();
    Symbol s;
    s.name = name;
    if (auto it = body.find("class"); it != body.end())
      if (auto v = text(*it, path + "/class")) s.linkage = *v;
    // Must come before labels, stops and layers, which check their frames against s.totalFrames.
    // After a bad count the default stays, and the later checks are made against that.
    if (auto it = body.find("frames"); it != body.end())
      if (auto v = whole(*it, path + "/frames", 1, kMaxFrames, "frame count")) s.totalFrames = *v;

    if (auto it = body.find("labels"); it != body.end()) labels(*it, path + "/labels", s);
    if (auto it = body.find("stops"); it != body.end()) stops(*it, path + "/stops", s);
    shapeList(body, path, dir, s.graphics);

    if (auto it = body.find("layers"); it != body.end()) {
      if (!it->is_array()) {
        report(path + "/layers", "expected a list of layers, not " + describe(*it));
      } else {
        // Counts refused layers too, so a layer's depth and the number in its messages match its
        // position in the JSON list.
        int i = 0;
        for (const json& layer : *it) {
          const std::string lp = path + "/layers[" + std::to_string(i) + "]";
          if (auto p = placement(s, i, layer, lp, dir, stack)) s.placements.push_back(*p);
          ++i;
        }
        checkNames(s, path);
      }
    }
    out_.symbols[index] = std::move(s);
  }

 private:
  // Adds to the same list whose length placement() compares, so a report made while a layer is
  // being read also rejects that layer.
  void report(const std::string& path, const std::string& what) {
    out_.errors.push_back(file_ + ": " + path + ": " + what);
  }

  // Unknown keys are reported without stopping, so one load shows the misspelt keys along with the
  // bad values. The object test belongs to the caller.
  void checkKeys(const json& obj, const std::string& path, const std::vector<std::string>& allowed,
                 const std::vector<std::string>& alsoFine = {}) {
    for (const auto& [key, value] : obj.items()) {
      if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
      if (std::find(alsoFine.begin(), alsoFine.end(), key) != alsoFine.end()) continue;
      report(path, unknownKey(key, allowed));
    }
  }

  std::optional<double> number(const json& j, const std::string& path) {
    if (!j.is_number()) {
      report(path, "expected a number, not " + describe(j));
      return std::nullopt;
    }
    const double d = j.get<double>();
    // Callers compare the result with limits such as "less than 0", and NaN would pass those tests
    // unseen.
    if (!std::isfinite(d)) {
      report(path, "the number is out of range");
      return std::nullopt;
    }
    return d;
  }

  // `range` names the allowed range in the message when it is not simply lo-hi.
  std::optional<int> whole(const json& j, const std::string& path, int lo, int hi,
                           const std::string& what, const std::string& range = "") {
    // Worked out as a double so that integers and floats share one range check. A float without a
    // fraction is accepted: 2.0 gives 2, while 2.5 is refused. An unsigned value above hi becomes
    // hi + 1, which still fails the check; with hi 100000 a huge number counts as 100001. This
    // needs hi to be zero or more.
    double d = 0;
    if (j.is_number_unsigned()) {
      const auto u = j.get<unsigned long long>();
      d = u > static_cast<unsigned long long>(hi) ? static_cast<double>(hi) + 1
                                                  : static_cast<double>(u);
    } else if (j.is_number_integer()) {
      // Reached by negative integers only. The library also calls unsigned values integers, so the
      // unsigned test has to come first or a very large number could turn negative here.
      d = static_cast<double>(j.get<long long>());
    } else if (j.is_number_float()) {
      d = j.get<double>();
      if (!std::isfinite(d) || d != std::floor(d)) {
        report(path, what + " must be a whole number, not " + j.dump());
        return std::nullopt;
      }
    } else {
      report(path, "expected a whole number, not " + describe(j));
      return std::nullopt;
    }
    // Has to precede the cast below, since converting a double that does not fit an int is
    // undefined. The message prints the number as written, not the clamped one.
    if (d < lo || d > hi) {
      report(path, what + " " + j.dump() + " is outside " + (range.empty() ? span(lo, hi) : range));
      return std::nullopt;
    }
    return static_cast<int>(d);
  }

  std::optional<bool> boolean(const json& j, const std::string& path) {
    if (!j.is_boolean()) {
      report(path, "expected true or false, not " + describe(j));
      return std::nullopt;
    }
    return j.get<bool>();
  }

  std::optional<std::string> text(const json& j, const std::string& path) {
    if (!j.is_string()) {
      report(path, "expected text, not " + describe(j));
      return std::nullopt;
    }
    return j.get<std::string>();
  }

  // On success the list has exactly count finite numbers, so callers index it without checking.
  // The first bad element ends the reading.
  std::optional<std::vector<double>> numbers(const json& j, const std::string& path,
                                             std::size_t count, const std::string& what) {
    if (!j.is_array() || j.size() != count) {
      report(path, "expected " + what + ", not " + describe(j));
      return std::nullopt;
    }
    std::vector<double> out;
    for (std::size_t i = 0; i < count; ++i) {
      auto v = number(j[i], path + "[" + std::to_string(i) + "]");
      if (!v) return std::nullopt;
      out.push_back(*v);
    }
    return out;
  }

  std::optional<Point> point(const json& j, const std::string& path) {
    auto v = numbers(j, path, 2, "a point [x, y]");
    if (!v) return std::nullopt;
    return Point{(*v)[0], (*v)[1]};
  }

  // Elements 2 and 3 are taken as width and height, so count must be at least 4. Zero sizes pass.
  // A fifth element, the radius of a roundRect, is checked later in shape().
  std::optional<std::vector<double>> box(const json& j, const std::string& path, std::size_t count,
                                         const std::string& what) {
    auto v = numbers(j, path, count, what);
    if (!v) return std::nullopt;
    if ((*v)[2] < 0 || (*v)[3] < 0) {
      report(path, "width and height must not be negative");
      return std::nullopt;
    }
    return v;
  }

  std::optional<Color> colour(const json& j, const std::string& path) {
    if (!j.is_string()) {
      report(path, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", not " + describe(j));
      return std::nullopt;
    }
    const std::string s = j.get<std::string>();
    // Proves the length and the hex digits before std::stoi sees them, as stoi throws on text it
    // cannot convert. The mask keeps the argument of isxdigit from being negative.
    const bool shapeOk =
        (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
        std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(c & 0xff) != 0; });
    if (!shapeOk) {
      report(path, "bad colour '" + s + "' (use #rrggbb or #rrggbbaa)");
      return std::nullopt;
    }
    // Reads two hex digits: "#ff8000" gives 255, 128, 0 and the preset alpha of 255, while
    // "#ff800080" also replaces alpha with 128.
    auto byte = [&](std::size_t at) {
      return static_cast<std::uint8_t>(std::stoi(s.substr(at, 2), nullptr, 16));
    };
    Color c{byte(1), byte(3), byte(5), 255};
    if (s.size() == 9) c.a = byte(7);
    return c;
  }

  std::optional<Fill> fill(const json& j, const std::string& path) {
    Fill f;
    if (j.is_string()) {
      // "none" yields a default Fill and counts as success, so an author can write it out without
      // causing an error.
      if (j.get<std::string>() == "none") return f;
      auto c = colour(j, path);
      if (!c) return std::nullopt;
      f.kind = Fill::Kind::Solid;
      f.color = *c;
      return f;
    }
    if (!j.is_object()) {
      report(path, "expected a colour or a gradient {from, to, stops}, not " + describe(j));
      return std::nullopt;
    }
    checkKeys(j, path, {"from", "to", "stops"});
    f.kind = Fill::Kind::Linear;
    bool ok = true;
    // Lists the missing keys together, then gives up. The return below is needed because indexing
    // a const JSON object with a key it lacks is undefined.
    for (const char* key : {"from", "to", "stops"}) {
      if (!j.contains(key)) {
        report(path, std::string("a gradient needs '") + key + "'");
        ok = false;
      }
    }
    if (!ok) return std::nullopt;
    auto from = point(j["from"], path + "/from");
    auto to = point(j["to"], path + "/to");
    ok = from && to;
    const json& stops = j["stops"];
    if (!stops.is_array() || stops.size() < 2) {
      report(path + "/stops", "a gradient needs at least two stops [position, colour]");
      return std::nullopt;
    }
    // Positions may repeat but not fall, so 0, 0.5, 0.5, 1 is accepted and puts two colours at the
    // same place. A bad stop clears ok but the loop goes on, so the remaining stops are checked in
    // the same load.
    double last = 0;
    for (std::size_t i = 0; i < stops.size(); ++i) {
      const std::string sp = path + "/stops[" + std::to_string(i) + "]";
      const json& st = stops[i];
      if (!st.is_array() || st.size() != 2) {
        report(sp, "expected [position, colour], not " + describe(st));
        ok = false;
        continue;
      }
      auto pos = number(st[0], sp + "[0]");
      auto c = colour(st[1], sp + "[1]");
      if (!pos || !c) {
        ok = false;
        continue;
      }
      if (*pos < 0 || *pos > 1) {
        report(sp, "position " + st[0].dump() + " is outside 0-1");
        ok = false;
      } else if (*pos < last) {
        report(sp, "positions must not go down");
        ok = false;
      }
      last = *pos;
      f.stops.push_back({*pos, *c});
    }
    if (!ok) return std::nullopt;
    // Reading the two optionals is sound here: ok was set from them, and later code only lowers
    // it.
    f.from = *from;
    f.to = *to;
    return f;
  }

  std::optional<Stroke> stroke(const json& j, const std::string& path) {
    if (!j.is_object()) {
      report(path, "expected a stroke {colour, width}, not " + describe(j));
      return std::nullopt;
    }
    checkKeys(j, path, {"colour", "color", "width"});
    // Starts as a black stroke of width 1, so an empty object is already a visible stroke and a
    // width alone gives a black one.
    Stroke s;
    s.width = 1;
    s.color = Color{0, 0, 0, 255};
    bool ok = true;
    // Both spellings are accepted. If a stroke has both, "color" is read second and wins.
    for (const char* key : {"colour", "color"}) {
      if (auto it = j.find(key); it != j.end()) {
        auto c = colour(*it, path + "/" + key);
        ok = ok && c;
        if (c) s.color = *c;
      }
    }
    if (auto it = j.find("width"); it != j.end()) {
      auto w = number(*it, path + "/width");
      if (w && *w < 0) {
        report(path + "/width", "width must not be negative");
        w.reset();
      }
      ok = ok && w;
      if (w) s.width = *w;
    }
    if (!ok) return std::nullopt;
    return s;
  }

  std::optional<std::vector<Point>> points(const json& j, const std::string& path,
                                           std::size_t least) {
    if (!j.is_array() || j.size() < least) {
      report(path, "expected a list of at least " + std::to_string(least) + " points [x, y], not " +
                       describe(j));
      return std::nullopt;
    }
    // Tested before points are copied, so an oversized list costs nothing more than its JSON.
    if (j.size() > kMaxPointsPerShape) {
      report(path, std::to_string(j.size()) + " points; a shape has at most " +
                       std::to_string(kMaxPointsPerShape));
      return std::nullopt;
    }
    std::vector<Point> out;
    for (std::size_t i = 0; i < j.size(); ++i) {
      auto p = point(j[i], path + "[" + std::to_string(i) + "]");
      if (!p) return std::nullopt;
      out.push_back(*p);
    }
    return out;
  }

  void setBox(Shape& s, const std::vector<double>& b) {
    s.x = b[0];
    s.y = b[1];
    s.w = b[2];
    s.h = b[3];
  }

  // The kind of a shape is the one key from kKinds it carries, and that key's value holds the
  // geometry or the text. Later mistakes clear ok instead of returning, so several can be reported
  // at once, and a shape with a mistake is dropped at the end. Finding no kind, or more than one,
  // ends at once because the permitted keys depend on the kind.
  std::optional<Shape> shape(const json& j, const std::string& path, const std::string& dir) {
    static const std::vector<std::string> kKinds = {"rect", "roundRect", "ellipse", "polygon",
                                                    "line", "text",      "emoji",   "image"};
    if (!j.is_object()) {
      report(path, "a shape must be an object, not " + describe(j));
      return std::nullopt;
    }
    std::vector<std::string> found;
    for (const std::string& k : kKinds)
      if (j.contains(k)) found.push_back(k);
    if (found.size() != 1) {
      report(path,
             found.empty()
                 ? "a shape needs one of rect, roundRect, ellipse, polygon, line, text, "
                   "emoji, image"
                 : "a shape has one kind, not both '" + found[0] + "' and '" + found[1] + "'");
      return std::nullopt;
    }
    const std::string kind = found[0];
    const json& v = j[kind];
    const std::string vp = path + "/" + kind;
    Shape s;
    bool ok = true;
    // For text the fill is the ink, and gradients are refused there. Without a "fill" key the
    // value already in s stays.
    auto takeFill = [&](bool textInk) {
      auto it = j.find("fill");
      if (it == j.end()) return;
      auto f = fill(*it, path + "/fill");
      if (!f) {
        ok = false;
      } else if (textInk && f->kind != Fill::Kind::Solid) {
        report(path + "/fill", "text ink must be a solid colour");
        ok = false;
      } else {
        s.fill = *f;
      }
    };
    auto takeStroke = [&] {
      auto it = j.find("stroke");
      if (it == j.end()) return;
      auto st = stroke(*it, path + "/stroke");
      if (st)
        s.stroke = *st;
      else
        ok = false;
    };
    auto takeBox = [&] {
      auto it = j.find("box");
      if (it == j.end()) {
        report(path,
               std::string(kind == "text" ? "a " : "an ") + kind + " needs a 'box' [x, y, w, h]");
        ok = false;
        return;
      }
      auto b = box(*it, path + "/box", 4, "a box [x, y, w, h]");
      if (b)
        setBox(s, *b);
      else
        ok = false;
    };

    if (kind == "rect" || kind == "roundRect") {
      const bool round = kind == "roundRect";
      checkKeys(j, path, {kind, "radius", "fill", "stroke"});
      s.kind = ShapeKind::Rect;
      auto b = box(v, vp, round ? 5 : 4, round ? "[x, y, w, h, radius]" : "[x, y, w, h]");
      if (b) {
        setBox(s, *b);
        if (round) s.radius = (*b)[4];
      } else {
        ok = false;
      }
      // A "radius" key overrides the fifth number of a roundRect: [0, 0, 50, 20, 4] with radius 8
      // gives 8. It also rounds a plain rect. The sign is therefore checked afterwards, on the
      // value that won.
      if (auto it = j.find("radius"); it != j.end()) {
        auto r = number(*it, path + "/radius");
        if (r) s.radius = *r;
        ok = ok && r;
      }
      if (s.radius < 0) {
        report(path, "the corner radius must not be negative");
        ok = false;
      }
      takeFill(false);
      takeStroke();
    } else if (kind == "ellipse") {
      checkKeys(j, path, {kind, "fill", "stroke"});
      s.kind = ShapeKind::Ellipse;
      auto b = box(v, vp, 4, "[x, y, w, h]");
      if (b)
        setBox(s, *b);
      else
        ok = false;
      takeFill(false);
      takeStroke();
    } else if (kind == "polygon" || kind == "line") {
      const bool line = kind == "line";
      if (line)
        checkKeys(j, path, {kind, "stroke"});
      else
        checkKeys(j, path, {kind, "fill", "stroke"});
      s.kind = line ? ShapeKind::Line : ShapeKind::Polygon;
      auto pts = points(v, vp, line ? 2 : 3);
      if (pts)
        s.points = std::move(*pts);
      else
        ok = false;
      if (!line) takeFill(false);
      takeStroke();
      // A line is drawn by its stroke alone. An empty stroke object passes, because stroke() fills
      // in width 1. Testing ok first avoids a second message when the stroke or the points were
      // already bad.
      if (line && ok && s.stroke.width <= 0) {
        report(path, "a line needs a 'stroke' with a width");
        ok = false;
      }
    } else if (kind == "text") {
      checkKeys(j, path, {kind, "size", "bold", "align", "box", "fill"});
      s.kind = ShapeKind::Text;
      // Black ink is set before takeFill() runs, so a text without "fill" keeps it.
      s.fill.kind = Fill::Kind::Solid;
      s.fill.color = Color{0, 0, 0, 255};
      if (v.is_number())  // a digit from a template parameter
        s.text = v.dump();
      else if (auto t = text(v, vp))
        s.text = *t;
      else
        ok = false;
      if (auto it = j.find("size"); it != j.end()) {
        auto z = number(*it, path + "/size");
        if (z && *z <= 0) {
          report(path + "/size", "the text size must be positive");
          // Clearing the value makes the two lines below treat a size of zero or less like one
          // that could not be read.
          z.reset();
        }
        if (z) s.fontSize = *z;
        ok = ok && z;
      }
      if (auto it = j.find("bold"); it != j.end()) {
        auto b = boolean(*it, path + "/bold");
        if (b) s.bold = *b;
        ok = ok && b;
      }
      if (auto it = j.find("align"); it != j.end()) {
        const std::string a = it->is_string() ? it->get<std::string>() : "";
        if (a == "left") {
          s.align = TextAlign::Left;
        } else if (a == "centre" || a == "center") {
          s.align = TextAlign::Centre;
        } else if (a == "right") {
          s.align = TextAlign::Right;
        } else {
          report(path + "/align",
                 "expected \"left\", \"centre\" or \"right\", not " + describe(*it));
          ok = false;
        }
      }
      takeBox();
      takeFill(true);
    } else {  // emoji, image
      checkKeys(j, path, {kind, "box"});
      s.kind = kind == "emoji" ? ShapeKind::Emoji : ShapeKind::Image;
      auto t = text(v, vp);
      if (t && t->empty()) {
        report(vp, "must not be empty");
        t.reset();
      }
      // Resolved now, while dir is still at hand: the finished Shape carries just the text. Emoji
      // are stored as written.
      if (t)
        s.text = kind == "image" ? absoluteImagePath(dir, *t) : *t;
      else
        ok = false;
      takeBox();
    }
    if (!ok) return std::nullopt;
    return s;
  }

  // "shape" (one) and "shapes" (a list) of a symbol or a layer.
  void shapeList(const json& obj, const std::string& path, const std::string& dir,
                 std::vector<Shape>& into) {
    // A symbol may have both keys, and the single shape then goes first; placement() refuses a
    // layer that has both. A bad shape is reported and left out, and reading goes on with the
    // next.
    if (auto it = obj.find("shape"); it != obj.end())
      if (auto s = shape(*it, path + "/shape", dir)) into.push_back(*s);
    if (auto it = obj.find("shapes"); it != obj.end()) {
      if (!it->is_array()) {
        report(path + "/shapes", "expected a list of shapes, not " + describe(*it));
        return;
      }
      for (std::size_t i = 0; i < it->size(); ++i)
        if (auto s = shape((*it)[i], path + "/shapes[" + std::to_string(i) + "]", dir))
          into.push_back(*s);
    }
  }

  void labels(const json& j, const std::string& path, Symbol& s) {
    if (!j.is_object()) {
      report(path, "expected {label: frame}, not " + describe(j));
      return;
    }
    // Remembers which label took a frame, so a second one on the same frame is refused. JSON
    // objects are walked in key order here: for {"b": 5, "a": 5} the label "a" is kept and "b" is
    // reported.
    std::map<int, std::string> byFrame;
    for (const auto& [label, frame] : j.items()) {
      const std::string lp = path + "/" + label;
      if (label.empty()) {
        report(path, "a label must not be empty");
        continue;
      }
      auto f = whole(frame, lp, 1, s.totalFrames, "frame");
      if (!f) continue;
      if (auto [it, fresh] = byFrame.emplace(*f, label); !fresh) {
        report(lp,
               "labels '" + it->second + "' and '" + label + "' share frame " + std::to_string(*f));
        continue;
      }
      s.labels[label] = *f;
    }
  }

  // Frames run from 1 to s.totalFrames, so the frame count must have been read already. A bad
  // entry is reported and the others are still taken.
  void stops(const json& j, const std::string& path, Symbol& s) {
    if (!j.is_array()) {
      report(path, "expected a list of frames, not " + describe(j));
      return;
    }
    for (std::size_t i = 0; i < j.size(); ++i)
      if (auto f = whole(j[i], path + "[" + std::to_string(i) + "]", 1, s.totalFrames, "frame"))
        s.stops.insert(*f);
  }

  // Reads the transform fields present in `j` over `k`; false if any was bad.
  bool transform(const json& j, const std::string& path, Keyframe& k, bool atIsPoint) {
    bool ok = true;
    // Overwrites a field only when its key is present and good, which is what lets a keyframe
    // inherit the rest from the key before it. With unit set, the value must lie within 0-1.
    auto num = [&](const char* key, double& into, bool unit) {
      auto it = j.find(key);
      if (it == j.end()) return;
      auto v = number(*it, path + "/" + key);
      if (v && unit && (*v < 0 || *v > 1)) {
        report(path + "/" + key, std::string(key) + " " + it->dump() + " is outside 0-1");
        v.reset();
      }
      if (v)
        into = *v;
      else
        ok = false;
    };
    // "at" has two meanings: a position [x, y] in a layer, but a frame number in a keyframe.
    // Keyframes therefore give their position as x and y, and their "at" is read by keys().
    if (atIsPoint) {
      if (auto it = j.find("at"); it != j.end()) {
        if (auto p = point(*it, path + "/at")) {
          k.x = p->x;
          k.y = p->y;
        } else {
          ok = false;
        }
      }
    } else {
      num("x", k.x, false);
      num("y", k.y, false);
    }
    // Read before scaleX and scaleY so that those can refine it: scale 2 with scaleX -1 ends as -1
    // across and 2 down.
    if (auto it = j.find("scale"); it != j.end()) {
      if (auto v = number(*it, path + "/scale"))
        k.scaleX = k.scaleY = *v;
      else
        ok = false;
    }
    num("scaleX", k.scaleX, false);
    num("scaleY", k.scaleY, false);
    num("rotation", k.rotation, false);
    num("alpha", k.alpha, true);
    if (auto it = j.find("visible"); it != j.end()) {
      if (auto v = boolean(*it, path + "/visible"))
        k.visible = *v;
      else
        ok = false;
    }
    return ok;
  }

  // Builds one layer, together with the anonymous symbol it may need. The parent must already have
  // its name and frame count. The result is empty if anything was reported on the way, even deep
  // inside a template the layer uses.
  std::optional<Placement> placement(const Symbol& parent, int index, const json& j,
                                     const std::string& path, const std::string& dir,
                                     std::vector<std::string>& stack) {
    static const std::vector<std::string> kKeys = {
        "name", "symbol", "shape",  "shapes",       "use",           "with",      "span",
        "at",   "scale",  "scaleX", "scaleY",       "rotation",      "alpha",     "visible",
        "keys", "class",  "params", "mouseEnabled", "mouseChildren", "handCursor"};
    if (!j.is_object()) {
      report(path, "a layer must be an object, not " + describe(j));
      return std::nullopt;
    }
    checkKeys(j, path, kKeys);
    // The helpers below do not all return success, so the layer is judged at the end by whether
    // the error list has grown since this point.
    const std::size_t errorsBefore = out_.errors.size();
    Placement p;
    p.depth = index;

    std::vector<std::string> sources;
    for (const char* k : {"symbol", "shape", "shapes", "use"})
      if (j.contains(k)) sources.push_back(k);
    if (sources.size() != 1) {
      report(path, sources.empty() ? "a layer needs one of symbol, shape, shapes or use"
                                   : "a layer shows one thing, not both '" + sources[0] +
                                         "' and '" + sources[1] + "'");
      return std::nullopt;
    }
    if (j.contains("with") && sources[0] != "use") report(path, "'with' needs 'use'");
    // Layer 2 of "hero" becomes "hero/2", and layer 0 inside that "hero/2/0". These names cannot
    // clash with named symbols, because readSymbol() refuses a '/' in a name.
    const std::string anonymous = parent.name + "/" + std::to_string(index);
    if (sources[0] == "symbol") {
      if (auto name = text(j["symbol"], path + "/symbol")) {
        p.symbol = *name;
        // The target is not looked up yet: it may be an entry that has not been built.
        out_.refs.push_back({path + "/symbol", *name});
      }
    } else if (sources[0] == "use") {
      // Passes on only "use" and "with". useTemplate() writes other keys over the template's
      // result, so the layer's own keys such as "at" or "name", which describe the placement,
      // would end up in the symbol.
      json use = json::object();
      use["use"] = j["use"];
      if (j.contains("with")) use["with"] = j["with"];
      symbol(anonymous, use, path, dir, stack);
      // Set even if the template failed and made no symbol; the error it left behind keeps the
      // placement or the entry out.
      p.symbol = anonymous;
    } else {
      Symbol inline_;
      inline_.name = anonymous;
      shapeList(j, path, dir, inline_.graphics);
      out_.symbols.push_back(std::move(inline_));
      p.symbol = anonymous;
    }

    if (auto it = j.find("name"); it != j.end())
      if (auto v = text(*it, path + "/name")) p.name = *v;
    if (auto it = j.find("class"); it != j.end())
      if (auto v = text(*it, path + "/class")) p.className = *v;
    if (auto it = j.find("params"); it != j.end()) params(*it, path + "/params", p);
    // Writes through the field pointers only when a key is present and holds a true or false, so
    // flags not mentioned keep the defaults of Placement.
    for (auto [key, field] :
         {std::pair{"mouseEnabled", &p.mouseEnabled}, std::pair{"mouseChildren", &p.mouseChildren},
          std::pair{"handCursor", &p.handCursor}})
      if (auto it = j.find(key); it != j.end())
        if (auto v = boolean(*it, path + "/" + key)) *field = *v;

    // Without a "span" the layer is shown for the parent's whole timeline. Frames count from 1 and
    // both ends are included.
    p.from = 1;
    p.to = parent.totalFrames;
    bool spanOk = true;
    if (auto it = j.find("span"); it != j.end()) {
      const std::string sp = path + "/span";
      // Stays false until both ends have passed. After a bad span, p still holds the whole
      // timeline, and keys() must not complain that frames lie outside a span nobody wrote.
      spanOk = false;
      if (!it->is_array() || it->size() != 2) {
        report(sp, "expected [from, to], not " + describe(*it));
      } else {
        // Far-off numbers stop here; near ones get the message about the whole span below.
        const std::string timeline = "the timeline " + span(1, parent.totalFrames);
        auto from = whole((*it)[0], sp + "[0]", -kMaxFrames, 2 * kMaxFrames, "frame", timeline);
        auto to = whole((*it)[1], sp + "[1]", -kMaxFrames, 2 * kMaxFrames, "frame", timeline);
        if (from && to) {
          if (*from > *to) {
            report(sp, "span " + span(*from, *to) + " is reversed");
          } else if (*from < 1 || *to > parent.totalFrames) {
            report(sp, "span " + span(*from, *to) + " is outside the timeline " +
                           span(1, parent.totalFrames));
          } else {
            p.from = *from;
            p.to = *to;
            spanOk = true;
          }
        }
      }
    }

    // A layer always gets a first key at the start of its span, made from the layer's own
    // transform. It has to be in the list before keys() runs, which reads p.keys.back().
    Keyframe base;
    base.frame = p.from;
    transform(j, path, base, true);
    p.keys.push_back(base);
    if (auto it = j.find("keys"); it != j.end()) keys(*it, path + "/keys", p, spanOk);

    if (out_.errors.size() != errorsBefore) return std::nullopt;
    return p;
  }

  // Appends to the base key that placement() has put in. Frames must rise strictly, so p.keys
  // stays sorted without duplicates. A bad keyframe is skipped to let the rest be checked; the
  // layer is then dropped because of the error.
  void keys(const json& j, const std::string& path, Placement& p, bool spanOk) {
    static const std::vector<std::string> kKeys = {
        "at", "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha", "visible", "tween"};
    if (!j.is_array()) {
      report(path, "expected a list of keyframes, not " + describe(j));
      return;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
      const std::string kp = path + "[" + std::to_string(i) + "]";
      const json& kj = j[i];
      if (!kj.is_object()) {
        report(kp, "a keyframe must be an object, not " + describe(kj));
        continue;
      }
      checkKeys(kj, kp, kKeys);
      if (!kj.contains("at")) {
        report(kp, "a keyframe needs 'at' (its frame)");
        continue;
      }
      auto frame = whole(kj["at"], kp + "/at", -kMaxFrames, 2 * kMaxFrames, "frame",
                         "the span " + span(p.from, p.to));
      if (!frame) continue;
      if (spanOk && (*frame < p.from || *frame > p.to)) {
        report(kp,
               "frame " + std::to_string(*frame) + " is outside the span " + span(p.from, p.to));
        continue;
      }
      // The first key may restate the layer's own first frame; it then refines that key.
      const bool sameAsBase = i == 0 && *frame == p.from;
      // Compares with the last accepted key, so a repeated frame is refused as well as an earlier
      // one.
      if (!sameAsBase && *frame <= p.keys.back().frame) {
        report(kp, "frame " + std::to_string(*frame) + " does not come after frame " +
                       std::to_string(p.keys.back().frame));
        continue;
      }
      // Starts as a copy of the previous key, so a keyframe need only name what changes. After
      // {"at": 5, "alpha": 0}, the key {"at": 9, "x": 20} still has alpha 0.
      Keyframe k = p.keys.back();
      k.frame = *frame;
      k.tween = false;  // a tween belongs to the segment after its own key
      transform(kj, kp, k, false);
      if (auto it = kj.find("tween"); it != kj.end())
        if (auto v = boolean(*it, kp + "/tween")) k.tween = *v;
      // Replacing the base key here avoids two keys on the same frame.
      if (sameAsBase)
        p.keys.back() = k;
      else
        p.keys.push_back(k);
    }
  }

  // Values are stored as text: 3 becomes "3" and true becomes "true", so whoever reads them cannot
  // tell the number 3 from the text "3".
  void params(const json& j, const std::string& path, Placement& p) {
    if (!j.is_object()) {
      report(path, "expected {name: value}, not " + describe(j));
      return;
    }
    for (const auto& [key, value] : j.items()) {
      if (value.is_string())
        p.params[key] = value.get<std::string>();
      else if (value.is_number() || value.is_boolean())
        p.params[key] = value.dump();
      else
        report(path + "/" + key, "expected text, a number or true/false, not " + describe(value));
    }
  }

  // Two children that code would address by the same name at the same time.
  // Each name's spans sorted by start: a span overlaps an earlier one exactly when it starts
  // before the furthest end seen so far.
  void checkNames(const Symbol& s, const std::string& path) {
    // The pointers lead into s.placements, which must not change while this runs. Unnamed layers
    // cannot clash and are left out.
    std::map<std::string, std::vector<const Placement*>> byName;
    for (const Placement& p : s.placements)
      if (!p.name.empty()) byName[p.name].push_back(&p);
    std::vector<std::pair<int, std::string>> found;  // (depth, line) in layer order
    for (auto& [name, group] : byName) {
      if (group.size() < 2) continue;
      std::stable_sort(group.begin(), group.end(), [](const Placement* a, const Placement* b) {
        return a->from != b->from ? a->from < b->from : a->depth < b->depth;
      });
      // Comparing with the span that reaches furthest, not with the previous one, matters for
      // spans such as 1-10, 3-4 and 5-6: the third does not touch the second but lies within the
      // first.
      const Placement* furthest = group[0];
      for (std::size_t i = 1; i < group.size(); ++i) {
        const Placement* a = group[i];
        // Ends are inclusive, so 1-5 and 5-9 clash on frame 5. The sort has made sure that a
        // starts no earlier than furthest does.
        if (a->from <= furthest->to) {
          // The layer further down the list gets the blame, whichever of the two starts first in
          // time.
          const Placement* later = a->depth > furthest->depth ? a : furthest;
          const Placement* earlier = later == a ? furthest : a;
          found.emplace_back(
              later->depth,
              path + "/layers[" + std::to_string(later->depth) + "]: instance name '" + name +
                  "' is already used by layers[" + std::to_string(earlier->depth) + "] on frames " +
                  span(std::max(a->from, furthest->from), std::min(a->to, furthest->to)));
        }
        if (a->to > furthest->to) furthest = a;
      }
    }
    std::sort(found.begin(), found.end());
    // Added directly and not through report(), because the line already contains its path.
    for (const auto& [depth, line] : found) out_.errors.push_back(file_ + ": " + line);
  }

  // Expands a template with the arguments in "with" and hands the result back to symbol() under
  // the name the caller chose. The stack holds the templates being expanded at this moment,
  // outermost first, and is empty when an entry starts.
  void useTemplate(const std::string& name, const json& body, const std::string& path,
                   std::vector<std::string>& stack) {
    auto tname = text(body["use"], path + "/use");
    if (!tname) return;
    auto it = templates_.find(*tname);
    if (it == templates_.end()) {
      report(path + "/use", "unknown template '" + *tname + "'");
      return;
    }
    const Template& t = it->second;
    if (t.broken) {
      report(path + "/use", "template '" + *tname + "' has errors");
      return;
    }
    // Stops a loop at its first return and shows the way round, for example "a -> b -> a". The
    // nesting limit below would end it too, but with a message that does not name the loop.
    if (std::find(stack.begin(), stack.end(), *tname) != stack.end()) {
      std::string chain;
      for (const std::string& s : stack) chain += s + " -> ";
      report(path + "/use", "template '" + *tname + "' uses itself (" + chain + *tname + ")");
      return;
    }
    if (stack.size() >= kMaxTemplateNesting) {
      report(path + "/use", "templates nest deeper than " + std::to_string(kMaxTemplateNesting));
      return;
    }
    // Unknown and missing arguments are gathered before giving up, so a misspelt parameter shows
    // up both as the name that does not exist and as the one that is missing.
    std::map<std::string, json> args;
    bool ok = true;
    if (auto w = body.find("with"); w != body.end()) {
      if (!w->is_object()) {
        report(path + "/with", "expected {parameter: value}, not " + describe(*w));
        return;
      }
      for (const auto& [key, value] : w->items()) {
        if (std::find(t.params.begin(), t.params.end(), key) == t.params.end()) {
          report(path + "/with", "template '" + *tname + "' has no parameter '" + key + "'");
          ok = false;
        }
        args[key] = value;
      }
    }
    for (const std::string& param : t.params) {
      if (!args.count(param)) {
        report(path + "/with", "missing argument '" + param + "' for template '" + *tname + "'");
        ok = false;
      }
    }
    if (!ok) return;
    // The bracketed part marks the step into a template: in "hero/layers[2]/(button)/shape" the
    // shape is found in the body of "button".
    const std::string inner = path + "/(" + *tname + ")";
    art::Problems problems;
    json expanded = art::substitute(t.body, args, inner, problems, budget_);
    for (const auto& [p, what] : problems) report(p, what);
    if (!problems.empty()) return;
    // Keys beside "use" adjust the template's result (a symbol's own class, say).
    for (const auto& [key, value] : body.items())
      if (key != "use" && key != "with") expanded[key] = value;
    // On the stack only while its own result is built. Two layers side by side may thus use the
    // same template without being taken for a loop.
    stack.push_back(*tname);
    // Passes the template's directory, so that image paths in its body are resolved from the file
    // that defines it.
    symbol(name, expanded, inner, t.dir, stack);
    stack.pop_back();
  }

  const std::map<std::string, Template>& templates_;
  const std::string& file_;
  Built& out_;
  bool tooMany_ = false;
  // Not reset between templates, so the same allowance is handed on through the entire entry.
  std::size_t budget_ = kMaxTemplateOutput;
};

// A first pass over the text without building anything: finds duplicate keys (nlohmann keeps the
// last of two equal keys silently), nesting that is too deep, and syntax errors. (nlohmann's
// filtering parser would do the same while building, but it rescans every array at the end of
// each object in it: quadratic in the length of a list of layers.)
struct KeyWatch : nlohmann::json_sax<json> {
  // One open object or array. For an object, key is the member being read; for an array, index
  // counts the finished elements and so is the position of the current one.
  struct Level {
    bool object = false;
    std::set<std::string> keys;
    std::string key;
    std::size_t index = 0;
  };
  std::vector<Level> stack;
  std::vector<std::pair<std::vector<std::string>, std::string>> duplicates;  // path parts, key
  bool tooDeep = false;
  std::string error;

  // Path of the innermost open container, built from the levels around it; the last level is left
  // out because its key lies inside that container. In an object that is layer 2 of "hero" the
  // parts are symbols, hero, layers, [2].
  std::vector<std::string> parts() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i + 1 < stack.size(); ++i)
      out.push_back(stack[i].object ? stack[i].key : "[" + std::to_string(stack[i].index) + "]");
    return out;
  }
  // Moves an enclosing array on by one element. Containers call it after they are popped, so a
  // nested object or array counts once, for its parent.
  bool valueDone() {
    if (!stack.empty() && !stack.back().object) ++stack.back().index;
    return true;
  }
  bool open(bool object) {
    if (static_cast<int>(stack.size()) > kMaxJsonDepth) {
      // Ending the parse this way does not call parse_error(), so read() needs this flag to tell
      // the case apart from a good file.
      tooDeep = true;
      return false;  // stops the parse
    }
    stack.push_back(Level{object, {}, {}, 0});
    return true;
  }
  bool close() {
    if (!stack.empty()) stack.pop_back();
    return valueDone();
  }

  bool null() override { return valueDone(); }
  bool boolean(bool) override { return valueDone(); }
  bool number_integer(number_integer_t) override { return valueDone(); }
  bool number_unsigned(number_unsigned_t) override { return valueDone(); }
  bool number_float(number_float_t, const string_t&) override { return valueDone(); }
  bool string(string_t&) override { return valueDone(); }
  bool binary(binary_t&) override { return valueDone(); }
  bool start_object(std::size_t) override { return open(true); }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(false); }
  bool end_array() override { return close(); }
  bool key(string_t& k) override {
    if (stack.empty()) return true;
    // The insert fails when this object already has the key. The full path is recorded, ending
    // with the key, so that read() can tell which symbol or template is affected.
    if (!stack.back().keys.insert(k).second) {
      stack.back().key = k;
      auto p = parts();
      p.push_back(k);
      duplicates.emplace_back(std::move(p), k);
    }
    stack.back().key = k;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error = e.what();
    return false;
  }
};

// Puts '/' between names but not before an index: symbols, hero, layers, [2] taken from 1 gives
// "hero/layers[2]".
std::string joinPath(const std::vector<std::string>& parts, std::size_t from) {
  std::string out;
  for (std::size_t i = from; i < parts.size(); ++i) {
    if (!out.empty() && parts[i][0] != '[') out += '/';
    out += parts[i];
  }
  return out;
}

// Collects definitions and then builds them. allowLater() and useTemplates() belong before the
// first read(), read() may run for many texts, and finish() comes once at the end. The library and
// the error list are held by reference and must outlive it.
class Loader {
 public:
  Loader(SymbolLibrary& into, std::vector<std::string>& errors) : into_(into), errors_(errors) {}

  // References to symbols that are not (yet) defined are left for a later load to satisfy.
  void allowLater() { later_ = true; }
  // Templates an earlier load defined, usable here as if read in this set.
  void useTemplates(const std::map<std::string, Template>& earlier) {
    // Copied in before reading, so a new template with an earlier name is refused as a duplicate
    // and the earlier one stays in force.
    for (const auto& [name, t] : earlier) templates_.emplace(name, t);
  }
  const std::map<std::string, Template>& templates() const { return templates_; }

  void fail(const std::string& file, const std::string& path, const std::string& what) {
    errors_.push_back(file + ": " + path + ": " + what);
    // Counted apart from errors_, which may already hold lines from the caller that must not make
    // this load fail.
    ++count_;
  }

  void read(const std::string& text, const std::string& file) {
    const std::string dir = fs::path(file).parent_path().string();
    KeyWatch watch;
    // The return value is not needed, as the watch records why it stopped. Comments are accepted
    // here and in the second parse; the two settings must agree, or text that passes here could
    // fail there.
    json::sax_parse(text, &watch, json::input_format_t::json, true, true);
    if (!watch.error.empty()) {
      std::string what = watch.error;
      // Cuts the library's own "[json.exception...] " tag off the front of the message and leaves
      // the readable part.
      if (auto close = what.find("] ");
          what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
        what = what.substr(close + 2);
      fail(file, kFileLevel, "invalid JSON: " + what);
      return;
    }
    if (watch.tooDeep) {
      fail(file, kFileLevel, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
      return;
    }
    // Told not to throw. A failure would give a discarded value, which is not an object and so is
    // caught by the next test.
    const json root = json::parse(text, nullptr, false, true);
    if (!root.is_object()) {
      fail(file, kFileLevel, "the file must hold an object with \"symbols\" and \"templates\"");
      return;
    }
    // The parse keeps just one of two equal keys, so what is left may not be what was meant. The
    // symbol or template concerned is marked broken, not built from the surviving half.
    std::set<std::string> brokenSymbols, brokenTemplates;
    for (const auto& [parts, key] : watch.duplicates) {
      if (parts.size() == 2 && parts[0] == "symbols") {
        fail(file, key, "duplicate symbol name '" + key + "'");
        brokenSymbols.insert(key);
      } else if (parts.size() == 2 && parts[0] == "templates") {
        fail(file, "template " + key, "duplicate template name '" + key + "'");
        brokenTemplates.insert(key);
      } else if (parts.size() > 2 && parts[0] == "symbols") {
        // Drops the first part, "symbols", and the last, the key itself. A second "at" in layer 2
        // of "hero" is reported under "hero/layers[2]".
        fail(file, joinPath({parts.begin(), parts.end() - 1}, 1), "duplicate key '" + key + "'");
        brokenSymbols.insert(parts[1]);
      } else if (parts.size() > 2 && parts[0] == "templates") {
        fail(file, "template " + joinPath({parts.begin(), parts.end() - 1}, 1),
             "duplicate key '" + key + "'");
        brokenTemplates.insert(parts[1]);
      } else {
        const std::string where = joinPath({parts.begin(), parts.end() - 1}, 0);
        fail(file, where.empty() ? kFileLevel : where, "duplicate key '" + key + "'");
      }
    }
    for (const auto& [key, value] : root.items())
      if (key != "symbols" && key != "templates")
        fail(file, kFileLevel, unknownKey(key, {"symbols", "templates"}));

    if (auto it = root.find("templates"); it != root.end()) {
      if (!it->is_object()) {
        fail(file, kFileLevel, "\"templates\" must be an object {name: template}");
      } else {
        for (const auto& [name, body] : it->items())
          readTemplate(file, dir, name, body, brokenTemplates.count(name) > 0);
      }
    }
    if (auto it = root.find("symbols"); it != root.end()) {
      if (!it->is_object()) {
        fail(file, kFileLevel, "\"symbols\" must be an object {name: symbol}");
      } else {
        for (const auto& [name, body] : it->items())
          readSymbol(file, dir, name, body, brokenSymbols.count(name) > 0);
      }
    }
  }

  bool finish() {
    // Names of failed entries count as defined, so one broken symbol does not set off an "unknown
    // symbol" line wherever it is placed. Its own error already makes the load fail.
    std::set<std::string> defined;  // every name given, loadable or not
    for (const auto& [name, sym] : into_.all()) defined.insert(name);
    for (const Entry& e : entries_) defined.insert(e.name);

    // Points into entries_, which must not grow from here on.
    std::vector<std::pair<const Entry*, Built>> built;
    for (const Entry& e : entries_) {
      Built b;
      if (!e.broken) {
        Builder builder(templates_, e.file, b);
        std::vector<std::string> stack;
        builder.symbol(e.name, e.body, e.name, e.dir, stack);
      }
      for (const Reference& r : b.refs)
        if (!defined.count(r.target) && !later_)
          b.errors.push_back(e.file + ": " + r.path + ": unknown symbol '" + r.target + "'");
      count_ += b.errors.size();
      errors_.insert(errors_.end(), b.errors.begin(), b.errors.end());
      if (!e.broken && b.errors.empty()) built.emplace_back(&e, std::move(b));
    }
    std::map<std::string, art::FreshSymbol> fresh;
    // Anonymous symbols are listed under the name of their entry, so a problem found in "hero/2"
    // refuses "hero" as a whole. The pointers lead into built, which has to stay unchanged until
    // the check is done.
    for (const auto& [e, b] : built)
      for (const Symbol& s : b.symbols) fresh[s.name] = {&s, e->file, e->name};
    const std::size_t before = errors_.size();
    const std::set<std::string> refused = art::checkPlacements(fresh, into_, errors_);
    // checkPlacements() writes to errors_ itself, so its lines are counted by how much the list
    // grew.
    count_ += errors_.size() - before;
    // An entry goes in complete or not at all, so no symbol arrives without its anonymous parts.
    // The symbols are moved out, after which the pointers in fresh are of no more use.
    for (auto& [e, b] : built)
      if (!refused.count(e->name))
        for (Symbol& s : b.symbols) into_.add(std::move(s));
    return count_ == 0;
  }

 private:
  void readTemplate(const std::string& file, const std::string& dir, const std::string& name,
                    const json& body, bool broken) {
    const std::string path = "template " + name;
    if (auto it = templates_.find(name); it != templates_.end()) {
      // The first definition wins and is left as it was; the load fails all the same.
      fail(file, path, "duplicate template name '" + name + "' (first in " + it->second.file + ")");
      return;
    }
    Template t;
    t.file = file;
    t.dir = dir;
    t.broken = broken;
    if (!body.is_object()) {
      fail(file, path, "a template must be an object, not " + describe(body));
      t.broken = true;
    } else {
      t.body = body;
      // "params" declares the arguments and is no part of the result. Left in, it would be
      // reported as an unknown key of the symbol.
      t.body.erase("params");
      if (auto p = body.find("params"); p != body.end()) {
        if (!p->is_array()) {
          fail(file, path + "/params", "expected a list of parameter names");
          t.broken = true;
        } else {
          for (std::size_t i = 0; i < p->size(); ++i) {
            const json& n = (*p)[i];
            const std::string pp = path + "/params[" + std::to_string(i) + "]";
            if (!n.is_string() || !art::isIdentifier(n.get<std::string>())) {
              fail(file, pp,
                   "a parameter name is a word of letters, digits and '_', not " + describe(n));
              t.broken = true;
            } else if (std::find(t.params.begin(), t.params.end(), n.get<std::string>()) !=
                       t.params.end()) {
              fail(file, pp, "parameter '" + n.get<std::string>() + "' is listed twice");
              t.broken = true;
            } else {
              t.params.push_back(n.get<std::string>());
            }
          }
        }
      }
    }
    templates_.emplace(name, std::move(t));
  }

  void readSymbol(const std::string& file, const std::string& dir, const std::string& name,
                  const json& body, bool broken) {
    // The '/' is reserved for the names placement() makes for anonymous symbols.
    if (name.empty() || name.find('/') != std::string::npos) {
      fail(file, name.empty() ? kFileLevel : name,
           "a symbol name must be non-empty and free of '/'");
      return;
    }
    // Catches a name defined in two files of this load; repeats within one file are found by
    // KeyWatch. The check below covers symbols from earlier loads.
    if (auto first = entryFiles_.find(name); first != entryFiles_.end()) {
      fail(file, name, "duplicate symbol name '" + name + "' (first in " + first->second + ")");
      return;
    }
    if (into_.contains(name)) {
      fail(file, name, "duplicate symbol name '" + name + "' (already loaded)");
      return;
    }
    // Takes a copy of the body, because the parsed root is gone when read() returns and building
    // happens later.
    entries_.push_back(Entry{name, file, dir, body, broken});
    entryFiles_.emplace(name, file);
  }

  SymbolLibrary& into_;
  std::vector<std::string>& errors_;
  std::size_t count_ = 0;
  bool later_ = false;
  std::map<std::string, Template> templates_;
  std::vector<Entry> entries_;
  std::map<std::string, std::string> entryFiles_;  // symbol name -> its file
};

}  // namespace

// The file name is not opened. It appears in messages, and its folder is the base for relative
// image paths.
bool loadArtText(const std::string& text, const std::string& fileName, SymbolLibrary& into,
                 std::vector<std::string>& errors) {
  Loader loader(into, errors);
  loader.read(text, fileName);
  return loader.finish();
}

bool loadArtFile(const std::string& path, SymbolLibrary& into, std::vector<std::string>& errors) {
  return loadArtFiles({path}, into, errors);
}

namespace {

// A file that cannot be read adds one error and the rest are still read, so a single load shows
// the problems of the whole set.
void readFiles(Loader& loader, const std::vector<std::string>& paths) {
  for (const std::string& file : paths) {
    std::string text, why;
    if (!readRegularFile(file, kMaxArtFileBytes, text, why))
      loader.fail(file, kFileLevel, "cannot read the file (" + why + ")");
    else
      loader.read(text, file);
  }
}

using TemplateTable = std::map<std::string, Template>;

}  // namespace

// Reads the full set before building, so a symbol may use one from a later path. The order still
// matters for duplicates, where the first definition is kept.
bool loadArtFiles(const std::vector<std::string>& paths, SymbolLibrary& into,
                  std::vector<std::string>& errors) {
  Loader loader(into, errors);
  readFiles(loader, paths);
  return loader.finish();
}

// Loads in steps: templates from earlier calls stay usable, and with LaterSymbols::Allowed a
// reference may wait for a later call.
bool ArtLoads::load(const std::vector<std::string>& paths, SymbolLibrary& into,
                    std::vector<std::string>& errors, LaterSymbols later) {
  Loader loader(into, errors);
  if (later == LaterSymbols::Allowed) loader.allowLater();
  // The table is held without its type, as Template is private to this source file. The cast must
  // name exactly the type passed to make_shared below.
  if (templates_) loader.useTemplates(*static_cast<const TemplateTable*>(templates_.get()));
  readFiles(loader, paths);
  const bool ok = loader.finish();
  // Saved even after a failed load. The loader began with a copy of the earlier templates, so the
  // new table holds old and new together.
  templates_ = std::make_shared<const TemplateTable>(loader.templates());
  return ok;
}

std::vector<std::string> listArtFiles(const std::string& dir, std::vector<std::string>& errors) {
  std::vector<std::string> files;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    errors.push_back(dir + ": (file): not a directory");
    return files;
  }
  // Failures to walk the directory end the loop through ec, while a failed test of a single file
  // uses its own code and just skips that file. The extension must match exactly, so "A.JSON" is
  // not picked up.
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileEc;
    if (it->is_regular_file(fileEc) && it->path().extension() == ".json")
      files.push_back(it->path().string());
  }
  if (ec) errors.push_back(dir + ": (file): cannot list the directory: " + ec.message());
  // Directories are walked in no fixed order. Sorting makes the load, and the choice of which
  // duplicate counts as first, the same on each run.
  std::sort(files.begin(), files.end());
  return files;
}

bool loadArtDirectory(const std::string& dir, SymbolLibrary& into,
                      std::vector<std::string>& errors) {
  // listArtFiles() returns no success flag, so growth of the error list serves as one. Files found
  // before a listing failure are still loaded, but the result is then false.
  const std::size_t before = errors.size();
  const std::vector<std::string> files = listArtFiles(dir, errors);
  const bool listed = errors.size() == before;
  return loadArtFiles(files, into, errors) && listed;
}

}  // namespace et
