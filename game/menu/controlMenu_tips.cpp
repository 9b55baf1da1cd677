// The tips panel of the map opened last, its six tip videos on the video surface (hidden again
// by the frame tick once a video has played and stopped), and the tutorial button.

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/media/haptics.h"
#include "engine/prefs/pref_store.h"
#include "game/menu/controlMenu.h"
#include "game/state/pref_keys.h"

namespace game {

const engine::Handle<engine::Image>* controlMenu::panelTips() const {
  switch (tips_) {
    case 3: return &tipsMetro;
    case 2: return &tipsAvio;
    case 1: return &tipsBus;
    default: return nullptr;
  }
}

void controlMenu::OnClickTips() {
  pressFeedback();
  if (const auto* panel = panelTips()) show(*panel, true);
  show(btnCerrarTips, true);
}

void controlMenu::OnclickCerrarTips() {
  pressFeedback();
  if (const auto* panel = panelTips()) show(*panel, false);
  show(btnCerrarTips, false);
}

void controlMenu::reproduirTips(std::int32_t vidio) {
  pressFeedback();
  if (videoPlayer) {
    videoPlayer->setClip(&videoClip.at(static_cast<std::size_t>(vidio)));
    videoPlayer->play();
  }
  show(videoTips, true);
}

void controlMenu::OnClickMascaraBus() {
  reproduirTips(0);
}
void controlMenu::OnClickViento() {
  reproduirTips(1);
}
void controlMenu::OnClickFumigator() {
  reproduirTips(2);
}
void controlMenu::OnClickRevisor() {
  reproduirTips(3);
}
void controlMenu::OnClickMascaraAvio() {
  reproduirTips(4);
}
void controlMenu::OnClickAzafata() {
  reproduirTips(5);
}

void controlMenu::OnClickTurotial() {
  engine::PrefStore& prefs = world().prefs();
  world().haptics().pulse();
  prefs.setInt(keys::kMapa, 0);
  prefs.setInt(keys::kLevel, 1);
  prefs.setInt(keys::kTutorial, 0);
  cargarSonido(soBoton, 0.5f);
  cargarMapa();
}

}  // namespace game
