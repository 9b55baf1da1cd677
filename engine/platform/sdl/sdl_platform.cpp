/*
 * Drives a window, its GL context, input and frame pacing through SDL2. The constructor opens the
 * window hidden, may open it a second time with multisampling, and shows it once that is settled.
 * Real input and injected touches share SDL's own queue, which pollEvents drains through the
 * translator, so both take the same path. present and waitForRefresh share lastRefreshSeconds_,
 * the moment from which the next refresh is reckoned.
 */
#include "engine/platform/sdl/sdl_platform.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/prefs/sqlite_player_store.h"

namespace engine {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
// Started apart from the video parts, so a failure here costs only rumble, not the window.
constexpr Uint32 kOptional = SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC;

double counterSeconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

SdlPlatform::SdlPlatform(const SdlPlatformDef& def)
    : def_(def), translator_(SdlEventTranslatorDef{.reportFocus = def.pauseInBackground}) {
  // One press, one touch: no mouse events made from fingers, no finger events from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_InitSubSystem(kSubsystems) != 0) throw std::runtime_error(std::string("SDL has no video: ") + SDL_GetError());
  // A plain window first, hidden, to learn what draws it; opened again multisampled only where
  // that is affordable (a window's samples are fixed when it is made).
  bool opened = open(0);
  if (opened) {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    multisampling_ = chooseMultisampling(multisamplingSetting(def.multisampling, std::getenv("GF_MULTISAMPLE")),
                                         def.samples, renderer ? renderer : "");
    if (multisampling_.samples > 0) {
      // tryOpen overwrites window_ and context_, so the plain pair must be destroyed first or it
      // would leak.
      close();
      if (!open(multisampling_.samples)) {
        multisampling_ = {0, "multisampling off: no multisampled context for the window"};
        opened = open(0);
      }
    }
  }
  if (!opened) {
    // Copied before the quit below, which may change SDL's error text. A constructor that throws
    // does not get its destructor run, so the subsystems are shut down here.
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(kSubsystems);
    throw std::runtime_error("no GL ES 3.0 or GL 3.3 context for the window: " + why);
  }
  if (def.report) *def.report << multisampling_.reason << "\n";
  SDL_ShowWindow(window_);
  SDL_GL_SetSwapInterval(def.vsync ? 1 : 0);
  // The translator starts with sizes of 1x1, so positions convert correctly only once this has
  // run.
  refreshSizes();
  if (SDL_InitSubSystem(kOptional) == 0) rumble_ = SdlRumble::openFirst();
}

// The rumble device is closed while its subsystem is still up, and the context goes before the
// window it was made for.
SdlPlatform::~SdlPlatform() {
  rumble_.reset();
  close();
  SDL_QuitSubSystem(kOptional);
  SDL_QuitSubSystem(kSubsystems);
}

bool SdlPlatform::open(int samples) { return tryOpen(true, samples) || tryOpen(false, samples); }

void SdlPlatform::close() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
}

// Makes one window and context pair, or returns false with both pointers null. SDL picks the
// window's pixel format from the GL attributes, so they are set before SDL_CreateWindow, after a
// reset that drops those of an earlier attempt.
bool SdlPlatform::tryOpen(bool es, int samples) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  window_ = SDL_CreateWindow(def_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             static_cast<int>(std::lround(def_.windowSizePt.x)),
                             static_cast<int>(std::lround(def_.windowSizePt.y)),
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!window_) return false;
  context_ = SDL_GL_CreateContext(window_);
  if (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0) {
    if (context_) SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    return false;
  }
  flavour_ = es ? GlFlavour::Es3 : GlFlavour::Desktop33;
  return true;
}

void SdlPlatform::refreshSizes() {
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GL_GetDrawableSize(window_, &pw, &ph);
  translator_.setSizes({static_cast<float>(w), static_cast<float>(h)},
                       {static_cast<float>(pw), static_cast<float>(ph)});
}

std::vector<PlatformEvent> SdlPlatform::pollEvents() {
  std::vector<PlatformEvent> events;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    // Sizes are refreshed before translating, so positions later in the queue use the new scale.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) refreshSizes();
    if (event.type == SDL_CONTROLLERDEVICEADDED && !rumble_) rumble_ = SdlRumble::openFirst();
    translator_.translate(event, events);
  }
  return events;
}

double SdlPlatform::nowSeconds() {
  // Each call moves the fixed clock, so read it once a frame: with a step of 0.5 the calls return
  // 0.5, 1.0, 1.5.
  if (def_.fixedFrameSeconds) {
    fixedNow_ += *def_.fixedFrameSeconds;
    return fixedNow_;
  }
  return counterSeconds();
}

Vec2 SdlPlatform::screenSizePx() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

std::unique_ptr<PrefStore> SdlPlatform::openPlayerStore(const PrefReport& report) {
  if (def_.playerStorePath.empty()) {
    if (report) report("this run has no store of its own");
    return nullptr;
  }
  return openSqlitePlayerStore(def_.playerStorePath, report);
}

void SdlPlatform::present() {
  SDL_GL_SwapWindow(window_);
  lastRefreshSeconds_ = counterSeconds();
}

void SdlPlatform::waitForRefresh() {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  // SDL gives a rate of 0 when it is unknown; 60 is used then, and when the display or its mode
  // cannot be read.
  const int hz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  const double interval = 1.0 / hz;
  const double due = lastRefreshSeconds_ + interval;
  const double now = counterSeconds();
  if (due > now) {
    // At 60 Hz with 10 ms gone since the last refresh, 6.7 ms remain and the wait is 7 ms. A
    // remainder of 0.3 ms rounds to 0 and is raised to 1, so the call still sleeps.
    const int waitMs = std::max(1, static_cast<int>(std::lround((due - now) * 1000)));
    SDL_WaitEventTimeout(nullptr, waitMs);  // an event ends the wait early and stays queued
  }
  // Woken early by an event, the refresh is still due then; otherwise keep the display's
  // cadence, starting it again from now after a long frame.
  const double after = counterSeconds();
  // Take an interval of 16.7 ms and a refresh due at 100 ms. Ending at 105 stores 100, so the next
  // is due at 116.7; ending at 150 stores 133.3, so the next is due at 150, without working
  // through the missed ones.
  if (after >= due) lastRefreshSeconds_ = std::max(due, after - interval);
}

void SdlPlatform::runLoop(const FrameCallback& frame) {
  while (frame()) {
    // In the background no frames are drawn: wait for the next event instead of spinning.
    if (translator_.background() && def_.pauseInBackground) SDL_WaitEventTimeout(nullptr, 250);
  }
}

// Converts back to window points because the translator will turn them into pixels again. Mouse
// events hold whole points, so at two pixels to a point x = 101 becomes 50.5, rounds to 51 and
// arrives as 102. Mouse events have no cancel either: Cancel is queued as a button release, like
// Up.
void SdlPlatform::injectTouch(TouchEventKind kind, Vec2 positionPx) {
  const Vec2 pt = translator_.toPoints(positionPx);
  // Zeroed, so `which` is not SDL_TOUCH_MOUSEID and the translator does not drop the event as one
  // made from a finger.
  SDL_Event event{};
  const auto x = static_cast<Sint32>(std::lround(pt.x));
  const auto y = static_cast<Sint32>(std::lround(pt.y));
  if (kind == TouchEventKind::Move) {
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(window_);
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = x;
    event.motion.y = y;
  } else {
    event.type = kind == TouchEventKind::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(window_);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = kind == TouchEventKind::Down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
  }
  SDL_PushEvent(&event);
}

}  // namespace engine
