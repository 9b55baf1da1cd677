/*
 * Builds the game scene in one pass and hands the controller everything it needs. Small helpers
 * each create a group of objects and return handles; buildJocScene keeps those handles and copies
 * them into the controller's fields once the objects behind them exist. Pictures, sounds and music
 * are passed as plain string names, while the vehicles and level objects go over as lists of
 * templates. registerGameScenes ties the builder to the scene's name, so nothing is created until
 * that scene is loaded.
 */
#include "content/scenes/joc_scene.h"

#include <string>

#include "content/scenes/joc_widgets.h"
#include "content/scenes/object_templates.h"
#include "content/shapes.h"
#include "content/vehicles/vehicles.h"
#include "content/virus/virus_rig.h"
#include "engine/media/music_source.h"
#include "game/play/controlJuego.h"

namespace content {

namespace {

// Copies handles one by one between fields of the same name. A widget added to JocWidgets also
// needs a line here, or the controller's field keeps its default value.
void wireWidgets(game::controlJuego& c, const JocWidgets& w) {
  c.infectados = w.infectados;
  c.tiempo = w.tiempo;
  c.mostraPausa = w.mostraPausa;
  c.infectadosFinal = w.infectadosFinal;
  c.tiempoFinal = w.tiempoFinal;
  c.nivelFinal = w.nivelFinal;
  c.tiempoMascara = w.tiempoMascara;
  c.reEmpexarTexto = w.reEmpexarTexto;
  c.pausa = w.pausa;
  c.restart = w.restart;
  c.play = w.play;
  c.exit = w.exit;
  c.restartFinal = w.restartFinal;
  c.playFinal = w.playFinal;
  c.exitFinal = w.exitFinal;
  c.nextVideo = w.nextVideo;
  c.btnPublicidad = w.btnPublicidad;
  c.btnNoPublicidad = w.btnNoPublicidad;
  c.endVidio = w.endVidio;
  c.panel = w.panel;
  c.empezar = w.empezar;
  c.superado = w.superado;
  c.estrella = w.estrella;
  c.sangre = w.sangre;
  c.publicidad = w.publicidad;
  c.reEmpieza = w.reEmpieza;
  c.cargar = w.cargar;
  c.wifi = w.wifi;
  c.fondoNegro = w.fondoNegro;
  c.fuerza = w.fuerza;
  c.direccionCamara = w.direccionCamara;
  c.videoTutorial = w.videoTutorial;
  c.volver = w.volver;
  c.lossCaption = w.lossCaption;
  c.endHeadline = w.endHeadline;
}

// These are lookup names, so a misspelling compiles without complaint. The picture for no stars is
// not among them: the end panel's image starts out with it.
void nameClipsAndPictures(game::controlJuego& c) {
  c.fotoUnaEstrella = "fotoUnaEstrella";
  c.fotoDosEstrella = "fotoDosEstrella";
  c.fotoTresEstrella = "fotoTresEstrella";
  c.soBoton = "soBoton";
  c.soTirar = "soTirar";
  c.soMuerte = "soMuerte";
  c.soInfectado = "soInfectado";
  c.soTresEstrllas = "soTresEstrllas";
  c.soTos = "soTos";
  c.soTikTak = "soTikTak";
}

// `name` serves both as the object's name and as the clip's name. The track loops, and `on`
// decides whether its object starts active.
engine::Handle<engine::MusicSource> music(engine::World& world, const char* name, bool on) {
  engine::SceneObject& object = world.createObject(name);
  auto& source = object.add<engine::MusicSource>(engine::MusicDef{.clip = name, .volume = 0.6f, .loop = true});
  object.setActive(on);
  return object.handleTo(source);
}

/// The aimed throw's dots, hidden: small light beads, each further one smaller, that the controller
/// places along the first stretch of the flight.
engine::ObjectHandle throwPreview(engine::World& world) {
  engine::SceneObject& dots = world.createObject("throwPreview");
  constexpr int kDots = 4;
  for (int i = 0; i < kDots; ++i) {
    // Sizes run 1.1, 0.95, 0.8, 0.65. With this step a ninth dot would get a negative size, so
    // raising kDots that far needs a smaller step.
    const float size = 1.1f - 0.15f * static_cast<float>(i);
    addPartObject(dots, "punto" + std::to_string(i), engine::ShapeKind::Sphere, {0, 0, 0}, {size, size, size},
            engine::Colour{1, 0.9f, 0.4f, 0.85f});
  }
  dots.setActive(false);
  // The handle is to the parent; the dots are its children and all sit at the origin until they
  // are placed.
  return dots.handle();
}

}  // namespace

std::vector<engine::VideoClip> tutorialClips() {
  return {{.name = "tutorialArrastrar", .lengthSeconds = 4},
          {.name = "tutorialDireccion", .lengthSeconds = 4},
          {.name = "tutorialMascaras", .lengthSeconds = 3.5},
          {.name = "tutorialChoque", .lengthSeconds = 3.5}};
}

void buildJocScene(engine::World& world) {
  engine::SceneObject& rigObject = world.createObject("virusICamara");
  const VirusRig rig = buildVirusRig(rigObject);

  engine::SceneObject& canvas = world.createObject(kCanvasObjectName);
  const JocWidgets widgets = buildJocWidgets(canvas);

  const std::vector<engine::VideoClip> clips = tutorialClips();
  engine::SceneObject& playerObject = world.createObject("videoPlayer");
  // The player starts on the first clip, so the list must not be empty. The same list goes to the
  // controller below, which keeps both in the same order.
  auto& player =
      playerObject.add<engine::VideoPlayer>(engine::VideoPlayerDef{.clip = clips.front(), .playOnStart = true});
  // Needs both the widget and the player, hence the player is created after the widgets.
  widgets.videoTutorial->setSource(&player);

  const engine::Handle<engine::MusicSource> fondo = music(world, "soFondo", true);
  const engine::Handle<engine::MusicSource> tutorialMusic = music(world, "soTutorial", false);
  const engine::ObjectHandle dots = throwPreview(world);

  engine::SceneObject& controller = world.createObject(kControllerObjectName);
  // The fields are filled only after add returns, so the controller's constructor cannot rely on
  // any of them.
  auto& c = controller.add<game::controlJuego>();
  c.virusICamara = rig.rig->handle();
  c.virus = rig.virus->handle();
  c.camara = rig.camara->handle();
  c.throwPreview = dots;
  wireWidgets(c, widgets);
  nameClipsAndPictures(c);
  c.soFondo = fondo;
  c.soTutorial = tutorialMusic;
  c.mapas = vehicleTemplates();
  c.pargela = objectTemplates();
  c.videoPlayer = playerObject.handleTo(player);
  c.videoClip = clips;

  // The listener holds a handle and tests it before the call, so a click that comes after the
  // controller is gone does nothing.
  widgets.volver->addClickListener([controlHandle = controller.handleTo(c)] {
    if (controlHandle) controlHandle->OnClickReturn();
  });
}

void registerGameScenes(engine::World& world) {
  world.registerScene(game::scenes::kJoc, buildJocScene);
}

}  // namespace content
