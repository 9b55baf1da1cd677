// The tutorial videos: on the first visit to the tutorial level its clips play in order over a
// black backdrop; each replays every two seconds until the next button is pressed; after the
// last, the end button unlocks aiming a second later.

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/media/haptics.h"
#include "engine/prefs/pref_store.h"
#include "game/play/controlJuego.h"
#include "game/state/pref_keys.h"

namespace game {

void controlJuego::tutorialVideos() {
  engine::VideoPlayer* player = videoPlayer.get();
  if (!player) return;
  const bool playing = player->isPlaying();
  if (playing) {
    enPlay = true;
    if (controlVideos != controlNextVideo) {
      showWidget(nextVideo, false);
      controlNextVideo = controlVideos;
    }
  }
  if (!enPlay || playing) return;
  enPlay = false;
  const auto clips = static_cast<std::int32_t>(videoClip.size());
  if (!primerVideo) {
    if (controlVideos >= 0 && controlVideos < clips)
      player->setClip(&videoClip[static_cast<std::size_t>(controlVideos)]);
    primerVideo = true;
  } else if (controlVideos >= clips - 1) {
    final = false;
    showWidget(endVidio, true);
  } else {
    startRoutine(controlNextVidio());
    showWidget(nextVideo, true);
  }
}

void controlJuego::OnClickNextVideo() {
  world().haptics().pulse();
  enPlay = false;
  ++controlVideos;
  if (videoPlayer && controlVideos >= 0 && controlVideos < static_cast<std::int32_t>(videoClip.size())) {
    videoPlayer->setClip(&videoClip[static_cast<std::size_t>(controlVideos)]);
  }
  showWidget(nextVideo, false);
}

void controlJuego::OnClickEndVideo() {
  world().haptics().pulse();
  showWidget(videoTutorial, false);
  showWidget(fondoNegro, false);
  showWidget(endVidio, false);
  showWidget(soTutorial, false);
  showWidget(soFondo, true);
  world().prefs().setInt(keys::kTutorial, 1);
  startRoutine(controlTactilTutorial());
}

engine::Routine controlJuego::controlNextVidio() {
  co_await engine::waitSeconds(2);
  if (videoPlayer) videoPlayer->play();
}

engine::Routine controlJuego::controlTactilTutorial() {
  co_await engine::waitSeconds(1);
  tirar = true;
  activo = true;
  hecerTiro = true;
}

}  // namespace game
