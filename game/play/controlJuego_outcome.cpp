// The outcome of an attempt: the win at the target count (completion), the early end by a
// time-out or a lost virus (superadoFinal) with its pass, failure or second-life offer, the
// star records, the total of stars, the next level and the next map, and the end panel with
// its headline; a failure shows what ended it over the wait before the reload.

#include <string>

#include "engine/core/event_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/prefs/pref_store.h"
#include "game/play/controlJuego.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"
#include "game/state/timer_text.h"

namespace game {

// Reached from landingStep() when the count equals perfecto, so the count is settled and only the
// time decides the stars. Both limits are inclusive, and the stricter one is tested first: with
// limits of 30 and 40, a time of 30 gives three stars, 35 gives two and 41 gives one.
void controlJuego::completion() {
  engine::PrefStore& prefs = world().prefs();
  const float t = timeTaken();
  const std::int32_t map = prefs.getInt(keys::kMapa);
  const std::int32_t level = prefs.getInt(keys::kLevel);
  auto starsFor = [this](float taken) {
    if (taken <= static_cast<float>(tiempoPerfecto)) return 3;
    if (taken <= static_cast<float>(tiempoMedio)) return 2;
    return 1;
  };

  endAttempt();
  if (endHeadline) endHeadline->text = "LEVEL COMPLETE";
  if (nivelFinal) nivelFinal->text = std::to_string(level);
  if (tiempoFinal) tiempoFinal->text = secondsText(t);
  if (infectadosFinal) infectadosFinal->text = std::to_string(controlInfectado);
  showWidget(superado, true);
  showWidget(panel, true);

  // Map 0 keeps no star record and opens no numbered level; its win sets kLvlBus further down
  // instead.
  if (map != 0) {
    // Level 12 ends a map, so no flag is written for a level 13; the map's own unlock is tried
    // instead.
    if (level == 12) {
      showWidget(playFinal, false);
      desbloquearMapa(map);
    } else {
      prefs.setInt(keys::controlLevel(map, level + 1), 1);
    }
    const std::string recordKey = keys::controlLevelEstrella(map, level);
    // Read before the new record is written, because calcularEstrelles() needs the old value to
    // work out the difference.
    const std::int32_t old = prefs.getInt(recordKey);
    if (old != 3) {
      const std::int32_t s = starsFor(t);
      prefs.setInt(recordKey, s);
      calcularEstrelles(old, s);
    }
  }
  if (map == 0) {
    prefs.setInt(keys::kLvlBus, 1);
    showWidget(playFinal, false);
  }
  reset = false;

  // The panel shows what this run earned, not the stored record: a slow replay of a level that
  // already holds 3 can show one star while the record stays at 3.
  const std::int32_t shownStars = starsFor(t);
  world().events().emit("outcome", {{"kind", std::string("won")},
                                    {"stars", std::int64_t{shownStars}},
                                    {"seconds", static_cast<double>(t)},
                                    {"infected", std::int64_t{controlInfectado}}});
  startRoutine(controlComplet(0.5f, shownStars));
}

// Shared by every final outcome. Setting attemptOver_ makes onPhysics() and superadoFinal() return
// at once, and dropping secondLife_ to None makes a controlReproducir() that is still waiting give
// up instead of bringing the offer back.
void controlJuego::endAttempt() {
  attemptOver_ = true;
  secondLife_ = SecondLife::None;
  temporizador = false;
  mort = false;
  // landingStep() raises tirar and reset just before it calls completion(), so both have to be
  // lowered again here.
  tirar = false;
  hecerTiro = false;
  activo = false;
  reset = false;
}

// Sorts an early end by the count. Below primero it is a second-life offer or a failure; from
// primero upward it is a pass worth one or two stars. Three stars come only from completion().
void controlJuego::superadoFinal() {
  if (attemptOver_) return;  // an attempt has one outcome
  engine::PrefStore& prefs = world().prefs();
  const float t = timeTaken();
  cargarSonido(soMuerte, 1);
  setLook(false);

  auto report = [this, t](const char* kind, std::int32_t stars) {
    world().events().emit("outcome", {{"kind", std::string(kind)},
                                      {"stars", std::int64_t{stars}},
                                      {"seconds", static_cast<double>(t)},
                                      {"infected", std::int64_t{controlInfectado}}});
  };

  if (controlInfectado < primero) {
    // The offer needs one earlier landing (unInfectado) and an unspent vida. The life is spent
    // when offered, not when accepted, so the next loss below primero fails. endAttempt() is not
    // called here, since the attempt may still resume.
    if (unInfectado && vida) {
      vida = false;
      temporizador = false;
      // kLevitar can stay at 2 while the offer is open; with mort lowered, onPhysics() does not
      // report the same loss on every tick.
      mort = false;
      showWidget(tiempoMascara, false);
      showWidget(sangre, false);
      world().log("2n VIDA");
      showWidget(publicidad, true);
      secondLife_ = SecondLife::Offered;
      report("offer", 0);
    } else {
      endAttempt();
      report("failed", 0);
      if (lossCaption) lossCaption->text = timedOut_ ? "TIME'S UP!" : "MISSED!";
      showWidget(lossCaption, true);
      startRoutine(controlMort(0.8f));
    }
    return;
  }

  endAttempt();
  showWidget(tiempoMascara, false);
  if (tiempoFinal) tiempoFinal->text = secondsText(t);
  const std::int32_t map = prefs.getInt(keys::kMapa);
  const std::int32_t level = prefs.getInt(keys::kLevel);
  if (level == 12) {
    showWidget(playFinal, false);
    desbloquearMapa(map);
  } else {
    prefs.setInt(keys::controlLevel(map, level + 1), 1);
  }
  std::int32_t g = controlInfectado >= medio ? 2 : 1;
  const std::string recordKey = keys::controlLevelEstrella(map, level);
  const std::int32_t old = prefs.getInt(recordKey);
  // A pass gives at most 2, so a record of 2 or 3 cannot be improved here and is left alone.
  if (old != 3 && old != 2) {
    const std::int32_t s = controlInfectado >= medio && t <= static_cast<float>(tiempoMedio) ? 2 : 1;
    prefs.setInt(recordKey, s);
    g = s;
    calcularEstrelles(old, s);
  }
  if (endHeadline) endHeadline->text = timedOut_ ? "OUT OF TIME" : "LEVEL PASSED";
  if (nivelFinal) nivelFinal->text = std::to_string(level);
  if (infectadosFinal) infectadosFinal->text = std::to_string(controlInfectado);
  showWidget(superado, true);
  showWidget(panel, true);
  // When the record was left alone, g reflects the count only, so the time is tested here. Either
  // way two stars need both medio and tiempoMedio.
  const std::int32_t shownStars = g == 2 && t <= static_cast<float>(tiempoMedio) ? 2 : 1;
  report("passed", shownStars);
  startRoutine(controlComplet(0.5f, shownStars));
}

// Takes the old record first, then the new one, and adds only the difference, so replays do not
// count a level twice: a total of 10 with a record going from 1 to 3 becomes 12.
void controlJuego::calcularEstrelles(std::int32_t estrellesTemporals, std::int32_t estrelles) {
  world().log("no va");
  if (estrellesTemporals >= 0 && estrellesTemporals <= 2) {
    engine::PrefStore& prefs = world().prefs();
    prefs.setInt(keys::kTotalEstrellas, prefs.getInt(keys::kTotalEstrellas) + estrelles - estrellesTemporals);
  }
}

void controlJuego::desbloquearMapa(std::int32_t mapaDesbloquear) {
  if (mapaDesbloquear == 1) world().prefs().setInt(keys::kLvlMetro, 1);
  if (mapaDesbloquear == 3) world().prefs().setInt(keys::kLvlAvio, 1);
}

engine::Routine controlJuego::controlComplet(float temps, std::int32_t estrellaFinal) {
  tirar = false;
  co_await engine::waitSeconds(temps);
  auto picture = [this](const std::string& name) {
    if (estrella) estrella->picture = name;
  };
  if (estrellaFinal < 1 || estrellaFinal > 3) co_return;
  picture(fotoUnaEstrella);
  if (estrellaFinal == 1) co_return;
  co_await engine::waitSeconds(0.5);
  picture(fotoDosEstrella);
  if (estrellaFinal == 2) co_return;
  co_await engine::waitSeconds(0.5);
  cargarSonido(soTresEstrllas, 1);
  picture(fotoTresEstrella);
}

// The wait keeps the loss caption on screen before the scene is loaded again; kLevel is not
// touched.
engine::Routine controlJuego::controlMort(float temps) {
  co_await engine::waitSeconds(temps);
  world().loadScene(scenes::kJoc);
}

}  // namespace game
