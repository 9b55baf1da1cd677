/*
 * Runs the game on a page's canvas through browser callbacks. Between frames, the input and
 * visibility callbacks turn browser events into platform events and queue them; pollEvents then
 * hands them over in one batch. The callbacks get the platform object as a raw pointer, so it must
 * stay alive and in place while they are registered. Canvas size and pixel ratio are cached by
 * refreshSizes, and touch positions are converted with the cached values.
 */
#include "engine/platform/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "engine/prefs/key_value_pref_store.h"
#include "engine/prefs/web/local_storage.h"

namespace engine {

namespace {

// A CSS selector, as the html5.h calls expect, not a bare element id.
constexpr const char* kCanvas = "#canvas";
/// The mouse's finger; touch identifiers are offset past it.
constexpr std::int64_t kMouseFinger = 0;

// clang-format off
EM_JS(double, gf_css_inset, (int side), {
  const names = ['--gf-safe-top', '--gf-safe-bottom', '--gf-safe-left', '--gf-safe-right'];
  const value = getComputedStyle(document.documentElement).getPropertyValue(names[side]);
  const px = parseFloat(value);
  return isFinite(px) && px > 0 ? px : 0;
});

EM_JS(void, gf_vibrate, (int wait, int buzz, int wait2, int buzz2), {
  if (!navigator.vibrate) return;
  try {
    // A negative wait2 asks for a single buzz, and then wait and buzz2 are ignored. An exception
    // from the browser is swallowed, so failed haptics do not disturb the game.
    if (wait2 < 0) navigator.vibrate(buzz); else navigator.vibrate([wait, buzz, wait2, buzz2]);
  } catch (e) {}
});

// AL is the global of Emscripten's OpenAL; the typeof test keeps this harmless in a build without
// it or before a sound context exists.
EM_JS(void, gf_resume_sound, (), {
  try {
    if (typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx) AL.currentCtx.audioCtx.resume();
  } catch (e) {}
});

// clang-format on

/// Vibration where the browser has it; navigator.vibrate is silently absent elsewhere.
class WebVibration final : public Haptics {
 protected:
  void vibratePulse() override { gf_vibrate(0, kPulseMilliseconds, -1, -1); }
  void vibrateRefusal() override {
    const auto& p = kRefusalPatternMilliseconds;
    gf_vibrate(p[0], p[1], p[2], p[3]);
  }
};

}  // namespace

WebPlatform::WebPlatform(const WebPlatformDef& def) : def_(def), haptics_(std::make_unique<WebVibration>()) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  // An opaque canvas: the page behind does not show through, whatever alpha the renderer writes.
  attributes.alpha = EM_FALSE;
  attributes.antialias = EM_TRUE;
  attributes.premultipliedAlpha = EM_FALSE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
  context_ = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context_ <= 0) throw std::runtime_error("this browser has no WebGL 2");
  emscripten_webgl_make_context_current(context_);

  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouse);
  // Moves and releases are listened for on the whole document, so a drag that leaves the canvas
  // goes on and its release is still seen.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, onMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, onMouse);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, onKey);
  emscripten_set_beforeunload_callback(this, onBeforeUnload);
  refreshSizes();
}

