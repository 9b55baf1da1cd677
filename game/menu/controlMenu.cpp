/*
 * Drives the menu from title to map to level to loading screen by showing and hiding groups of
 * widgets. onCreate() restores the skin and the map flags from the preference store and attaches
 * the listeners; after that, button presses do the moving. Choices travel through the store: Play
 * writes the skin, the map and level handlers write their numbers, and cargarMapa() reads those
 * back before the game scene loads. The ad banner appears with the map screen and goes on the way
 * back to the title or into loading.
 */
#include "game/menu/controlMenu.h"

#include <optional>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/media/audio_output.h"
#include "engine/media/haptics.h"
#include "engine/prefs/pref_store.h"
#include "game/state/controlMemoria.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"
#include "game/state/star_total.h"
#include "game/state/stored_range.h"

namespace game {

controlMenu::controlMenu() = default;
controlMenu::~controlMenu() = default;

void controlMenu::onCreate() {
  engine::PrefStore& prefs = world().prefs();
  ads_ = std::make_unique<AdScript>(world(), world().ads());
  // Marks skin 0 as unlocked on every visit, so controlDisponible() can refuse it only for want of
  // stars.
  prefs.setInt(keys::bichoComprado(0), 1);
  // Runs before the total is put on the title screen further down, so the label shows the repaired
  // number.
  if (const auto repaired = repairNegativeStarTotal(prefs)) world().log("controlMenu: " + *repaired);

  const std::int32_t guardado = prefs.getInt(keys::kGuardarBicho);
  // The index is later used on bichos and precio, so it must be in range here. With 5 skins, a
  // stored 5 or -1 is logged and becomes 0.
  if (guardado >= 0 && static_cast<std::size_t>(guardado) < bichos.size()) {
    controlBicho_ = guardado;
  } else {
    controlBicho_ = 0;
    if (guardado != 0) {
      world().log("controlMenu: stored skin " + std::to_string(guardado) + " is not among the " +
                  std::to_string(bichos.size()) + " skins; showing skin 0");
    }
  }
  copiarBicho();
  // Child 0 is the lock look. It is hidden here without running controlDisponible(); that test
  // comes when Play is pressed.
  if (bicho_) {
    if (engine::SceneObject* candado = bicho_->child(0)) candado->setActive(false);
  }
  mostrarSeleccionado();
  if (estrellasActuals) estrellasActuals->text = std::to_string(prefs.getInt(keys::kTotalEstrellas));

  auto wire = [this](const engine::Handle<engine::Button>& boton, void (controlMenu::*handler)()) {
    if (boton) boton->addClickListener([this, handler] { (this->*handler)(); });
  };
  wire(butonDerecha, &controlMenu::OnClickDerecha);
  wire(butonIzquierda, &controlMenu::OnClickIzquierda);
  wire(btnUnlock, &controlMenu::OnClickUnlock);
  wire(tipsMascaraBus, &controlMenu::OnClickMascaraBus);
  wire(tipsViento, &controlMenu::OnClickViento);
  wire(tipsFumigator, &controlMenu::OnClickFumigator);
  wire(tipsRevisor, &controlMenu::OnClickRevisor);
  wire(tipsMascaraAvio, &controlMenu::OnClickMascaraAvio);
  wire(tipsAzafata, &controlMenu::OnClickAzafata);
  wire(btnTips, &controlMenu::OnClickTips);
  wire(btnCerrarTips, &controlMenu::OnclickCerrarTips);

  menuInicio(true);

  wire(butonPlay, &controlMenu::OnClickPlay);
  wire(butonTutorial, &controlMenu::OnClickTurotial);

  // These notes only log odd values. The tests below open a map on exactly 1, so a stored 2 leaves
  // it shut.
  for (const std::string_view flag : {keys::kLvlBus, keys::kLvlMetro, keys::kLvlAvio}) {
    if (const auto note = outOfRangeNote(prefs, flag, 0, 1, "the map stays shut")) world().log("controlMenu: " + *note);
  }
  // The flags must be read before the wireMapButton() calls, which take them by value and pick the
  // button's listener once. Changing a flag afterwards does not open the map in this visit.
  if (prefs.getInt(keys::kLvlBus) == 1) desbloquearBus = true;
  if (prefs.getInt(keys::kLvlAvio) == 1) desbloquearAvio = true;
  if (prefs.getInt(keys::kLvlMetro) == 1) desbloquearMetro = true;

  wire(butonAtras, &controlMenu::OnClickAtras);
  wire(butonInicio, &controlMenu::OnClickInicio);

  // The maps open in the order bus, metro, plane: the tutorial opens the bus, each map's last
  // level the next.
  wireMapButton(butonAvion, desbloquearAvio, imagemAvion, bloquearAvion, &controlMenu::OnClickAvion,
                "FINISH SUBWAY LEVEL 12 FIRST");
  wireMapButton(butonBus, desbloquearBus, imagemBus, bloquearBus, &controlMenu::OnClickBus, "WIN THE TUTORIAL FIRST");
  wireMapButton(butonMetro, desbloquearMetro, imagemMetro, bloquearMetro, &controlMenu::OnClickMetro,
                "FINISH BUS LEVEL 12 FIRST");

  for (std::size_t i = 0; i < kLevels; ++i) {
    // Each listener captures its own level number, counted from 1, while the array counts from 0:
    // level[0] reports level 1.
    const auto nivel = static_cast<std::int32_t>(i + 1);
    if (level[i]) level[i]->addClickListener([this, nivel] { OnClickFilan(nivel); });
  }
}

void controlMenu::wireMapButton(const engine::Handle<engine::Button>& boton, bool abierto,
                                const std::string& abiertoLook, const std::string& cerradoLook,
                                void (controlMenu::*handler)(), std::string opens) {
  // A missing button is skipped whole. Otherwise the button gets either the handler or the
  // refusal, not both, so an open map needs no further check when pressed.
  if (!boton) return;
  if (auto* look = boton->object().get<engine::Image>()) look->picture = abierto ? abiertoLook : cerradoLook;
  if (abierto) {
    boton->addClickListener([this, handler] { (this->*handler)(); });
  } else {
    boton->addClickListener([this, boton, opens = std::move(opens)] {
      OnClickBloqueado();
      answerLocked(boton, lockedHintMap, opens);
    });
  }
}

bool controlMenu::controlLevel(std::int32_t nivel) const {
  // Numbers outside 1 to 12 count as shut, which keeps the index below within the array and makes
  // OnClickFilan() refuse them.
  if (nivel < 1 || static_cast<std::size_t>(nivel) > kLevels) return false;
  return controlLevel_[static_cast<std::size_t>(nivel - 1)];
}

// --- screens ---------------------------------------------------------------------------------

void controlMenu::menuInicio(bool mostrar) {
  // The unlock button and the missing-stars message are not part of this group;
  // controlDisponible() hides them before each test.
  show(butonPlay, mostrar);
  show(titolInicio, mostrar);
  show(butonDerecha, mostrar);
  show(butonIzquierda, mostrar);
  show(seleccionado, mostrar);
  show(estrellasActuals, mostrar);
}

void controlMenu::menuMapa(bool mostrar) {
  show(fondoMapa, mostrar);
  show(titolMapa, mostrar);
  show(butonTutorial, mostrar);
  show(butonMetro, mostrar);
  show(butonBus, mostrar);
  show(butonAvion, mostrar);
  show(butonInicio, mostrar);
}

void controlMenu::menuNivel(bool mostrar, const std::string& nombre) {
  show(fondoNivel, mostrar);
  show(titolNivel, mostrar);
  // The title is written when hiding too, which is why callers that hide the screen pass an empty
  // name.
  if (titolNivel) titolNivel->text = nombre;
  for (const auto& boton : level) show(boton, mostrar);
  show(butonAtras, mostrar);
}

// --- feedback --------------------------------------------------------------------------------

void controlMenu::cargarSonido(const std::string& so, float volume) {
  world().audio().playOneShot(so, object().transform().position(), volume);
}

void controlMenu::pressFeedback() {
  world().haptics().pulse();
  cargarSonido(soBoton, 0.5f);
}

void controlMenu::refusalFeedback() {
  world().haptics().refusal();
  cargarSonido(soBotoBloqueado, 1);
}

// --- moves -----------------------------------------------------------------------------------

void controlMenu::OnClickPlay() {
  // During a skin switch the press is only remembered in playPendiente_; nothing is tested or
  // stored while a copy is still arriving.
  if (cambiando()) {
    playPendiente_ = true;
    return;
  }
  // The call also hides the unlock button and the message, so the refusing cases must show theirs
  // after it.
  switch (controlDisponible()) {
    case 0:
      world().haptics().pulse();
      menuInicio(false);
      cargarSonido(soBoton, 0.5f);
      // Two keys get the same index: the game scene's skin display reads the first, and onCreate()
      // reads the second to restore the carousel.
      world().prefs().setInt(keys::kBicho, controlBicho_);
      world().prefs().setInt(keys::kGuardarBicho, controlBicho_);
      menuMapa(true);
      ads_->MostrarBannerBot();
      break;
    case 1: {
      refusalFeedback();
      show(noDisponible, true);
      if (noDisponible) noDisponible->text = mensajeNoDisponible();
      // At least 1 here, because this case means the total is below the price. With a price of 12
      // and 9 stars, the message says "You need 12" and the hint "3 MORE STARS".
      const std::int32_t faltan =
          precio.at(static_cast<std::size_t>(controlBicho_)) - world().prefs().getInt(keys::kTotalEstrellas);
      answerLocked(noDisponible, lockedHintSkin, std::to_string(faltan) + (faltan == 1 ? " MORE STAR" : " MORE STARS"));
      break;
    }
    // Reached with 2: the stars suffice but the skin is not unlocked, so the unlock button is
    // offered and shaken without a hint.
    default:
      refusalFeedback();
      show(btnUnlock, true);
      answerLocked(btnUnlock);
      break;
  }
}

void controlMenu::OnClickInicio() {
  pressFeedback();
  menuMapa(false);
  ads_->EliminarBaner();
  menuInicio(true);
}

void controlMenu::OnClickAtras() {
  // The banner is left alone, since it belongs to the map and level screens alike.
  pressFeedback();
  menuNivel(false, "");
  menuMapa(true);
}

// --- loading ---------------------------------------------------------------------------------

void controlMenu::cargarMapa() {
  // Map and level are taken from the store, so a caller must write both keys before calling.
  engine::PrefStore& prefs = world().prefs();
  const std::int32_t mapa = prefs.getInt(keys::kMapa);
  const std::int32_t nivel = prefs.getInt(keys::kLevel);
  const std::optional<controlNivel> record = controlMemoria().nivel(mapa, nivel);
  if (!record) {
    world().log("controlMenu: the level table has no level " + levelIdText(mapa, nivel) + "; back to the title screen");
    // Hides both the level and the map screen, so the return to the title works from either one,
    // and removes the banner as OnClickInicio() does.
    menuNivel(false, "");
    menuMapa(false);
    ads_->EliminarBaner();
    menuInicio(true);
    return;
  }

  show(soFondo, false);
  show(soLoading, true);
  // Map 0 shows no targets on the loading screen. The labels are still filled below but stay
  // hidden.
  if (mapa == 0) {
    for (const auto* label : {&tLevel1, &tLevel2, &tLevel3, &tTiempo1, &tTiempo2, &tTiempo3}) show(*label, false);
  }
  auto write = [](const engine::Handle<engine::Text>& label, std::int32_t value) {
    if (label) label->text = std::to_string(value);
  };
  write(tLevel1, record->getsetInfectado1());
  write(tLevel2, record->getsetInfectado2());
  write(tLevel3, record->getsetInfectado3());
  write(tTiempo1, record->getsetTiempo1());
  write(tTiempo2, record->getsetTiempo2());
  write(tTiempo3, record->getsetTiempo3());
  show(cargar, true);
  // The wait runs as a routine, so the loading screen stays up while frames go on.
  startRoutine(controlMort());
}

engine::Routine controlMenu::controlMort() {
  ads_->EliminarBaner();
  co_await engine::waitSeconds(kLoadingSeconds);
  world().loadScene(scenes::kJoc);
}

// --- frame tick ------------------------------------------------------------------------------

void controlMenu::onFrame() {
  const bool reproduciendo = videoPlayer && videoPlayer->isPlaying();
  // enPlay remembers that playback was seen. Without it, the video surface would be hidden in the
  // frames between the request to play and the actual start.
  if (reproduciendo) enPlay = true;
  if (enPlay && !reproduciendo) {
    enPlay = false;
    show(videoTips, false);
  }
}

}  // namespace game
