/*
 * Mirrors the ad network's rewarded video into the scene. Each sync() compares whether a video is
 * showing with whether the overlay exists, then builds, updates or removes it. A click on the
 * close button only tells the network to close the video; the widgets go at the first sync() that
 * finds it no longer showing.
 */
#include "engine/ui/ad_overlay.h"

#include "engine/ads/ad_network.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Needs a world with an ad network, which sync() has checked before calling.
void AdOverlay::build(World& world) {
  AdNetwork* ads = world.ads();
  const Vec2 canvas = world.ui().referenceSize();
  SceneObject& root = world.createObject(kObjectName);

  SceneObject& backdrop = root.createChild("adVideo");
  auto& image = backdrop.add<Image>(ImageDef{
      .rect = {0, 0, canvas.x, canvas.y}, .picture = kBackdropPicture, .colour = Colour{0.05f, 0.05f, 0.07f, 1}});
  image.raycastTarget = true;
  image.anchor = Anchor::Fill;

  root.createChild("adTitle").add<Text>(TextDef{.rect = {80, 0.55f * canvas.y, canvas.x - 160, 200},
                                                .text = "Rewarded video",
                                                .fontSizePx = 90,
                                                .colour = Colour{1, 1, 1, 1}});
  root.createChild("adNote").add<Text>(TextDef{.rect = {80, 0.55f * canvas.y - 180, canvas.x - 160, 140},
                                               .text = "Your reward comes when the video ends",
                                               .fontSizePx = 48,
                                               .colour = Colour{0.8f, 0.8f, 0.85f, 1}});
  root.createChild("adTrack").add<Image>(
      ImageDef{.rect = {120, 0.4f * canvas.y, canvas.x - 240, 30}, .colour = Colour{0.25f, 0.25f, 0.3f, 1}});
  // Shares the track's rect and is created after it, so the filled part covers the track from the
  // left.
  auto& progress = root.createChild("adProgress")
                       .add<Image>(ImageDef{.rect = {120, 0.4f * canvas.y, canvas.x - 240, 30},
                                            .colour = Colour{0.98f, 0.75f, 0.15f, 1},
                                            .fillAmount = 0});
  progress_ = progress.object().handleTo(progress);

  SceneObject& close = root.createChild(kCloseButtonName);
  // On a 1080 wide canvas x is 880 and the right edge 1040, which leaves 40 pixels; the top margin
  // is the same.
  const RectPx closeRect{canvas.x - 200, canvas.y - 200, 160, 160};
  close.add<Image>(ImageDef{.rect = closeRect, .picture = kCloseButtonPicture, .colour = Colour{0.3f, 0.3f, 0.35f, 1}});
  Button& closeButton = close.add<Button>(closeRect);
  closeButton.anchor = Anchor::TopRight;
  // The lambda keeps the plain pointer, so the network must outlive this button.
  closeButton.addClickListener([ads] { ads->rewardedVideo().close(); });
  close.createChild("adCloseTexto")
      .add<Text>(TextDef{.rect = closeRect, .text = "X", .fontSizePx = 90, .colour = Colour{1, 1, 1, 1}});

  overlay_ = root.handle();
  // Taken from the network's clock, the same one sync() subtracts it from.
  shownAtSeconds_ = ads->nowSeconds();
}

void AdOverlay::sync(World& world) {
  AdNetwork* ads = world.ads();
  const bool showing = ads != nullptr && ads->rewardedVideo().isShowing();
  if (showing && !overlay_) build(world);
  if (!showing && overlay_) {
    overlay_->setActive(false);
    world.destroy(*overlay_);
    // Emptying both handles lets the next video build a new overlay.
    overlay_ = {};
    progress_ = {};
    return;
  }
  if (showing && progress_) {
    const double length = ads->settings().videoLengthSeconds;
    // Twelve seconds into a 30 second video gives 0.4. A length of zero shows a full bar instead
    // of dividing by it, and setFillAmount() caps an overrun at 1.
    progress_->setFillAmount(length > 0 ? static_cast<float>((ads->nowSeconds() - shownAtSeconds_) / length) : 1.0f);
  }
}

}  // namespace engine
