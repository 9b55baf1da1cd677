// The game scene as the controller finds it: every reference filled, the widgets named by
// their fields and shown or hidden as an attempt starts, touch targets big enough for a
// finger, the sounds and pictures named, the tutorial clips set, and the back button of the
// resume panel connected.

#include "content/scenes/joc_scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "content/scenes/joc_widgets.h"
#include "content/scenes/object_templates.h"
#include "engine/media/animator.h"
#include "engine/media/music_source.h"
#include "engine/ui/ui_system.h"
#include "game/play/controlJuego.h"
#include "game/state/pref_keys.h"
#include "tests/support/world_fixture.h"

namespace content::testing {
namespace {

using ::testing::IsSupersetOf;
using ::testing::UnorderedElementsAreArray;

// Widgets that must exist but stay hidden when an attempt begins with the tutorial already seen.
const std::vector<std::string> kHiddenAtStart{"panel",    "mostraPausa", "superado",      "publicidad", "reEmpieza",
                                              "cargar",   "wifi",        "tiempoMascara", "sangre",     "nextVideo",
                                              "endVidio", "fondoNegro",  "videoTutorial", "lossCaption"};
const std::vector<std::string> kShownAtStart{"infectados", "tiempo", "pausa", "fuerza", "direccionCamara", "empezar"};

// Drives the game scene through the fixture's world. A test calls start() first, since the other
// helpers look things up in the scene it builds, and then reads the controller's fields or the
// widgets by name. State that would take long to reach by playing is set directly on the
// controller or in the preferences, and frames are run so that the scene reacts to it.
class JocSceneTest : public engine::testing::WorldFixture {
 protected:
  void start(std::int32_t map, std::int32_t level, std::int32_t tutorialSeen) {
    // The level and the tutorial flag go into the preferences before startScene(), because the
    // scene is built from them.
    prefs.setInt(game::keys::kMapa, map);
    prefs.setInt(game::keys::kLevel, level);
    prefs.setInt(game::keys::kTutorial, tutorialSeen);
    registerGameScenes(world);
    ASSERT_TRUE(world.startScene(game::scenes::kJoc));
  }
  game::controlJuego& controller() {
    engine::SceneObject* object = world.findByName(kControllerObjectName);
    EXPECT_NE(object, nullptr);
    return *object->get<game::controlJuego>();
  }
  bool shown(std::string_view name) {
    engine::Widget* w = world.ui().find(name);
    // An unknown name also gives false, so a check that something is hidden has to establish
    // separately that it exists.
    return w != nullptr && w->shown();
  }
  void tap(std::string_view name) {
    engine::Widget* w = world.ui().find(name);
    ASSERT_NE(w, nullptr) << name;
    ASSERT_TRUE(w->shown()) << name;
    // The point is taken once, before the press, so that the finger goes down and up in the same
    // place even if the widget moves in between. Press and release come in separate frames.
    const engine::Vec2 at = world.ui().centreOnScreen(*w);
    frame(kFrame, {{.kind = engine::TouchEventKind::Down, .positionPx = at}});
    frame(kFrame, {{.kind = engine::TouchEventKind::Up, .positionPx = at}});
  }
};

TEST_F(JocSceneTest, EveryReferenceOfTheControllerIsFilled) {
  start(1, 5, 1);
  game::controlJuego& c = controller();
  EXPECT_TRUE(c.virusICamara);
  EXPECT_TRUE(c.virus);
  EXPECT_TRUE(c.camara);
  // The virus and the camera must both hang directly under the rig, so that moving or turning the
  // rig carries them together.
  EXPECT_EQ(c.virus->parent(), c.virusICamara.get());
  EXPECT_EQ(c.camara->parent(), c.virusICamara.get());
  // The flags are read while this table is built; the names serve both as failure messages and as
  // lookup keys in the loop below.
  const std::pair<const char*, bool> handles[] = {
      {"infectados", bool(c.infectados)},
      {"tiempo", bool(c.tiempo)},
      {"mostraPausa", bool(c.mostraPausa)},
      {"infectadosFinal", bool(c.infectadosFinal)},
      {"tiempoFinal", bool(c.tiempoFinal)},
      {"nivelFinal", bool(c.nivelFinal)},
      {"tiempoMascara", bool(c.tiempoMascara)},
      {"reEmpexarTexto", bool(c.reEmpexarTexto)},
      {"pausa", bool(c.pausa)},
      {"volver", bool(c.volver)},
      {"restart", bool(c.restart)},
      {"play", bool(c.play)},
      {"exit", bool(c.exit)},
      {"restartFinal", bool(c.restartFinal)},
      {"playFinal", bool(c.playFinal)},
      {"exitFinal", bool(c.exitFinal)},
      {"nextVideo", bool(c.nextVideo)},
      {"btnPublicidad", bool(c.btnPublicidad)},
      {"btnNoPublicidad", bool(c.btnNoPublicidad)},
      {"endVidio", bool(c.endVidio)},
      {"panel", bool(c.panel)},
      {"empezar", bool(c.empezar)},
      {"superado", bool(c.superado)},
      {"estrella", bool(c.estrella)},
      {"sangre", bool(c.sangre)},
      {"publicidad", bool(c.publicidad)},
      {"reEmpieza", bool(c.reEmpieza)},
      {"cargar", bool(c.cargar)},
      {"wifi", bool(c.wifi)},
      {"fondoNegro", bool(c.fondoNegro)},
      {"fuerza", bool(c.fuerza)},
      {"direccionCamara", bool(c.direccionCamara)},
      {"videoTutorial", bool(c.videoTutorial)},
      {"videoPlayer", bool(c.videoPlayer)},
      {"soFondo", bool(c.soFondo)},
      {"soTutorial", bool(c.soTutorial)},
      {"lossCaption", bool(c.lossCaption)},
      {"endHeadline", bool(c.endHeadline)},
      {"throwPreview", bool(c.throwPreview)},
  };
  for (const auto& [name, filled] : handles) {
    // Entries that are not widgets are not found by the lookup below, so for them only the
    // reference itself is checked in this loop.
    EXPECT_TRUE(filled) << name;
    // Each widget's object is named by its field, and it is the one find() returns.
    if (engine::Widget* w = world.ui().find(name)) {
      EXPECT_EQ(w->name(), name);
    }
  }
  // These go through the component to its object, which also covers names that the widget lookup
  // does not reach.
  EXPECT_EQ(c.tiempo->object().name(), "tiempo");
  EXPECT_EQ(c.videoPlayer->object().name(), "videoPlayer");
  EXPECT_EQ(c.soFondo->object().name(), "soFondo");
  EXPECT_EQ(c.mapas.size(), 4u);
  EXPECT_EQ(c.pargela.size(), kObjectTemplateCount);
  // The first half of each pair is a reference to the controller's own field, so the table must
  // not outlive the controller. Every sound or picture field is expected to hold its own name as
  // its value.
  const std::pair<const std::string&, const char*> names[] = {
      {c.soBoton, "soBoton"},
      {c.soTirar, "soTirar"},
      {c.soMuerte, "soMuerte"},
      {c.soInfectado, "soInfectado"},
      {c.soTresEstrllas, "soTresEstrllas"},
      {c.soTos, "soTos"},
      {c.soTikTak, "soTikTak"},
      {c.fotoUnaEstrella, "fotoUnaEstrella"},
      {c.fotoDosEstrella, "fotoDosEstrella"},
      {c.fotoTresEstrella, "fotoTresEstrella"},
  };
  for (const auto& [value, expected] : names) EXPECT_EQ(value, expected);
}

TEST_F(JocSceneTest, AnAttemptStartsWithTheHudShownAndEveryPanelHidden) {
  start(1, 5, 1);
  const std::vector<std::string> visible = world.ui().shownWidgetNames();
  // A superset, not an exact match: further widgets, such as captions, may be visible as well.
  EXPECT_THAT(visible, IsSupersetOf(kShownAtStart));
  for (const std::string& name : kHiddenAtStart) {
    // shown() is false for a missing widget too, so without this line a renamed widget would pass
    // as hidden.
    ASSERT_NE(world.ui().find(name), nullptr) << name;
    EXPECT_FALSE(shown(name)) << name;
  }
  game::controlJuego& c = controller();
  EXPECT_TRUE(c.soFondo->object().activeSelf());
  EXPECT_TRUE(c.soFondo->playing());
  EXPECT_FALSE(c.soTutorial->object().activeSelf());
  // The counter starts at zero out of the controller's own target, so a target of 7 reads "0/7".
  EXPECT_EQ(c.infectados->text, "0/" + std::to_string(c.perfecto));
  // The force slider does not respond to the finger; its range of 0 to 10 has the same top as the
  // strongest force tried in the first-throw test.
  EXPECT_FALSE(c.fuerza->interactable);
  EXPECT_EQ(c.fuerza->minValue(), 0);
  EXPECT_EQ(c.fuerza->maxValue(), 10);
  EXPECT_LT(c.direccionCamara->minValue(), 0);
  // A symmetric range puts 0 in the middle, so an attempt starts turned to neither side.
  EXPECT_EQ(c.direccionCamara->minValue(), -c.direccionCamara->maxValue());
  EXPECT_EQ(c.direccionCamara->value(), 0);
  EXPECT_TRUE(c.tiempoMascara->object().require<engine::Animator>().hasState(kMaskDigitsState));
  EXPECT_NE(c.sangre->object().get<engine::Animator>(), nullptr);
}

TEST_F(JocSceneTest, EachPanelLeadsToOneActionAndTheStartHintLiesUnderTheDim) {
  start(1, 5, 1);
  struct Panel {
    const char* primary;
    std::vector<const char*> others;
  };
  const Panel panels[] = {{"play", {"restart", "exit"}},
                          {"playFinal", {"restartFinal", "exitFinal"}},
                          {"btnPublicidad", {"btnNoPublicidad"}}};
  // A primary button draws as its own picture in the primary green; the others keep the plain
  // blue look.
  const auto hasOwnLook = [this](const char* name) {
    // The look counts as the button's own only if its object has an enabled Image with more green
    // than blue. A colour with green 0.7 and blue 0.3 qualifies; one with green 0.3 and blue 0.7
    // does not.
    const auto* b = world.ui().find<engine::Button>(name);
    const engine::Image* look = b != nullptr ? b->object().get<engine::Image>() : nullptr;
    return look != nullptr && look->enabled() && look->colour.g > look->colour.b;
  };
  for (const Panel& panel : panels) {
    EXPECT_TRUE(hasOwnLook(panel.primary)) << panel.primary;
    for (const char* other : panel.others) EXPECT_FALSE(hasOwnLook(other)) << other;
  }
  // With no next level to go to, Menu leads the end panel, and only then.
  game::controlJuego& c = controller();
  // The end panel is opened before its Next button is hidden, and a frame runs after each change
  // so that the scene can restyle Menu before the look is read. Showing Next again proves that the
  // green is taken back as well.
  c.superado->object().setActive(true);
  c.playFinal->object().setActive(false);
  frame();
  EXPECT_TRUE(hasOwnLook("exitFinal")) << "Next hidden";
  c.playFinal->object().setActive(true);
  frame();
  EXPECT_FALSE(hasOwnLook("exitFinal")) << "Next shown";
  const std::vector<engine::Widget*>& all = world.ui().widgets();
  // Gives the position in the widget list, which is the drawing order. A name that is not there
  // gives the list's size, so a missing hint fails the comparison below.
  const auto indexOf = [&all](std::string_view name) {
    return std::find_if(all.begin(), all.end(), [name](const engine::Widget* w) { return w->name() == name; }) -
           all.begin();
  };
  for (const char* hint : {"empezar", "empezarFlecha", "empezarTexto"}) {
    EXPECT_LT(indexOf(hint), indexOf("panel")) << hint << " is drawn before the dim, so under it";
  }
}

TEST_F(JocSceneTest, TheFirstTutorialVisitShowsTheVideosOverBlack) {
  // Map 0 with the tutorial flag at 0 is what brings up the videos; the other tests pass 1 for the
  // flag and so skip them.
  start(0, 1, 0);
  EXPECT_TRUE(shown("fondoNegro"));
  EXPECT_TRUE(shown("videoTutorial"));
  game::controlJuego& c = controller();
  // The two music objects swap roles here: the tutorial's is active and the background's is not,
  // the reverse of a normal attempt.
  EXPECT_FALSE(c.soFondo->object().activeSelf());
  EXPECT_TRUE(c.soTutorial->object().activeSelf());
  // Fatal rather than a plain expectation, because front() further down needs at least one clip.
  ASSERT_GE(c.videoClip.size(), 3u);
  ASSERT_LE(c.videoClip.size(), 4u);
  for (const engine::VideoClip& clip : c.videoClip) {
    EXPECT_FALSE(clip.name.empty());
    EXPECT_GE(clip.lengthSeconds, 2.0);
    EXPECT_LE(clip.lengthSeconds, 6.0);
  }
  EXPECT_EQ(c.videoTutorial->video(), c.videoPlayer.get());
  // Playback is checked after one frame has run, without any tap, so it must have been started by
  // the scene itself.
  frame();
  EXPECT_TRUE(c.videoPlayer->isPlaying()) << "the scene's own first playback";
  const engine::VideoClip* playing = c.videoPlayer->clip();
  ASSERT_NE(playing, nullptr);
  // Compared by name, so the player may hold its own copy of the clip.
  EXPECT_EQ(playing->name, c.videoClip.front().name);
}

TEST_F(JocSceneTest, EveryTouchTargetFitsAFingerAndTheCanvas) {
  start(1, 5, 1);
  std::vector<const engine::Widget*> targets;
  for (const engine::Widget* w : world.ui().widgets()) {
    // The bounds apply to hidden widgets too, since panels that open later must also fit the 1080
    // by 1920 canvas.
    const engine::RectPx r = w->placedRect();
    EXPECT_GE(r.x, 0) << w->name();
    EXPECT_GE(r.y, 0) << w->name();
    EXPECT_LE(r.x + r.width, 1080) << w->name();
    EXPECT_LE(r.y + r.height, 1920) << w->name();
    // Only widgets that take presses and are interactable are held to finger size; the force
    // slider, which is not interactable, drops out here.
    if (w->takesPresses() && w->interactable) targets.push_back(w);
  }
  // The size checks below cover whatever was collected, so this list makes sure that the known
  // controls are among it. A button that stopped taking presses would otherwise escape them
  // unnoticed.
  const char* const kFingerTargets[] = {"pausa",     "restart",   "play",           "exit",          "restartFinal",
                                        "playFinal", "exitFinal", "nextVideo",      "btnPublicidad", "btnNoPublicidad",
                                        "endVidio",  "volver",    "direccionCamara"};
  for (const char* name : kFingerTargets) {
    EXPECT_NE(
        std::find_if(targets.begin(), targets.end(), [name](const engine::Widget* w) { return w->name() == name; }),
        targets.end())
        << name << " takes presses";
  }
  // Both sides need at least 150 canvas units, so a wide but flat button of 600 by 120 fails.
  for (const engine::Widget* w : targets) {
    EXPECT_GE(w->placedRect().height, 150) << w->name();
    EXPECT_GE(w->placedRect().width, 150) << w->name();
  }
  // Buttons that show together (siblings) never overlap. The tutorial's way forward is one
  // button at a time in one place: "Next" after each video but the last, "Play!" after it.
  auto oneAtATime = [](const engine::Widget* a, const engine::Widget* b) {
    return (a->name() == "nextVideo" && b->name() == "endVidio") ||
           (a->name() == "endVidio" && b->name() == "nextVideo");
  };
  for (const engine::Widget* a : targets) {
    for (const engine::Widget* b : targets) {
      // Comparing addresses keeps one order of each pair and drops a widget paired with itself.
      // Widgets under different parents are left out, as their panels need not show together.
      if (a >= b || a->object().parent() != b->object().parent() || oneAtATime(a, b)) continue;
      const engine::RectPx ra = a->placedRect();
      const engine::RectPx rb = b->placedRect();
      // Being separate on one axis is enough, and shared edges are allowed: a button from x 100 to
      // 300 is apart from one that begins at 300.
      const bool apart =
          ra.x + ra.width <= rb.x || rb.x + rb.width <= ra.x || ra.y + ra.height <= rb.y || rb.y + rb.height <= ra.y;
      EXPECT_TRUE(apart) << a->name() << " overlaps " << b->name();
    }
  }
}

TEST_F(JocSceneTest, BackdropsDrawBeneathThePanelsTheyBack) {
  start(1, 5, 1);
  std::vector<std::string> order;
  // The list runs in drawing order, so a smaller index means further beneath. Each comparison
  // below names the backdrop first and what must stay visible over it second.
  for (const engine::Widget* w : world.ui().widgets()) order.push_back(w->name());
  auto at = [&order](std::string_view name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
  EXPECT_LT(at("sangre"), at("infectados"));
  EXPECT_LT(at("panel"), at("mostraPausa"));
  EXPECT_LT(at("panel"), at("superado"));
  EXPECT_LT(at("mostraPausa"), at("restart"));
  EXPECT_LT(at("superado"), at("estrella"));
  EXPECT_LT(at("fondoNegro"), at("videoTutorial"));
  EXPECT_LT(at("videoTutorial"), at("nextVideo"));
  EXPECT_LT(at("publicidad"), at("wifi"));
  // Second to last: with 40 widgets the loading picture sits at index 38, which leaves room for
  // exactly one above it.
  EXPECT_EQ(at("cargar"), static_cast<long>(order.size()) - 2) << "only its caption draws over the loading picture";
}

TEST_F(JocSceneTest, TheResumePanelsBackButtonReturnsToTheOffer) {
  start(1, 5, 1);
  controller().unInfectado = true;  // as after a landing, so that a loss offers the second life
  // The value 2 stands for a lost virus here. It is written after start(), so that the running
  // scene finds it at its next physics step.
  prefs.setInt(game::keys::kLevitar, 2);
  // At sixty frames a second a frame lasts about 16.7 ms, less than a physics step of 20 ms, so a
  // single frame might not contain one; three frames last 50 ms and do.
  frames(3);  // a physics step handles the loss
  ASSERT_TRUE(shown("publicidad"));
  // The tap itself takes two frames, far less than those two seconds, so the resume panel is still
  // waiting when its back button is pressed.
  tap("btnPublicidad");  // no ad network here: "Loading" stays up for two seconds
  ASSERT_TRUE(shown("volver"));
  tap("volver");
  // Both halves matter: the resume panel has to close and the offer has to come back, or the
  // player would be left without a choice.
  EXPECT_FALSE(shown("reEmpieza"));
  EXPECT_TRUE(shown("publicidad"));
}

TEST_F(JocSceneTest, TheMaskDigitsBeatFromTheFirstSecond) {
  start(1, 5, 1);
  // The timer flag, the flight state and the mask preference are set by hand to put the controller
  // in the middle of a masked flight without playing a throw.
  controller().temporizador = true;  // as after the first release
  prefs.setInt(game::keys::kLevitar, 1);
  prefs.setInt(game::keys::kMascara, 1);
  frames(2);  // the first physics step shows the first second
  // The countdown begins at 5, and the text is checked first so that the animation is known to be
  // running with the first digit already on show.
  ASSERT_EQ(world.ui().find<engine::Text>("tiempoMascara")->text, "5");
  const auto* beat = world.ui().find("tiempoMascara")->object().get<engine::Animator>();
  EXPECT_EQ(beat->currentState(), kMaskDigitsState);
}

TEST_F(JocSceneTest, EveryLevelOfTheTableBuildsWithTheseTemplates) {
  // One tutorial level and twelve on each of three maps make 37 levels, all started one after
  // another in the same world.
  for (const auto& [map, levels] : {std::pair{0, 1}, std::pair{1, 12}, std::pair{2, 12}, std::pair{3, 12}}) {
    for (int level = 1; level <= levels; ++level) {
      SCOPED_TRACE("level " + std::to_string(map) + "-" + std::to_string(level));
      // Cleared before each start, so that log lines and events of the previous level are not
      // charged to this one.
      spy.clear();
      start(map, level, 1);
      EXPECT_EQ(world.sceneName(), game::scenes::kJoc);
      // Any line logged while the level is built counts as a failure, and the line itself becomes
      // the message.
      for (const std::string& line : spy.logLines()) ADD_FAILURE() << line;
      // Left alone for a second, nothing takes the virus from its start.
      for (int i = 0; i < 60; ++i) frame();
      EXPECT_TRUE(spy.named("lost").empty()) << "the virus is lost before the first throw";
      if (map > 0) {
        // One kind of person is enough: a level with no "Pargela" but three "Mascara" passes, and
        // only a level with neither fails. The tutorial map is exempt from this check.
        EXPECT_FALSE(world.findByTag("Pargela").empty() && world.findByTag("Mascara").empty()) << "nobody placed";
      }
    }
  }
}

}  // namespace
}  // namespace content::testing
