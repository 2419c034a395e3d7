#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/display_object.h"
#include "platform/symbol.h"

namespace et {

class Runtime;

// An instance of a symbol: a timeline with a playhead.
class Clip : public DisplayObject {
 public:
  Clip(Runtime& runtime, std::shared_ptr<const Symbol> symbol, std::string name);
  ~Clip() override;

  Clip* asClip() override { return this; }
  Runtime& runtime() const { return runtime_; }
  const Symbol& symbol() const { return *symbol_; }
  const Params& params() const { return params_; }

  int currentFrame() const { return frame_; }
  std::string currentLabel() const { return symbol_->labelAt(frame_); }
  int totalFrames() const { return symbol_->totalFrames; }
  bool playing() const { return playing_; }

  void play();
  void stop();
  void gotoAndStop(int frame);
  void gotoAndStop(const std::string& label);
  void gotoAndPlay(int frame);
  void gotoAndPlay(const std::string& label);
  void nextFrame();  // stops; does nothing on the last frame
  void prevFrame();  // stops; does nothing on frame 1

  Behaviour* behaviour() const { return behaviour_.get(); }
  template <typename T>
  T* behaviourAs() const {
    return dynamic_cast<T*>(behaviour_.get());
  }

  void addFrameScript(int frame, std::function<void()> fn);
  void addFrameScript(const std::string& label, std::function<void()> fn);

  // One tick of play: moves on a frame, wrapping after the last.
  void advance();

  // Runtime use: builds a clip with its behaviour and its frame 1, queueing frame actions.
  struct Pending {
    Handle<Clip> clip;
    int frame;
    unsigned entry;
  };
  static std::unique_ptr<Clip> build(Runtime& runtime, const std::string& symbolName,
                                     std::string name, const Placement* placement,
                                     std::vector<Pending>& pending);
  static void runPending(std::vector<Pending>& pending);

 private:
  struct Slot {
    Handle<DisplayObject> instance;
    bool inSpan = false;
  };
  void enterFrame(int frame, std::vector<Pending>& pending);
  void goTo(int frame, bool andPlay);
  bool resolve(const std::string& label, int& frame) const;
  void reconcile(std::vector<Pending>& pending);
  void applyKeyframes();
  void runActions(int frame);
  void insertByDepth(std::unique_ptr<DisplayObject> child, int depth);

  Runtime& runtime_;
  std::shared_ptr<const Symbol> symbol_;
  Params params_;
  int frame_ = 0;
  bool playing_ = false;
  unsigned entry_ = 0;       // counts frame entries, so stale actions can tell
  std::vector<Slot> slots_;  // one per placement
  std::map<int, std::vector<std::function<void()>>> scripts_;
  std::unique_ptr<Behaviour> behaviour_;
};

}  // namespace et
