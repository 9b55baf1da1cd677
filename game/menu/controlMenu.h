#pragma once
// The controller of the menu scene "Menu": the title screen with the skin carousel, the map and
// level screens, the tips panels and videos, and the loading screen that hands over to "Joc".
// Its work is split over several files by concern: screens, moves, loading and the frame tick
// here; map and level choice (controlMenu_maps.cpp); the skin carousel and unlocking
// (controlMenu_skins.cpp); the availability test (controlDisponible.cpp); tips and the tutorial
// entry (controlMenu_tips.cpp).
//
// The scene supplies every reference field before the creation call runs. What the game scene
// needs (map, level, skin, tutorial) is handed over through the preference store only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/scene_template.h"
#include "engine/media/video_player.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/ads/AdScript.h"
#include "game/menu/LockedAnswer.h"

namespace game {

class controlMenu : public engine::Behaviour {
 public:
  /// Levels on the level screen of one map.
  static constexpr std::size_t kLevels = 12;
  /// Seconds the loading screen stays before "Joc" is loaded.
  static constexpr double kLoadingSeconds = 2.0;
  /// Seconds after a switch until the leaving skin copy is destroyed.
  static constexpr double kLeaveSeconds = 1.0;
  /// Seconds after a switch until the arriving skin copy has settled.
  static constexpr double kArriveSeconds = 1.3;

  controlMenu();
  ~controlMenu() override;

  // --- widgets the scene supplies -----------------------------------------------------------
  engine::Handle<engine::Button> butonPlay, butonTutorial, butonBus, butonAvion, butonMetro, butonAtras, butonInicio,
      butonDerecha, butonIzquierda, btnUnlock;
  engine::Handle<engine::Button> tipsMascaraBus, tipsViento, tipsFumigator, tipsRevisor, tipsMascaraAvio, tipsAzafata;
  engine::Handle<engine::Button> btnTips, btnCerrarTips;
  engine::Handle<engine::Image> titolInicio, fondoMapa, fondoNivel, tipsBus, tipsAvio, tipsMetro;
  engine::Handle<engine::Text> titolMapa, titolNivel;
  engine::Handle<engine::Text> tLevel1, tLevel2, tLevel3, tTiempo1, tTiempo2, tTiempo3;
  engine::Handle<engine::Text> seleccionado, estrellasActuals, noDisponible;
  /// level[n - 1], texto[n - 1], estrella[n - 1]: the button, number label and star image of
  /// level n (the scene's "level1" … "level12", "texto1" …, "estrella1" …).
  std::array<engine::Handle<engine::Button>, kLevels> level;
  std::array<engine::Handle<engine::Text>, kLevels> texto;
  std::array<engine::Handle<engine::Image>, kLevels> estrella;
  engine::Handle<engine::Image> cargar;

  /// The visible answer to a press on a locked vehicle, level or skin, and the hint labels it
  /// fills: what opens the vehicle (map screen), the level (level screen), the stars a skin
  /// still lacks (title screen). Optional: without them a refusal is only heard and felt.
  engine::Handle<LockedAnswer> lockedAnswer;
  engine::Handle<engine::Text> lockedHintMap, lockedHintLevel, lockedHintSkin;

  /// Picture names: the locked and unlocked looks of the map buttons and the level buttons, and
  /// the star image for 0, 1, 2 and 3 stars.
  std::string bloquearAvion, bloquearBus, bloquearMetro;
  std::string imagemAvion, imagemBus, imagemMetro;
  std::string bloquearNivel, desbloquearNivel;
  std::string fotoNoEstrella, fotoUnaEstrella, fotoDosEstrella, fotoTresEstrella;

  /// Sound clip names: press, refusal, skin switch, skin unlock.
  std::string soBoton, soBotoBloqueado, soGiro, soBoom;
  /// The objects carrying the background music and the loading sound.
  engine::ObjectHandle soFondo, soLoading;

  bool desbloquearAvio = false;
  bool desbloquearBus = false;
  bool desbloquearMetro = false;
  /// A tips video has been seen playing and has not yet been seen stopped.
  bool enPlay = false;

  /// One template per skin, in carousel order; each has an Animator on its root with the
  /// carousel states, its lock look as child 0 and its unlock burst as child 1.
  std::vector<engine::SceneTemplate> bichos;
  /// Per skin, the total of stars it needs; as many entries as `bichos`.
  std::vector<std::int32_t> precio;

  engine::Handle<engine::RawImage> videoTips;
  engine::Handle<engine::VideoPlayer> videoPlayer;
  /// The six tip videos, by index: masks on the bus, wind, fumigator, inspector, masks on the
  /// plane, flight attendant.
  std::vector<engine::VideoClip> videoClip;

  // --- screens, moves and loading ----------------------------------------------------------
  void menuInicio(bool mostrar);
  void menuMapa(bool mostrar);
  /// Shows or hides the level screen; its title reads `nombre` (empty when hiding).
  void menuNivel(bool mostrar, const std::string& nombre);
  /// Plays clip `so` once at the controller's object, `volume` 0..1.
  void cargarSonido(const std::string& so, float volume);
  void OnClickPlay();
  void OnClickInicio();
  void OnClickAtras();
  /// Shows the loading screen for the level named by "Mapa" and "Level" and loads "Joc"
  /// kLoadingSeconds later. A level the table does not hold goes back to the title screen.
  void cargarMapa();
  engine::Routine controlMort();

