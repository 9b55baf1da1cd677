#include "app/play_sound.h"

#include "content/sounds/game_clips.h"
#include "engine/audio/openal/openal_output.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace app {

PlaySound::PlaySound(ClipMaking making) : output_(engine::makeOpenAlOutput(engine::SoundLibrary{})), making_(making) {
  if (output_ && making_ == ClipMaking::OnAThread) {
    clips_ = std::async(std::launch::async, [] { return content::gameSoundLibrary(); });
  }
}

PlaySound::~PlaySound() {
  if (clips_.valid()) clips_.wait();
}

void PlaySound::afterFrame(engine::World& world) {
  if (!output_) return;
  if (clips_.valid() && clips_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    output_->addClips(clips_.get());
  }
  const std::span<const content::GameClip> recipes = content::gameClips();
  if (making_ == ClipMaking::OneAFrame && nextClip_ < recipes.size()) {
    const content::GameClip& recipe = recipes[nextClip_++];
    engine::SoundLibrary one;
    one.add(std::string(recipe.name), recipe.make());
    output_->addClips(one);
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
