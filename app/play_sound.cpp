#include "app/play_sound.h"

#include "content/sounds/game_clips.h"
#include "engine/audio/openal/openal_output.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace app {

PlaySound::PlaySound() : output_(engine::makeOpenAlOutput(engine::SoundLibrary{})) {
  if (output_) clips_ = std::async(std::launch::async, [] { return content::gameSoundLibrary(); });
}

PlaySound::~PlaySound() {
  if (clips_.valid()) clips_.wait();
}

void PlaySound::afterFrame(engine::World& world) {
  if (!output_) return;
  if (clips_.valid() && clips_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    output_->addClips(clips_.get());
  }
  if (!camera_ || !camera_->activeInHierarchy()) {
    camera_ = {};
    world.forEachObject([this](engine::SceneObject& o) {
      if (!camera_ && o.activeInHierarchy() && o.get<engine::Camera>()) camera_ = o.handle();
    });
  }
  if (camera_) output_->setListener(camera_->transform().position(), camera_->transform().rotation());
}

}  // namespace app
