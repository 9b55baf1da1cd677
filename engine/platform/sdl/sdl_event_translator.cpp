/*
 * Turns SDL events into platform events, appended to the caller's list. Fingers and the left mouse
 * button both become touches in drawable pixels with y counted upwards, the mouse as finger 0.
 * Focus and minimising are tracked apart and merged into one background state, and only a change
 * of that state is passed on.
 */
#include "engine/platform/sdl/sdl_event_translator.h"

namespace engine {

void SdlEventTranslator::setSizes(Vec2 windowPt, Vec2 drawablePx) {
  // A zero size is ignored and the last good one kept, since both conversions divide by these
  // values.
  if (windowPt.x > 0 && windowPt.y > 0) windowPt_ = windowPt;
  if (drawablePx.x > 0 && drawablePx.y > 0) drawablePx_ = drawablePx;
}

// With a 400x800 window and an 800x1600 drawable the ratio is 2, so point (100, 200) becomes (200,
// 1600 - 400) = (200, 1200).
Vec2 SdlEventTranslator::toPixels(Vec2 windowPt) const {
  const Vec2 ratio = drawablePx_ / windowPt_;
  return {windowPt.x * ratio.x, drawablePx_.y - windowPt.y * ratio.y};
}

// The inverse of toPixels: with those sizes (200, 1200) gives (100, 200) again.
Vec2 SdlEventTranslator::toPoints(Vec2 drawablePx) const {
  const Vec2 ratio = drawablePx_ / windowPt_;
  return {drawablePx.x / ratio.x, (drawablePx_.y - drawablePx.y) / ratio.y};
}

void SdlEventTranslator::touch(std::vector<PlatformEvent>& out, std::int64_t finger, TouchEventKind kind, Vec2 px) {
  out.push_back(PlatformEvent{.kind = PlatformEventKind::Touch,
                              .touch = TouchEvent{.fingerId = finger, .kind = kind, .positionPx = px}});
}

void SdlEventTranslator::setBackground(bool background, std::vector<PlatformEvent>& out) {
  if (background == background_) return;
  background_ = background;
  // A scripted window ignores focus altogether: its drags go on whatever window comes up.
  if (background && mouseDown_ && def_.reportFocus) {
    // Clearing this makes the later button release a no-op, so the drag ends once, with the Cancel
    // sent before FocusLost.
    mouseDown_ = false;
    touch(out, 0, TouchEventKind::Cancel, mousePx_);
  }
  if (def_.reportFocus)
    out.push_back(PlatformEvent{.kind = background ? PlatformEventKind::FocusLost : PlatformEventKind::FocusGained});
}

void SdlEventTranslator::translate(const SDL_Event& event, std::vector<PlatformEvent>& out) {
  switch (event.type) {
    case SDL_QUIT: out.push_back(PlatformEvent{.kind = PlatformEventKind::Quit}); break;
    case SDL_KEYDOWN: {
      const SDL_Keycode key = event.key.keysym.sym;
      // Held keys repeat; only the first press counts.
      if (event.key.repeat == 0 && (key == SDLK_ESCAPE || key == SDLK_AC_BACK))
        out.push_back(PlatformEvent{.kind = PlatformEventKind::Back});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions from the top left: y 0.25 of 1600 pixels becomes
      // 1200.
      const Vec2 px{event.tfinger.x * drawablePx_.x, (1.0f - event.tfinger.y) * drawablePx_.y};
      const TouchEventKind kind = event.type == SDL_FINGERDOWN ? TouchEventKind::Down
                                  : event.type == SDL_FINGERUP ? TouchEventKind::Up
                                                               : TouchEventKind::Move;
      touch(out, touchFingerId(event.tfinger.fingerId), kind, px);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also reports touches as mouse events under this id; letting them through would count a
      // finger twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (down == mouseDown_) break;
      mouseDown_ = down;
      mousePx_ = toPixels({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      touch(out, 0, down ? TouchEventKind::Down : TouchEventKind::Up, mousePx_);
      break;
    }
    case SDL_MOUSEMOTION: {
      // Hovering is no touch, so motion counts only while the button is held.
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      mousePx_ = toPixels({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
      touch(out, 0, TouchEventKind::Move, mousePx_);
      break;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED: out.push_back(PlatformEvent{.kind = PlatformEventKind::Exposed}); return;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
        default: return;
      }
      // Both conditions must clear: a window that gains focus while still minimised stays in the
      // background.
      setBackground(!focused_ || minimised_, out);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      minimised_ = true;
      setBackground(true, out);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      minimised_ = false;
      setBackground(!focused_, out);
      break;
    default: break;
  }
}

}  // namespace engine
