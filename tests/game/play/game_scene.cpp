/*
 * Builds a small playable scene around controlJuego and drives it for the tests. Local helpers
 * make people, rooms, object templates and widgets, and buildTestGameScene joins them and fills
 * the controller's fields with handles to them. A test calls start first, because the lookups and
 * the input helpers need a running scene. Touches from drag and tap go through frame, which moves
 * the ad network and the world on by the same step. Results come back from the widgets by name and
 * from the events the spy recorded, while fakeLanding skips the physics and writes preference keys
 * directly.
 */
#include "tests/game/play/game_scene.h"

#include "engine/media/animator.h"
#include "engine/media/music_source.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "game/actors/contolPlayer.h"
#include "game/actors/controlFumigador.h"
#include "game/actors/controlMover.h"
#include "game/state/pref_keys.h"

namespace game::testing {

namespace {

using engine::SceneObject;
using engine::SceneTemplate;
using engine::Vec3;

/// root → {body, anchor}; body → {effect, marker, skeleton}; skeleton → torso → touched.
SceneObject& person(SceneObject& root, const std::string& tag, float radius = 3) {
  // Creation order follows the comment above, which puts effect, marker and skeleton at child
  // positions 0, 1 and 2 of body. Keep the shape and the order, since the contact rules walk this
  // hierarchy from the tagged head.
  SceneObject& body = root.createChild("body");
  SceneObject& anchor = root.createChild("anchor");
  anchor.transform().setLocalPosition({0, 6, 0});
  body.createChild("effect").setActive(false);
  body.createChild("marker").setActive(false);
  SceneObject& torso = body.createChild("skeleton").createChild("torso");
  SceneObject& touched = torso.createChild("head");
  touched.setTag(tag);
  touched.add<engine::SphereCollider>(engine::SphereColliderDef{.radius = radius, .trigger = true});
  return touched;
}

SceneTemplate personTemplate(std::string tag) {
  // The lambda holds its own copy of tag because build runs after this function has returned. A
  // captured reference would dangle by then.
  return SceneTemplate{.name = tag, .build = [tag](SceneObject& root) { person(root, tag); }};
}

SceneTemplate walker(const std::string& tag) {
  return SceneTemplate{.name = "walker", .build = [tag](SceneObject& root) {
                         person(root, tag);
                         // The animator sits on the same object as controlMover. Andar loops and
                         // is the default state, while Girar runs once for 1.5 seconds.
                         root.add<engine::Animator>(
                             engine::AnimatorDef{.states = {{.name = "Andar", .lengthSeconds = 1, .loop = true},
                                                            {.name = "Girar", .lengthSeconds = 1.5, .loop = false}},
                                                 .defaultState = "Andar"});
                         root.add<controlMover>();
                       }};
}

SceneTemplate room(bool withPassenger) {
  return SceneTemplate{
      .name = "room", .build = [withPassenger](SceneObject& root) {
        SceneObject& floor = root.createChild("floor");
        floor.setTag("Mapa");
        // The box is 10 high and centred at y = -200, so its top lies at -195. That is inside the
        // bounds below, which reach from -300 to 300.
        floor.transform().setLocalPosition({0, -200, 0});
        floor.add<engine::BoxCollider>(engine::BoxColliderDef{.size = {4000, 10, 4000}});
        SceneObject& bounds = root.createChild("bounds");
        bounds.setTag("Limite");
        bounds.add<engine::BoxCollider>(engine::BoxColliderDef{.size = {3000, 600, 3000}, .trigger = true});
        SceneObject& circle = root.createChild("circle");
        circle.setTag("Circulo");
        circle.transform().setLocalPosition({0, 100, 100});
        circle.add<engine::SphereCollider>(engine::SphereColliderDef{.radius = 1, .trigger = true});
        if (withPassenger) {
          SceneObject& passenger = root.createChild("passenger");
          // Moving the passenger's root moves its body and anchor together. The anchor is 6 above
          // the root, so with y = -2.5 it ends up at 3.5.
          passenger.transform().setLocalPosition(kTutorialPassenger);
          person(passenger, "Pargela");
        }
      }};
}

std::vector<SceneTemplate> objectTemplates() {
  std::vector<SceneTemplate> out;
  // The position in the list decides the kind, so each pass must add exactly one template.
  // Positions 23 to 36 and 69 to 80 give 26 masks, 82, 85 and 86 are special, and the other 58 are
  // "Pargela".
  for (int i = 0; i < 87; ++i) {
    if ((i >= 23 && i <= 36) || (i >= 69 && i <= 80)) {
      out.push_back(personTemplate("Mascara"));
    } else if (i == 82) {
      out.push_back(walker("Azafata"));
    } else if (i == 85) {
      // This walker carries the same tag as the room's floor, so a rule that goes by tag cannot
      // tell the two apart.
      out.push_back(walker("Mapa"));
    } else if (i == 86) {
      out.push_back(SceneTemplate{.name = "fumigator", .build = [](SceneObject& root) {
                                    SceneObject& spray = root.createChild("spray");
                                    spray.setTag("Fumigador");
                                    // The spray starts switched off, and the script gets a handle
                                    // to it and to the particles on the root.
                                    spray.setActive(false);
                                    auto& particles = root.add<engine::ParticleSystem>();
                                    auto& script = root.add<controlFumigador>();
                                    script.fumigador = spray.handle();
                                    script.particle = root.handleTo(particles);
                                  }});
    } else {
      out.push_back(personTemplate("Pargela"));
    }
  }
  return out;
}

// Def is deduced from the argument, so the same helper takes a bare RectPx for a Button and a full
// definition for a Text, Image or Slider. The component is added before the object may be switched
// off, and the handle is returned in both cases.
template <class T, class Def>
engine::Handle<T> widget(SceneObject& parent, const std::string& name, Def def, bool shown = true) {
  SceneObject& o = parent.createChild(name);
  T& w = o.add<T>(def);
  o.setActive(shown);
  return o.handleTo(w);
}

engine::Handle<engine::Button> button(SceneObject& parent, const std::string& name, float x, float y) {
  return widget<engine::Button>(parent, name, engine::RectPx{x, y, 200, 150});
}

engine::Handle<engine::Text> label(SceneObject& parent, const std::string& name, bool shown = true) {
  // Labels share one rectangle, which is enough because the tests read them by name and do not tap
  // them.
  return widget<engine::Text>(parent, name, engine::TextDef{.rect = {0, 0, 100, 50}}, shown);
}

engine::Handle<engine::Image> image(SceneObject& parent, const std::string& name, bool shown) {
  return widget<engine::Image>(parent, name, engine::ImageDef{.rect = {0, 0, 10, 10}}, shown);
}

}  // namespace

void buildTestGameScene(engine::World& world) {
  SceneObject& rig = world.createObject("virusICamara");
  rig.add<engine::Body>();
  SceneObject& virus = rig.createChild("virus");
  // Two spheres share the virus: the trigger of radius 1 reaches 0.2 beyond the solid one of
  // radius 0.8, so it can overlap a person's trigger before the solid surface gets there.
  virus.add<engine::SphereCollider>(engine::SphereColliderDef{.radius = 1, .trigger = true});
  virus.add<engine::SphereCollider>(engine::SphereColliderDef{.radius = 0.8f});
  virus.add<contolPlayer>();
  SceneObject& looks = virus.createChild("model").createChild("looks");
  looks.createChild("alive");
  looks.createChild("dead").setActive(false);
  SceneObject& camera = rig.createChild("camara");
  camera.add<engine::Camera>();
  camera.transform().setLocalPosition(controlJuego::kAimView);

  SceneObject& canvas = world.createObject("canvas");
  // The controller is added while its fields are still empty. The rest of this function has to
  // fill them before the scene's first frame.
  auto& c = world.createObject("controlJuego").add<controlJuego>();
  c.virusICamara = rig.handle();
  c.virus = virus.handle();
  c.camara = camera.handle();

  c.infectados = label(canvas, "infectados");
  c.tiempo = label(canvas, "tiempo");
  c.pausa = button(canvas, "pausa", 880, 1700);
  c.empezar = image(canvas, "empezar", true);
  // The maximum of 10 matches the value at which calcularFuerza stops. The bar is then made
  // non-interactable, so a finger on it does not change the force shown.
  c.fuerza = widget<engine::Slider>(canvas, "fuerza", engine::SliderDef{.rect = {0, 1500, 50, 300}, .maxValue = 10});
  c.fuerza->interactable = false;
  c.direccionCamara = widget<engine::Slider>(
      canvas, "direccionCamara", engine::SliderDef{.rect = {140, 40, 800, 120}, .minValue = -60, .maxValue = 60});

  SceneObject& masks = canvas.createChild("masks");
  c.tiempoMascara = label(masks, "tiempoMascara", false);
  c.tiempoMascara->object().add<engine::Animator>(
      engine::AnimatorDef{.states = {{.name = "control mort mascara", .lengthSeconds = 1, .loop = false}}});
  c.sangre = image(masks, "sangre", false);
  c.sangre->object().add<engine::Animator>(
      engine::AnimatorDef{.states = {{.name = "pulse", .lengthSeconds = 1, .loop = true}}, .defaultState = "pulse"});

  c.panel = image(canvas, "panel", false);
  c.mostraPausa = label(canvas, "mostraPausa", false);
  // The three buttons are active themselves but hang under mostraPausa, which starts hidden. They
  // appear and vanish with it.
  c.restart = button(c.mostraPausa->object(), "restart", 100, 900);
  c.play = button(c.mostraPausa->object(), "play", 400, 900);
  c.exit = button(c.mostraPausa->object(), "exit", 700, 900);

  c.lossCaption = label(canvas, "lossCaption", false);

  c.superado = image(canvas, "superado", false);
  // The end panel's widgets are children of superado for the same reason: showing that one image
  // brings up the headline, the figures and the buttons.
  SceneObject& end = c.superado->object();
  c.endHeadline = label(end, "endHeadline");
  c.nivelFinal = label(end, "nivelFinal");
  c.tiempoFinal = label(end, "tiempoFinal");
  c.infectadosFinal = label(end, "infectadosFinal");
  c.estrella = image(end, "estrella", true);
  c.restartFinal = button(end, "restartFinal", 100, 600);
  c.playFinal = button(end, "playFinal", 400, 600);
  c.exitFinal = button(end, "exitFinal", 700, 600);

  c.publicidad = image(canvas, "publicidad", false);
  c.btnPublicidad = button(c.publicidad->object(), "btnPublicidad", 200, 800);
  c.btnNoPublicidad = button(c.publicidad->object(), "btnNoPublicidad", 600, 800);
  c.reEmpieza = image(canvas, "reEmpieza", false);
  c.reEmpexarTexto = label(c.reEmpieza->object(), "reEmpexarTexto");
  // The handle is kept in a local as well, because the click listener is attached through it at
  // the end of the function.
  auto back = button(c.reEmpieza->object(), "volver", 440, 300);
  c.volver = back;
  c.cargar = image(canvas, "cargar", false);
  c.wifi = image(canvas, "wifi", false);

  c.fondoNegro = image(canvas, "fondoNegro", false);
  c.videoTutorial = widget<engine::RawImage>(canvas, "videoTutorial", engine::RectPx{0, 400, 1080, 1080}, false);
  c.nextVideo = widget<engine::Button>(canvas, "nextVideo", engine::RectPx{700, 200, 300, 150}, false);
  c.endVidio = widget<engine::Button>(canvas, "endVidio", engine::RectPx{100, 200, 300, 150}, false);
  c.videoClip = {{.name = "clip0", .lengthSeconds = 2}, {.name = "clip1", .lengthSeconds = 2}};
  SceneObject& player = world.createObject("videoPlayer");
  // The player starts on a 1-second intro of its own, which is not among the two clips in
  // videoClip.
  auto& video = player.add<engine::VideoPlayer>(
      engine::VideoPlayerDef{.clip = engine::VideoClip{.name = "intro", .lengthSeconds = 1}, .playOnStart = true});
  c.videoPlayer = player.handleTo(video);
  // The image is given the address of the player component, so the videoPlayer object has to stay
  // alive as long as the image shows it. Both belong to the world.
  c.videoTutorial->setSource(&video);

  SceneObject& fondo = world.createObject("soFondo");
  c.soFondo = fondo.handleTo(fondo.add<engine::MusicSource>(engine::MusicDef{.clip = "soFondo"}));
  SceneObject& tutorialMusic = world.createObject("soTutorial");
  c.soTutorial = tutorialMusic.handleTo(tutorialMusic.add<engine::MusicSource>(engine::MusicDef{.clip = "soTutorial"}));
  // The handle is taken before the object is switched off, so the controller can reach the
  // tutorial music while it is silent.
  tutorialMusic.setActive(false);

  // Each sound and picture is named after its field, so the clip names returned by sounds() can be
  // read as field names.
  c.soBoton = "soBoton";
  c.soTirar = "soTirar";
  c.soMuerte = "soMuerte";
  c.soInfectado = "soInfectado";
  c.soTresEstrllas = "soTresEstrllas";
  c.soTos = "soTos";
  c.soTikTak = "soTikTak";
  c.fotoUnaEstrella = "fotoUnaEstrella";
  c.fotoDosEstrella = "fotoDosEstrella";
  c.fotoTresEstrella = "fotoTresEstrella";

  SceneObject& dots = world.createObject("throwPreview");
  for (int i = 0; i < 4; ++i) dots.createChild("dot" + std::to_string(i));
  dots.setActive(false);
  c.throwPreview = dots.handle();

  // Only the first room holds the passenger, and it is the one that serves the tutorial.
  c.mapas = {room(true), room(false), room(false), room(false)};
  c.pargela = objectTemplates();
  // This is the one click listener attached here. It captures the controller by reference, which
  // holds while the world keeps that object.
  back->addClickListener([&c] { c.OnClickReturn(); });
}

void GameSceneTest::start(std::int32_t map, std::int32_t level, bool tutorialSeen) {
  // The preferences are written before the scene starts, so the controller finds its map, level
  // and tutorial flag from the beginning. A failed ASSERT leaves just this function, and the
  // calling test goes on.
  prefs.setInt(keys::kMapa, map);
  prefs.setInt(keys::kLevel, level);
  prefs.setInt(keys::kTutorial, tutorialSeen ? 1 : 0);
  world.registerScene("Joc", buildTestGameScene);
  ASSERT_TRUE(world.startScene("Joc"));
}

controlJuego& GameSceneTest::controller() {
  // Looked up anew on each call, so after a reload it gives the new controller. A reference kept
  // from before the reload must not be used. Needs a started scene.
  return *world.findByName("controlJuego")->get<controlJuego>();
}

void GameSceneTest::frame(std::vector<engine::TouchEvent> touches) {
  // The ads advance first, so an ad that loads or ends in this step is already known when the
  // world runs its frame.
  ads.advance(kFrame);
  world.runFrame(engine::FrameInput{.realSeconds = kFrame, .touches = std::move(touches)});
}

void GameSceneTest::frames(int count) {
  for (int i = 0; i < count; ++i) frame();
}

void GameSceneTest::drag(float dx, float dy) {
  // The release position sets the length of the drag, and the move stops halfway. For (0, 505) on
  // a 1080x1920 screen the touches are at y = 960, 1212.5 and 1465, in three separate frames.
  const engine::Vec2 centre = world.screenSizePx() * 0.5f;
  using Kind = engine::TouchEventKind;
  frame({{.kind = Kind::Down, .positionPx = centre}});
  frame({{.kind = Kind::Move, .positionPx = centre + engine::Vec2{dx, dy} * 0.5f}});
  frame({{.kind = Kind::Up, .positionPx = centre + engine::Vec2{dx, dy}}});
}

void GameSceneTest::tap(std::string_view name) {
  engine::Widget* w = world.ui().find(name);
  ASSERT_NE(w, nullptr) << name;
  ASSERT_TRUE(w->shown()) << name << " is hidden";
  // The touch goes to a point on the screen, not to the widget itself, so a widget lying on top
  // would receive it instead. Press and release take one frame each.
  const engine::Vec2 at = world.ui().centreOnScreen(*w);
  frame({{.kind = engine::TouchEventKind::Down, .positionPx = at}});
  frame({{.kind = engine::TouchEventKind::Up, .positionPx = at}});
}

bool GameSceneTest::shown(std::string_view name) {
  engine::Widget* w = world.ui().find(name);
  // A name that matches no widget reads as hidden, so a false result does not prove that the
  // widget exists.
  return w != nullptr && w->shown();
}

std::string GameSceneTest::text(std::string_view name) {
  auto* t = world.ui().find<engine::Text>(name);
  // The marker keeps a missing label apart from one whose text is empty.
  return t ? t->text : "<none>";
}

void GameSceneTest::fakeLanding(std::string_view tag, bool infects, engine::Vec3 anchor) {
  prefs.setInt(keys::kLevitar, 1);
  prefs.setInt(keys::kTiro, 0);
  if (tag == "Mascara") prefs.setInt(keys::kMascara, 1);
  if (tag == "Azafata") prefs.setInt(keys::kAzafata, 1);
  // For "Mascara" kContar is left untouched, so infects has no effect there.
  // fakeLanding("Pargela", true) writes kContar = 1 and the default anchor (10, 0, 0). The keys
  // take effect on the next frame, which the caller has to run.
  if (tag != "Mascara") prefs.setInt(keys::kContar, infects ? 1 : 0);
  prefs.setFloat(keys::kXpos, anchor.x);
  prefs.setFloat(keys::kYpos, anchor.y);
  prefs.setFloat(keys::kZpos, anchor.z);
}

std::vector<std::string> GameSceneTest::outcomes() const {
  std::vector<std::string> out;
  for (const engine::Event& e : spy.named("outcome")) {
    // Joins kind and stars with a space, so a failure without stars reads "failed 0". The entries
    // keep the order of the spy's list.
    out.push_back(std::get<std::string>(*e.field("kind")) + " " +
                  std::to_string(std::get<std::int64_t>(*e.field("stars"))));
  }
  return out;
}

std::vector<std::string> GameSceneTest::sounds() const {
  std::vector<std::string> out;
  for (const engine::Event& e : spy.named("sound")) out.push_back(std::get<std::string>(*e.field("clip")));
  return out;
}

}  // namespace game::testing