  // --- maps and levels ---------------------------------------------------------------------
  void OnClickBus();
  void OnClickAvion();
  void OnClickMetro();
  void OnClickBloqueado();
  /// Shows one level button open (with its number and its stars, `completado` 0 to 3) or locked.
  void nivelesDiponibles(bool desbloqueado, std::int32_t completado, const engine::Handle<engine::Button>& boton,
                         const engine::Handle<engine::Text>& etiqueta, const engine::Handle<engine::Image>& estrellas);
  /// `estrella` when it is 1, 2 or 3; otherwise 0.
  static std::int32_t controlEstrella(std::int32_t estrella);
  /// The handler of the button of level `nivel` (1 to 12).
  void OnClickFilan(std::int32_t nivel);
  /// Starts level `nivelSelect` of the map shown when `disponible`, else refuses.
  void filansonidoNivel(bool disponible, std::int32_t nivelSelect);

  // --- skins -------------------------------------------------------------------------------
  /// Folds an index into the ring of `bichos`: -1 gives the last, the length gives 0.
  std::int32_t mostrarBicho(std::int32_t nBicho) const;
  void OnClickDerecha();
  void OnClickIzquierda();
  engine::Routine eliminarBicho(engine::ObjectHandle copia);
  engine::Routine cargarAnimacionBicho(engine::ObjectHandle copia);
  void OnClickUnlock();
  /// 0 the shown skin may be used, 1 the total of stars is below its price, 2 the stars
  /// suffice but it is not unlocked. Hides the unlock button and the message first, and the
  /// skin's lock look when it is usable.
  std::int32_t controlDisponible();
  /// The missing-stars message of the shown skin ("You need 12").
  std::string mensajeNoDisponible() const;

  // --- tips and the tutorial ---------------------------------------------------------------
  void OnClickTips();
  void OnclickCerrarTips();
  /// Plays clip `vidio` of `videoClip` on the video surface.
  void reproduirTips(std::int32_t vidio);
  void OnClickMascaraBus();
  void OnClickViento();
  void OnClickFumigator();
  void OnClickRevisor();
  void OnClickMascaraAvio();
  void OnClickAzafata();
  void OnClickTurotial();

  // --- state the controller keeps (read-only) ----------------------------------------------
  /// The copy of the shown skin (empty before the creation call).
  const engine::ObjectHandle& bicho() const { return bicho_; }
  /// The index in `bichos` of the shown skin.
  std::int32_t controlBicho() const { return controlBicho_; }
  /// The map whose tips panel the tips button opens: 0 none yet, 1 bus, 2 plane, 3 metro.
  std::int32_t tips() const { return tips_; }
  /// Whether level `nivel` (1 to 12) of the map opened last may be started.
  bool controlLevel(std::int32_t nivel) const;
  /// A skin switch is running (from the arrow press until the new copy has settled).
  bool cambiando() const { return cambiosEnCurso_ > 0; }

 protected:
  void onCreate() override;
  void onFrame() override;

 private:
  /// Shows or hides the object of a widget the scene supplied.
  template <class H>
  static void show(const H& component, bool shown) {
    if (component) component->object().setActive(shown);
  }
  static void show(const engine::ObjectHandle& object, bool shown) {
    if (object) object->setActive(shown);
  }

  void wireButtons();
  /// `opens`: what the hint says opens the map while it is locked.
  void wireMapButton(const engine::Handle<engine::Button>& boton, bool abierto, const std::string& abiertoLook,
                     const std::string& cerradoLook, void (controlMenu::*handler)(), std::string opens);
  void pressFeedback();
  void refusalFeedback();
  /// The locked answer on the widget of `shaken`, with `hint` reading `text` (none when empty).
  template <class H>
  void answerLocked(const H& shaken, const engine::Handle<engine::Text>& hint = {}, std::string text = {}) {
    if (lockedAnswer && shaken) lockedAnswer->answer(shaken->object(), hint, std::move(text));
  }
  /// Opens the level screen of `mapa` titled `nombre` from the stored progress.
  void abrirMapa(std::int32_t mapa, const std::string& nombre);
  /// The switch shared by next (+1) and previous (-1).
  void cambiarBicho(std::int32_t paso, const char* saliendo, const char* llegando);
  /// Copies skin `controlBicho_` at its template's own placement and holds it in `bicho_`.
  void copiarBicho();
  void mostrarSeleccionado();
  /// Plays `state` from its start on the skin copy's Animator.
  static void animar(const engine::ObjectHandle& copia, const char* state);
  /// The tips panel of `tips_`, or nullptr when no map was opened yet.
  const engine::Handle<engine::Image>* panelTips() const;

  engine::ObjectHandle bicho_;
  std::int32_t controlBicho_ = 0;
  std::int32_t tips_ = 0;
  std::array<bool, kLevels> controlLevel_{true};
  std::unique_ptr<AdScript> ads_;
  /// Switches whose arriving copy has not settled yet; Play waits for them.
  int cambiosEnCurso_ = 0;
  bool playPendiente_ = false;
};

}  // namespace game
