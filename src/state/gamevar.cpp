/*
 * Resolves flag names built at run time to single bools inside a record, and holds the record's
 * bulk operations. The family list is expanded once into a name table. slot() looks a name up
 * there and turns the family and number into a pointer into the matching array; flag() and
 * setFlag() read or write through that pointer. One table serves every record, because it stores
 * positions, not addresses.
 */
#include "state/gamevar.h"

#include <unordered_map>

#include "platform/debug_check.h"

namespace et {
namespace {

struct Family {
  const char* prefix;
  const char* suffix;
  int count;
  // Takes the record as an argument, so the same row works for whichever record slot() is called
  // on.
  bool* (*base)(Gamevar&);
};

const Family kFamilies[] = {
    {"i", "", Gamevar::kItems, [](Gamevar& g) { return g.i.data(); }},
    {"t", "", Gamevar::kTaken, [](Gamevar& g) { return g.t.data(); }},
    {"h", "", Gamevar::kUsed, [](Gamevar& g) { return g.h.data(); }},
    {"win", "click", Gamevar::kOpened, [](Gamevar& g) { return g.win.data(); }},
    {"clickNum", "_Corrected", Gamevar::kSolved, [](Gamevar& g) { return g.clickNum.data(); }},
    {"Clue", "_Saw", Gamevar::kClues, [](Gamevar& g) { return g.clue.data(); }},
};

struct FlagRef {
  std::size_t family;
  int index;
};

struct NameTable {
  std::unordered_map<std::string, FlagRef> byName;
  std::vector<std::string> ordered;
  NameTable() {
    // Numbers start at 1 to match the arrays: "win3click" maps to family 3, index 3, while
    // "win0click" stays unknown.
    for (std::size_t f = 0; f < std::size(kFamilies); ++f)
      for (int n = 1; n <= kFamilies[f].count; ++n) {
        std::string name = kFamilies[f].prefix + std::to_string(n) + kFamilies[f].suffix;
        byName.emplace(name, FlagRef{f, n});
        ordered.push_back(std::move(name));
      }
  }
};

const NameTable& table() {
  static const NameTable t;
  return t;
}

}  // namespace

// Leaves gameover, timeCount, palno, stageIns and the two strings as they were.
void Gamevar::resets() {
  i.fill(false);
  t.fill(false);
  h.fill(false);
  win.fill(false);
  clickNum.fill(false);
  clue.fill(false);
  innerwindow = false;
  innerwindow1 = false;
  effctsound = true;
}

void Gamevar::enablefalse() {
  if (DisplayObject* o = stageIns.get()) {
    o->setMouseEnabled(false);
    o->setMouseChildren(false);
  }
}

void Gamevar::enabletrue() {
  if (DisplayObject* o = stageIns.get()) {
    o->setMouseEnabled(true);
    o->setMouseChildren(true);
  }
}

void Gamevar::drawPalno(RandomSource& random) {
  // The cast drops the fraction: 0.1 gives 1 + 0 = 1, and 0.5 gives 1 + 2 = 3.
  palno = 1 + static_cast<int>(5 * random.next());
  if (palno > 5) palno = 5;  // a source that returns 1.0 must not give a sixth look
}

bool* Gamevar::slot(std::string_view name) {
  const auto& names = table().byName;
  auto it = names.find(std::string(name));
  if (it == names.end()) {
    debugCheckFailed("unknown flag name '" + std::string(name) + "'");
    return nullptr;
  }
  return kFamilies[it->second.family].base(*this) + it->second.index;
}

bool Gamevar::flag(std::string_view name) const {
  const bool* p = const_cast<Gamevar*>(this)->slot(name);
  return p && *p;
}

void Gamevar::setFlag(std::string_view name, bool value) {
  if (bool* p = slot(name)) *p = value;
}

bool Gamevar::isFlagName(std::string_view name) {
  return table().byName.count(std::string(name)) != 0;
}

const std::vector<std::string>& Gamevar::flagNames() {
  return table().ordered;
}

GameRecords::GameRecords(RandomSource& random) {
  for (Gamevar& g : games) g.drawPalno(random);
}

}  // namespace et
