#pragma once
// The advertising stand-in's rewarded video as the player sees it: while the network's video
// shows, a full-screen overlay covers the scene (it takes every tap) with a progress bar and a
// close button, widget "adClose", whose click closes the video early. The overlay is made of
// ordinary widgets on an object at the end of the scene, so it draws on top, hit tests find it
// and scripts can tap it.

#include "engine/core/handle.h"
#include "engine/ui/image.h"

namespace engine {

class World;

class AdOverlay {
 public:
  static constexpr const char* kObjectName = "adOverlay";
  static constexpr const char* kCloseButtonName = "adClose";
  /// Picture names the content may define; without them the overlay draws plain rects.
  static constexpr const char* kBackdropPicture = "adVideo";
  static constexpr const char* kCloseButtonPicture = "adCloseButton";

  /// Call after each world frame (main thread): adds the overlay when the world's ad network
  /// starts showing a video, keeps its progress bar current, and removes it once the video has
  /// closed. Does nothing for a world without a network.
  void sync(World& world);
  /// Whether the overlay is in the scene now.
  bool shown() const { return static_cast<bool>(overlay_); }

 private:
  void build(World& world);

  ObjectHandle overlay_;
  Handle<Image> progress_;
  double shownAtSeconds_ = 0;
};

}  // namespace engine
