/*
 * Opens the sound device, has the game's clips made and feeds them to the output one frame at a
 * time. With threads, the opening runs as a future that output() joins on first use; otherwise the
 * constructor does it at once. Either way afterFrame() then drives the rest, and without a device
 * it does nothing.
 */
#include "app/play_sound.h"

#include <utility>
#include <vector>

#include "content/sounds/game_clips.h"
#include "engine/audio/openal/openal_output.h"
#include "engine/audio/openal/quiet_sound_libraries.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace app {

namespace {

std::vector<engine::ClipRecipe> gameClipRecipes() {
  std::vector<engine::ClipRecipe> recipes;
  for (const content::GameClip& clip : content::gameClips()) recipes.push_back({std::string(clip.name), clip.make});
  return recipes;
}

}  // namespace

PlaySound::PlaySound(ClipMaking making, Tell tell) : tell_(std::move(tell)) {
  engine::quietOpenAlLog();
  if (making == ClipMaking::OneAFrame) {
    output_ = engine::makeOpenAlOutput(engine::SoundLibrary{});
    if (output_) clips_ = std::make_unique<engine::ClipMaker>(gameClipRecipes(), engine::ClipMaker::Where::WhenTaken);
    opened();
    return;
  }
  // The clips are started without knowing whether a device will open; if none does, output()
  // throws the maker away.
  opening_ = std::async(std::launch::async, [] { return engine::makeOpenAlOutput(engine::SoundLibrary{}); });
  clips_ = std::make_unique<engine::ClipMaker>(gameClipRecipes(), engine::ClipMaker::Where::OnAThread);
}

engine::AudioOutput* PlaySound::output() {
  // get() leaves the future invalid, so this block runs once and the player is told once.
  if (opening_.valid()) {
    output_ = opening_.get();
    if (!output_) clips_.reset();
    opened();
  }
  return output_.get();
}

void PlaySound::opened() {
  if (!output_ && tell_) tell_("no sound device could be opened; playing without sound");
}

void PlaySound::afterFrame(engine::World& world) {
  // May be the call that joins the opening. Without an output clips_ is null as well, so nothing
  // below may run.
  if (!output()) return;
  if (std::optional<engine::MadeClip> made = clips_->take()) {
    engine::SoundLibrary one;
    one.add(std::move(made->name), std::move(made->clip));
    output_->addClips(one);
  }
  // The camera found last is kept while it is alive and active; only then is the scene searched
  // again, and the first active camera wins.
  if (!camera_ || !camera_->activeInHierarchy()) {
    camera_ = {};
    world.forEachObject([this](engine::SceneObject& o) {
      if (!camera_ && o.activeInHierarchy() && o.get<engine::Camera>()) camera_ = o.handle();
    });
  }
  if (camera_) output_->setListener(camera_->transform().position(), camera_->transform().rotation());
}

}  // namespace app
