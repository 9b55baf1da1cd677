/*
 * A per-frame behaviour compares the image's picture with the last one it saw. A change restarts a
 * timer, and while that runs the image's rect and colour are computed afresh from the values saved
 * at start, so nothing accumulates from frame to frame.
 */
#include "content/scenes/star_pop.h"

#include <algorithm>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"

namespace content {

namespace {

class StarPop final : public engine::Behaviour {
 protected:
  void onStart() override {
    if (const engine::Image* image = object().get<engine::Image>()) {
      rest_ = image->rect;
      colour_ = image->colour;
      // Noting the first picture here keeps it from counting as a change and popping on the first
      // frame.
      shownPicture_ = image->picture;
    }
  }

  void onFrame() override {
    engine::Image* image = object().get<engine::Image>();
    if (!image) return;
    if (image->picture != shownPicture_) {
      shownPicture_ = image->picture;
      age_ = 0;
    }
    if (age_ >= kStarPopSeconds) return;
    // The clamp makes `left` exactly 0 on the last step, so rect and colour land on their saved
    // values.
    age_ = std::min(age_ + world().frameSeconds(), kStarPopSeconds);
    // Ease out: big and bright at the swap, at rest when the pop ends.
    const auto left = static_cast<float>(1 - age_ / kStarPopSeconds);
    const float grow = 1 + kStarPopGrowth * left * left;
    const engine::Vec2 size{rest_.width * grow, rest_.height * grow};
    // Half the growth is taken off x and y, which keeps the centre still: with `left` at 0.5, a
    // width of 100 becomes 111.25 and x moves 5.625 to the left.
    image->rect = engine::RectPx{rest_.x + (rest_.width - size.x) * 0.5f, rest_.y + (rest_.height - size.y) * 0.5f,
                                 size.x, size.y};
    const float flash = 0.6f * left;
    image->colour = engine::Colour{colour_.r, colour_.g * (1 - 0.15f * flash), colour_.b * (1 - flash), colour_.a};
  }

 private:
  engine::RectPx rest_{};
  engine::Colour colour_{};
  std::string shownPicture_;
  double age_ = kStarPopSeconds;
};

}  // namespace

void addStarPop(engine::SceneObject& object) {
  object.add<StarPop>();
}

}  // namespace content