WebPlatform::~WebPlatform() {
  emscripten_html5_remove_all_event_listeners();
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

// Real events come first, then injected ones, each group in the order it arrived. The swap leaves
// queued_ empty for the next callbacks.
std::vector<PlatformEvent> WebPlatform::pollEvents() {
  refreshSizes();
  std::vector<PlatformEvent> events;
  events.swap(queued_);
  events.insert(events.end(), injected_.begin(), injected_.end());
  injected_.clear();
  return events;
}

// The position is already in screen pixels, so it skips toScreenPx; mouseDown_ is not touched, so
// a scripted press does not make real mouse moves count as drags.
void WebPlatform::injectTouch(TouchEventKind kind, Vec2 positionPx) {
  injected_.push_back(
      {.kind = PlatformEventKind::Touch, .touch = {.fingerId = kMouseFinger, .kind = kind, .positionPx = positionPx}});
}

double WebPlatform::nowSeconds() {
  // Returns the time before stepping it: with a step of 0.5 the calls give 0, 0.5, 1.0. Each call
  // steps, so read the clock once a frame.
  if (def_.fixedFrameSeconds) {
    const double now = fixedNow_;
    fixedNow_ += *def_.fixedFrameSeconds;
    return now;
  }
  return emscripten_get_now() / 1000.0;
}

std::unique_ptr<PrefStore> WebPlatform::openPlayerStore(const PrefReport& report) {
  if (!storage_) storage_ = std::make_unique<LocalStorage>();
  std::unique_ptr<PrefStore> store = KeyValuePrefStore::open(
      *storage_, report,
      KeyValuePrefStoreOptions{.itemPrefix = def_.storePrefix, .asidePrefix = def_.storeAsidePrefix});
  // Persistence is asked for only once there is a store to keep.
  if (store) requestPersistentStorage();
  return store;
}

void WebPlatform::runLoop(const FrameCallback& frame) {
  // Kept in a member because the browser calls it long after this call. The last argument below
  // makes Emscripten throw to leave the caller's stack, so code after runLoop does not run.
  frame_ = frame;
  // Never returns: the browser calls onAnimationFrame once per display refresh.
  emscripten_set_main_loop_arg(onAnimationFrame, this, 0, EM_TRUE);
}

void WebPlatform::onAnimationFrame(void* self) {
  auto* platform = static_cast<WebPlatform*>(self);
  // A false result, or an empty callback, stops the loop; the platform object itself is left as it
  // is.
  if (!platform->frame_ || !platform->frame_()) emscripten_cancel_main_loop();
}

void WebPlatform::refreshSizes() {
  double cssWidth = 0;
  double cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
  const Vec2 css{static_cast<float>(cssWidth), static_cast<float>(cssHeight)};
  // Setting a canvas's size clears its picture, even to the same size, so nothing is done unless
  // the CSS size or the ratio changed.
  if (css == cssSize_ && ratio == pixelRatio_) return;
  cssSize_ = css;
  pixelRatio_ = ratio;
  // Adding 0.5 rounds to the nearest pixel: 411.4 CSS pixels at a ratio of 2.625 make 1079.9, so
  // 1080. A collapsed canvas still gets one pixel, so sizePx_ is never zero.
  const int width = std::max(1, static_cast<int>(cssWidth * ratio + 0.5));
  const int height = std::max(1, static_cast<int>(cssHeight * ratio + 0.5));
  emscripten_set_canvas_element_size(kCanvas, width, height);
  sizePx_ = {static_cast<float>(width), static_cast<float>(height)};
  // Sides are numbered as in gf_css_inset: 0 top, 1 bottom, 2 left, 3 right. The page's insets are
  // CSS pixels and get scaled; the extra ones are added unscaled, so they must be in drawable
  // pixels.
  const auto px = [ratio](int side) { return static_cast<float>(gf_css_inset(side) * ratio); };
  safeAreaPx_ = {.top = px(0) + def_.extraSafeAreaPx.top,
                 .bottom = px(1) + def_.extraSafeAreaPx.bottom,
                 .left = px(2) + def_.extraSafeAreaPx.left,
                 .right = px(3) + def_.extraSafeAreaPx.right};
}

// CSS y runs down and screen y runs up, so y is flipped before scaling: with a CSS height of 640
// and a ratio of 2, cssY 100 becomes 1080.
Vec2 WebPlatform::toScreenPx(double cssX, double cssY) const {
  const auto x = static_cast<float>(cssX * pixelRatio_);
  const auto y = static_cast<float>((static_cast<double>(cssSize_.y) - cssY) * pixelRatio_);
  return {x, y};
}

// Browsers let sound start only from a user's gesture, so this is called straight from the input
// callbacks and not from the next poll. It tries once.
void WebPlatform::unlockSound() {
  if (soundUnlocked_) return;
  soundUnlocked_ = true;
  gf_resume_sound();
}

EM_BOOL WebPlatform::onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  auto* platform = static_cast<WebPlatform*>(self);
  platform->unlockSound();
  TouchEventKind kind = TouchEventKind::Move;
  switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART: kind = TouchEventKind::Down; break;
    case EMSCRIPTEN_EVENT_TOUCHEND: kind = TouchEventKind::Up; break;
    case EMSCRIPTEN_EVENT_TOUCHCANCEL: kind = TouchEventKind::Cancel; break;
    default: break;
  }
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& point = event->touches[i];
    // The list also holds fingers that did not change; without this test a second finger going
    // down would send another Down for the first.
    if (!point.isChanged) continue;
    platform->queued_.push_back({.kind = PlatformEventKind::Touch,
                                 .touch = {.fingerId = kMouseFinger + 1 + point.identifier,
                                           .kind = kind,
                                           .positionPx = platform->toScreenPx(point.targetX, point.targetY)}});
  }
  return EM_TRUE;  // no scrolling, zooming or emulated mouse events
}

