#pragma once
// The controller of the game scene "Joc": one script that runs a whole level attempt from its
// frame tick, its physics tick, its button handlers and its timed routines. Its work is split
// over several files by concern: set-up, countdown and sounds here; aiming and launch
// (controlJuego_aiming.cpp); shot resolution (controlJuego_shot.cpp); outcome and scoring
// (controlJuego_outcome.cpp); pause, restart, exit and the second life
// (controlJuego_pause.cpp); the tutorial videos (controlJuego_tutorial.cpp); the aimed throw's
// dots (controlJuego_preview.cpp).
//
// The scene supplies every reference field before the creation call runs. The virus script
// and this controller talk only through keys of the preference store.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_template.h"
#include "engine/media/music_source.h"
#include "engine/media/video_player.h"
#include "engine/prefs/pref_slot.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ads/AdScript.h"
#include "game/level/controlMapa.h"

namespace game {

class contolPlayer;

class controlJuego : public engine::Behaviour {
 public:
  controlJuego();
  ~controlJuego() override;

  // --- state flags ------------------------------------------------------------------------
  bool hecerTiro = false;
  bool transportar = true;
  bool reset = false;
  bool tirar = true;
  bool activo = false;
  bool temporizador = false;
  bool mort = true;
  bool enAzafata = true;
  bool cambiarCaida = false;
  bool enPlay = false;
  bool primerVideo = false;
  bool unInfectado = false;
  bool vida = true;
  bool animacionMascara = false;
  bool tiktak = true;
  bool final = true;

  // --- aiming and flight ------------------------------------------------------------------
  /// Touch positions in layout pixels: screen pixels over the layout's scale (1 at 1080x1920).
  float beganX = 0, beganY = 0;
  float endedX = 0, endedY = 0;
  float beganTemporalX = 0, beganTemporalY = 0;
  float Z = 0;
  float X = 0.2f;
  float Y = -0.1f;

  // --- countdowns and counts --------------------------------------------------------------
  float cuentaAtras = 0;
  std::optional<std::int64_t> shownCountdown_;  ///< the second the countdown's text shows
  float cuentaAtrasMascara = 5.5f;
  float tiempoTotal = 0;
  std::int32_t controlInfectado = 0;
  std::int32_t primero = 0;
  std::int32_t perfecto = 0;
  std::int32_t medio = 0;
  std::int32_t tiempoMedio = 0;
  std::int32_t tiempoPerfecto = 0;
  std::int32_t mapa = 0;
  std::int32_t controlVideos = 0;
  std::int32_t controlNextVideo = 0;
  std::string TotalInfectados;

  // --- scene references -------------------------------------------------------------------
  engine::ObjectHandle virusICamara;  ///< the rig: parent of the virus model and the camera
  engine::ObjectHandle virus;         ///< child 0/0/0 the alive look, child 0/0/1 the dead look
  engine::ObjectHandle camara;        ///< the view camera under the rig

  engine::Handle<engine::Text> infectados, tiempo, mostraPausa, infectadosFinal, tiempoFinal, nivelFinal, tiempoMascara,
      reEmpexarTexto;
  engine::Handle<engine::Button> pausa, restart, play, exit, restartFinal, playFinal, exitFinal, nextVideo,
      btnPublicidad, btnNoPublicidad, endVidio;
  /// The resume panel's back button. The scene connects it to OnClickReturn; the controller
  /// only shows it while a video is awaited and hides it for the resume count.
  engine::Handle<engine::Button> volver;
  engine::Handle<engine::Image> panel, empezar, superado, estrella, sangre, publicidad, reEmpieza, cargar, wifi,
      fondoNegro;
  std::string fotoUnaEstrella, fotoDosEstrella, fotoTresEstrella;  ///< picture names

  /// Sound clips, by clip name.
  std::string soBoton, soTirar, soMuerte, soInfectado, soTresEstrllas, soTos, soTikTak;
  engine::Handle<engine::MusicSource> soFondo, soTutorial;

  std::vector<engine::SceneTemplate> mapas;
  std::vector<engine::SceneTemplate> pargela;
  std::vector<engine::ObjectHandle> respawns;

  engine::Handle<engine::Slider> fuerza, direccionCamara;
  engine::Handle<engine::RawImage> videoTutorial;
  engine::Handle<engine::VideoPlayer> videoPlayer;
  std::vector<engine::VideoClip> videoClip;

  // --- what the screen adds: shown and hidden here, never read by the rules ---------------
  /// The loss caption over the wait before a failed attempt reloads: "MISSED!" for a lost
  /// virus, "TIME'S UP!" for a time-out.
  engine::Handle<engine::Text> lossCaption;
  /// The end panel's headline: "LEVEL COMPLETE" for a win, "OUT OF TIME" or "LEVEL PASSED" for
  /// a pass by a time-out or a loss.
  engine::Handle<engine::Text> endHeadline;
  /// While a throw is aimed, its children (the dots) mark the first stretch of its flight, one
  /// at every kPreviewTicksPerDot physics steps; hidden otherwise. A root object of the scene.
  engine::ObjectHandle throwPreview;
  static constexpr int kPreviewTicksPerDot = 3;

