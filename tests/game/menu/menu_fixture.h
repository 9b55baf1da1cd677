#pragma once
// The real menu scene in a world with an ad network, driven in frames of 0.02 s (the network's
// clock advanced before each frame), a stub "Joc" scene to be loaded, and helpers that tap
// widgets as a finger would and record what the player hears, feels and saves as a timeline.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/menu/controlMenu.h"
#include "tests/support/world_fixture.h"

namespace game::testing {

class MenuSceneTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.02;

  engine::testing::Timeline timeline;
  engine::MemoryPrefStore prefs;
  engine::AdNetwork ads{engine::AdSettings{.loadDelaySeconds = 0.5}};
  engine::World world{engine::WorldConfig{.prefs = &prefs, .seed = 5, .ads = &ads}};
  engine::testing::EventSpy spy{world.events()};

  ~MenuSceneTest() override;

  /// Registers the menu scene (and a stub "Joc"), starts "Menu" and begins recording.
  void start();
  /// As start(), but lets `adjust` change the controller's scene-set fields before its creation call.
  void start(const std::function<void(controlMenu&)>& adjust);
  controlMenu& menu();

  void frame(std::vector<engine::TouchEvent> touches = {});
  void frames(int count);
  void runFor(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }
  /// Presses and releases a finger on the centre of button `name`, which must be shown and on
  /// top there; the click happens in the second of the two frames.
  void tap(std::string_view name);

  bool shown(std::string_view name);
  std::string text(std::string_view name);
  /// The picture of the Image named `name` (a button's look, or an image).
  std::string picture(std::string_view name);
  /// The names of the shown widgets in drawing order, each once (a button and its look share one),
  /// without the captions the scene adds ("…Texto", "…Titulo"), the settings button and the
  /// locked answer's hints ("lockedHint…"): the screens as the controller shows them.
  std::vector<std::string> screen();
  std::size_t liveBanners() const { return ads.banners().size(); }
  /// Game seconds since the world began.
  double now() const { return world.timeSeconds(); }

  /// Entries are "pulse", "refusal", "sound CLIP VOLUME", "KEY=VALUE" (store writes), "log LINE"
  /// and "scene NAME", in the order they happen; with stamping on each starts with the time.
  void stampTimeline(bool on) { stamp_ = on; }

 private:
  void note(const std::string& entry);
  bool stamp_ = false;
  engine::EventStream::ListenerId listener_{};
  bool recording_ = false;
};

/// The skin copy the menu shows (a scene root) and its lock look and unlock burst.
struct ShownSkin {
  engine::SceneObject* copy = nullptr;
  bool lockShown = false;
  bool burstShown = false;
  std::string state;  ///< the Animator's state on layer 0
};
ShownSkin shownSkin(const controlMenu& menu);

}  // namespace game::testing