EM_BOOL WebPlatform::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  auto* platform = static_cast<WebPlatform*>(self);
  // A move is not caused by a button, so it passes here and is judged by mouseDown_ below.
  if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  TouchEventKind kind = TouchEventKind::Move;
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    platform->unlockSound();
    platform->mouseDown_ = true;
    kind = TouchEventKind::Down;
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
    // The press began outside the canvas, so no Down was sent and an Up would have no partner.
    if (!platform->mouseDown_) return EM_FALSE;
    platform->mouseDown_ = false;
    kind = TouchEventKind::Up;
  } else if (!platform->mouseDown_) {
    return EM_FALSE;
  }
  platform->queued_.push_back({.kind = PlatformEventKind::Touch,
                               .touch = {.fingerId = kMouseFinger,
                                         .kind = kind,
                                         .positionPx = platform->toScreenPx(event->targetX, event->targetY)}});
  return EM_TRUE;
}

EM_BOOL WebPlatform::onKey(int /*type*/, const EmscriptenKeyboardEvent* event, void* self) {
  // Returning false leaves other keys to the browser; true stops its default action for Escape.
  if (event->repeat || std::string_view(event->key) != "Escape") return EM_FALSE;
  static_cast<WebPlatform*>(self)->queued_.push_back({.kind = PlatformEventKind::Back});
  return EM_TRUE;
}

EM_BOOL WebPlatform::onVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* self) {
  auto* platform = static_cast<WebPlatform*>(self);
  const bool hidden = event->hidden != 0;
  // Each change is reported once; hidden_ may already be set by onBeforeUnload.
  if (hidden == platform->hidden_) return EM_FALSE;
  platform->hidden_ = hidden;
  platform->queued_.push_back({.kind = hidden ? PlatformEventKind::FocusLost : PlatformEventKind::FocusGained});
  // The browser may stop calling frames now, so what must not wait is done at once.
  if (hidden && platform->def_.onPageHidden) platform->def_.onPageHidden();
  return EM_FALSE;
}

const char* WebPlatform::onBeforeUnload(int /*type*/, const void* /*reserved*/, void* self) {
  auto* platform = static_cast<WebPlatform*>(self);
  // Setting hidden_ here keeps a visibilitychange that follows from reporting the loss, and
  // calling onPageHidden, a second time.
  if (!platform->hidden_) {
    platform->hidden_ = true;
    platform->queued_.push_back({.kind = PlatformEventKind::FocusLost});
    if (platform->def_.onPageHidden) platform->def_.onPageHidden();
  }
  return nullptr;  // no "leave this page?" prompt
}

}  // namespace engine
