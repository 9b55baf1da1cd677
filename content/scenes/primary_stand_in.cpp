/*
 * A per-frame behaviour recolours one image according to whether another button is showing.
 * addPrimaryStandIn() puts the image and the behaviour on the same object, and the behaviour
 * reaches both the image and the other button through handles, which it tests each frame before
 * use.
 */
#include "content/scenes/primary_stand_in.h"

#include <utility>

#include "engine/core/behaviour.h"
#include "engine/ui/image.h"

namespace content {

namespace {

class PrimaryStandIn final : public engine::Behaviour {
 public:
  PrimaryStandIn(engine::Handle<engine::Button> usual, engine::Handle<engine::Image> look, engine::Colour plain,
                 engine::Colour primary)
      : usual_(std::move(usual)), look_(std::move(look)), plain_(plain), primary_(primary) {}

 protected:
  void onFrame() override {
    // An empty `usual_` counts as hidden, so a panel without its usual button also gets the
    // primary colour here.
    if (look_) look_->colour = !usual_ || !usual_->shown() ? primary_ : plain_;
  }

 private:
  engine::Handle<engine::Button> usual_;
  engine::Handle<engine::Image> look_;
  engine::Colour plain_;
  engine::Colour primary_;
};

}  // namespace

void addPrimaryStandIn(engine::SceneObject& object, engine::Handle<engine::Button> usual, engine::RectPx rect,
                       const char* picture, engine::Colour plain, engine::Colour primary) {
  auto& look = object.add<engine::Image>(engine::ImageDef{.rect = rect, .picture = picture, .colour = plain});
  object.add<PrimaryStandIn>(std::move(usual), object.handleTo(look), plain, primary);
}

}  // namespace content
