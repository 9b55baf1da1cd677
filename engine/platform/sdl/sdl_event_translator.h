#pragma once
// SDL events as the seam's events. Fingers and the mouse both become touches, never both for
// one press: real finger events are taken as they come, the left mouse button is finger 0, and
// the mouse events SDL makes up from fingers (`which == SDL_TOUCH_MOUSEID`) are dropped.
// Positions become drawable pixels with y up. Losing focus, being minimised or hidden, or the
// app going to the background is one FocusLost; coming back is one FocusGained. A press that
// is held when the window goes to the background is cancelled. The window uncovered (its
// picture lost) is Exposed. The Escape key and a phone's back key are Back, once per press
// (a held key's repeats are not).

#include <SDL.h>

#include <vector>

#include "engine/platform/platform.h"

namespace engine {

struct SdlEventTranslatorDef {
  bool reportFocus = true;  ///< false: focus changes are not reported (a scripted window)
};

class SdlEventTranslator {
 public:
  explicit SdlEventTranslator(SdlEventTranslatorDef def = {}) : def_(def) {}

  /// The window's size in points and its drawable size in pixels (they differ on high-DPI
  /// screens); call when either changes.
  void setSizes(Vec2 windowPt, Vec2 drawablePx);
  /// Appends what `event` means to `out` (often nothing).
  void translate(const SDL_Event& event, std::vector<PlatformEvent>& out);

  /// Window points (y down) to drawable pixels (y up), and back.
  Vec2 toPixels(Vec2 windowPt) const;
  Vec2 toPoints(Vec2 drawablePx) const;
  bool background() const { return background_; }

 private:
  void touch(std::vector<PlatformEvent>& out, std::int64_t finger, TouchEventKind kind, Vec2 px);
  void setBackground(bool background, std::vector<PlatformEvent>& out);

  SdlEventTranslatorDef def_;
  Vec2 windowPt_{1, 1};
  Vec2 drawablePx_{1, 1};
  bool mouseDown_ = false;
  Vec2 mousePx_{0, 0};
  bool focused_ = true;
  bool minimised_ = false;
  bool background_ = false;
};

/// The finger id a touch from SDL finger `fingerId` gets (the mouse is finger 0).
inline std::int64_t touchFingerId(SDL_FingerID fingerId) {
  return static_cast<std::int64_t>(fingerId) + 1;
}

}  // namespace engine
