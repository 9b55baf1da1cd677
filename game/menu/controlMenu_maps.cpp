// Choosing a map and one of its levels: the level screen shows which levels are open and the
// stars each has earned, and an open level hands over to the loading screen.

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/media/haptics.h"
#include "engine/prefs/pref_store.h"
#include "game/menu/controlMenu.h"
#include "game/state/pref_keys.h"
#include "game/state/stored_range.h"

namespace game {

// The map numbers 1 bus, 2 plane and 3 metro are part of the stored keys and differ from the order
// in which the maps open, so they must not be renumbered to match it.
void controlMenu::OnClickBus() {
  abrirMapa(1, "BUS");
}
// The plane's title is spelled right on the player's screen (an older text of the game had
// "AIPLANE").
void controlMenu::OnClickAvion() {
  abrirMapa(2, "AIRPLANE");
}
void controlMenu::OnClickMetro() {
  abrirMapa(3, "SUBWAY");
}

// Gives only the sound and vibration; the shake and the hint come from the listener set in
// wireMapButton().
void controlMenu::OnClickBloqueado() {
  refusalFeedback();
}

void controlMenu::abrirMapa(std::int32_t mapa, const std::string& nombre) {
  engine::PrefStore& prefs = world().prefs();
  world().haptics().pulse();
  menuMapa(false);
  cargarSonido(soBoton, 0.5f);
  // cargarMapa() reads this key later, when a level is chosen.
  prefs.setInt(keys::kMapa, mapa);
  tips_ = mapa;
  // The array outlives a visit to a map. Without this reset, a level 5 opened on the bus would
  // stay open on the plane.
  controlLevel_.fill(false);
  controlLevel_[0] = true;
  menuNivel(true, nombre);

  const auto note = [this](const std::optional<std::string>& line) {
    if (line) world().log("controlMenu: " + *line);
  };
  for (std::int32_t nivel = 1; nivel <= static_cast<std::int32_t>(kLevels); ++nivel) {
    note(outOfRangeNote(prefs, keys::controlLevelEstrella(mapa, nivel), 0, 3, "the level shows no stars"));
    // Level 1 is left out because it is open whatever the store holds.
    if (nivel > 1) note(outOfRangeNote(prefs, keys::controlLevel(mapa, nivel), 0, 1, "the level stays shut"));
  }
  nivelesDiponibles(true, controlEstrella(prefs.getInt(keys::controlLevelEstrella(mapa, 1))), level[0], texto[0],
                    estrella[0]);
  for (std::size_t i = 1; i < kLevels; ++i) {
    const auto nivel = static_cast<std::int32_t>(i + 1);
    // Only a stored 1 opens a level; other values leave the false set above.
    if (prefs.getInt(keys::controlLevel(mapa, nivel)) == 1) controlLevel_[i] = true;
    const std::int32_t estrellas = controlEstrella(prefs.getInt(keys::controlLevelEstrella(mapa, nivel)));
    nivelesDiponibles(controlLevel_[i], estrellas, level[i], texto[i], estrella[i]);
  }
}

std::int32_t controlMenu::controlEstrella(std::int32_t estrella) {
  // A stored 4 or -1 becomes 0, so the star switch in nivelesDiponibles() gets a value it has a
  // picture for.
  return estrella >= 1 && estrella <= 3 ? estrella : 0;
}

void controlMenu::nivelesDiponibles(bool desbloqueado, std::int32_t completado,
                                    const engine::Handle<engine::Button>& boton,
                                    const engine::Handle<engine::Text>& etiqueta,
                                    const engine::Handle<engine::Image>& estrellas) {
  engine::Image* look = boton ? boton->object().get<engine::Image>() : nullptr;
  if (desbloqueado) {
    show(etiqueta, true);
    show(estrellas, true);
    if (estrellas) {
      switch (completado) {
        case 0: estrellas->picture = fotoNoEstrella; break;
        case 1: estrellas->picture = fotoUnaEstrella; break;
        case 2: estrellas->picture = fotoDosEstrella; break;
        case 3: estrellas->picture = fotoTresEstrella; break;
        default: break;
      }
    }
    if (look) look->picture = desbloquearNivel;
  } else {
    // A locked level ignores completado: even with 3 stars stored it shows the picture for none,
    // and its number is hidden.
    show(etiqueta, false);
    show(estrellas, true);
    if (look) look->picture = bloquearNivel;
    if (estrellas) estrellas->picture = fotoNoEstrella;
  }
}

void controlMenu::OnClickFilan(std::int32_t nivel) {
  filansonidoNivel(controlLevel(nivel), nivel);
}

void controlMenu::filansonidoNivel(bool disponible, std::int32_t nivelSelect) {
  if (!disponible) {
    refusalFeedback();
    // The number becomes an array index, so it is checked again here. A press on locked level 4
    // shakes level[3] and reads "FINISH LEVEL 3 FIRST".
    if (nivelSelect >= 1 && static_cast<std::size_t>(nivelSelect) <= kLevels) {
      answerLocked(level[static_cast<std::size_t>(nivelSelect - 1)], lockedHintLevel,
                   "FINISH LEVEL " + std::to_string(nivelSelect - 1) + " FIRST");
    }
    return;
  }
  world().haptics().pulse();
  cargarSonido(soBoton, 0.5f);
  // Must precede cargarMapa(), which looks the level up from this key and the map key set in
  // abrirMapa().
  world().prefs().setInt(keys::kLevel, nivelSelect);
  cargarMapa();
}

}  // namespace game