  // --- the game's operations --------------------------------------------------------------
  /// Plays `so` once at the camera's world position.
  void cargarSonido(const std::string& so, float volume);
  engine::Routine controlAudio(float temps);

  /// The force for an upward drag of `fuerza` pixels: 0, or 1 to 9.9 in tenths, or 10.
  static float calcularFuerza(float fuerza);
  /// The sideways value for a sideways drag of `fuerza` pixels (positive: to the left).
  static float calcularDireccion(float fuerza);
  /// A pending launch, then one flight step; called by the physics tick.
  void calcularTiro();
  /// The flight's numbers: launch speeds (units per second) per unit of force and of the
  /// sideways value, and the changes of speed made once per physics tick.
  static constexpr float kSpeedPerForce = 7.5f;
  static constexpr float kSpeedPerSideways = 3.3f;
  static constexpr float kFallPerTick = 2.85f;
  static constexpr float kSlowFallPerTick = 0.3f;
  static constexpr float kWindPerTick = 16.0f;
  /// Where a flight launched with `force` and `sideways` (the results of calcularFuerza and
  /// calcularDireccion) stands after `ticks` physics steps, from the launch point, along the
  /// rig's own axes: the flight step's own numbers, with no wind.
  static engine::Vec3 flightOffset(float force, float sideways, int ticks);

  void superadoFinal();
  void calcularEstrelles(std::int32_t estrellesTemporals, std::int32_t estrelles);
  void desbloquearMapa(std::int32_t mapaDesbloquear);
  engine::Routine controlComplet(float temps, std::int32_t estrellaFinal);
  engine::Routine controlMort(float temps);

  void OnClickPausa();
  void OnClickPlay();
  void OnClickRestart();
  void OnClickExit();
  void OnClickNext();
  void OnClickPublicidad();
  void OnClickReturn();
  void OnClickNextVideo();
  void OnClickEndVideo();
  engine::Routine controlPausa();
  engine::Routine controlReproducir();
  engine::Routine controlReanudar();
  engine::Routine controlNextVidio();
  engine::Routine controlTactilTutorial();

  /// The camera's local positions on the rig.
  static constexpr engine::Vec3 kAimView{-23, 4, 0};
  static constexpr engine::Vec3 kAttendantView{-22.82f, 2.66f, 0};
  static constexpr engine::Vec3 kChaseView{-6, 2, 0};

 protected:
  void onCreate() override;
  void onFrame() override;
  void onPhysics() override;

 private:
  /// Shows or hides the object of a widget or other component the scene supplied.
  template <class H>
  static void showWidget(const H& component, bool shown) {
    if (component) component->object().setActive(shown);
  }

  void wireButtons();
  void levelCountdown();
  void touchAiming();
  void turnRig();
  void tutorialVideos();
  /// The dots of the throw a finger at `at` (layout pixels) would make; hidden for no launch.
  void showThrowPreview(engine::Vec2 at);
  void hideThrowPreview();
  void landingStep();
  void maskCountdown();
  void attendantView();
  void departureStep();
  /// The "lost" event, with what lost the virus.
  void reportLoss();
  /// The virus's own script, whose contacts name what was landed on or lost to; null when the
  /// scene gave no virus.
  const contolPlayer* playerScript() const;
  void completion();
  float timeTaken() const { return tiempoTotal - cuentaAtras; }
  /// The attempt's outcome (won, passed, failed) has come: nothing of the play runs after it.
  void endAttempt();
  /// Whether a touch at `screenPx` falls on the second-life offer or its resume panel.
  bool onSecondLifePanels(engine::Vec2 screenPx) const;
  bool offerOpen() const { return secondLife_ == SecondLife::Offered; }
  /// Writes the countdown's text when the second it shows has changed.
  void showCountdown();
  void showInfected();
  void setLook(bool alive);
  void placeRig(engine::Vec3 worldPosition, engine::Vec3 cameraView);
  /// Ends a level that cannot be built: one log line, back to the menu.
  void abandon(const std::string& why);

  controlMapa controlMapa_;
  std::unique_ptr<AdScript> ads_;
  engine::PrefSlot publicidad_, levitar_;  ///< read every tick

  /// Where the second life stands. Its buttons act only in their own stage, and a closed video
  /// resumes only the attempt that showed it.
  enum class SecondLife { None, Offered, Loading, Watching, Resuming };
  SecondLife secondLife_ = SecondLife::None;
  std::uint32_t videoRequest_ = 0;  ///< counts the presses of Watch; a stale wait does nothing
  bool attemptOver_ = false;
  bool lostToMask_ = false;  ///< the mask countdown, not a contact, lost the virus
  bool timedOut_ = false;    ///< the level countdown, not a loss, ended the attempt (for the captions)
  /// The touch being read began on the second-life panels: it belongs to them, never a throw.
  bool touchOnSecondLife_ = false;
};

}  // namespace game
