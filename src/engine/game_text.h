#pragma once

#include <map>
#include <string>
#include <utility>

namespace et {

// What a game says in words, in its own voice: content data beside the rule tables. More kinds of
// names (scenes, locks, targets) sit beside these.
struct GameText {
  // Every item's short name, by item number ("Red key").
  std::map<int, std::string> items;
  // The line shown when an object that wants an item is pressed before it has one, by
  // (scene label, object name): ("pg2", "doors1") -> "Locked. The keyhole is red." It shows
  // until the object has all it wants, so it counts nothing that a placed item changes.
  std::map<std::pair<std::string, std::string>, std::string> needsItem;
  // Each scene's name as a player would say it, by label: "pg2" -> "the Workshop".
  std::map<std::string, std::string> scenes;
  // Things that hold, want, open or lock something, by (scene label, instance name), with their
  // article: ("pg2", "pz4") -> "the workbench safe". Scene "" is the close-up window. Hints name
  // them before and after they change, so a name stays true in every state.
  std::map<std::pair<std::string, std::string>, std::string> things;

  // Said when a lock is set right but still waits for something (a clue seen, a step done
  // elsewhere): no flag changes, and the player knows not to try other answers at once.
  std::string lockWaits =
      "Nothing gives yet: something must come first. Have you looked closely at all you found?";
  // Said when a dial already on its last symbol is pressed again (dials never wrap).
  std::string dialAtEnd = "It turns no further. Close this view to start again.";

  // The item's name, or empty when it has none.
  const std::string& itemName(int n) const {
    static const std::string none;
    auto it = items.find(n);
    return it == items.end() ? none : it->second;
  }
  const std::string& sceneName(const std::string& label) const {
    static const std::string none;
    auto it = scenes.find(label);
    return it == scenes.end() ? none : it->second;
  }
  const std::string& thingName(const std::string& scene, const std::string& object) const {
    static const std::string none;
    auto it = things.find({scene, object});
    return it == things.end() ? none : it->second;
  }
  // The object's caption in that scene, or empty.
  const std::string& needsItemCaption(const std::string& scene, const std::string& object) const {
    static const std::string none;
    auto it = needsItem.find({scene, object});
    return it == needsItem.end() ? none : it->second;
  }
};

}  // namespace et
