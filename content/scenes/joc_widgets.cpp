#include "content/scenes/joc_widgets.h"

#include <cmath>
#include <numbers>
#include <string>

#include "content/pictures/game_pictures.h"
#include "content/pinned.h"
#include "content/scenes/primary_stand_in.h"
#include "content/scenes/star_pop.h"
#include "engine/media/animator.h"

namespace content {

namespace {

using engine::Anchor;
using engine::Colour;
using engine::Handle;
using engine::RectPx;
using engine::SceneObject;
using engine::TextAlignment;

constexpr float kWidth = 1080;
constexpr float kHeight = 1920;
constexpr RectPx kFullScreen{0, 0, kWidth, kHeight};
constexpr Colour kTextColour{1, 1, 1, 1};
constexpr Colour kPanelColour{0.12f, 0.16f, 0.3f, 0.95f};
constexpr Colour kHeadlineColour{1, 0.85f, 0.2f, 1};
/// The look of the one action a panel leads to; the others keep the plain button look.
constexpr Colour kPrimaryColour{0.15f, 0.68f, 0.3f, 1};
/// Captions keep clear of their buttons' edges: the primary's larger, the others' smaller.
constexpr float kPrimaryCaptionPx = 64;
constexpr float kCaptionPx = 48;
constexpr float kHudLabelPx = 52;

template <class T, class Def>
Handle<T> widget(SceneObject& parent, const std::string& name, Def def, bool shown) {
  SceneObject& object = parent.createChild(name);
  T& w = object.template add<T>(std::move(def));
  object.setActive(shown);
  return object.handleTo(w);
}

Handle<engine::Text> label(SceneObject& parent, const std::string& name, RectPx rect, std::string text,
                           float fontSizePx, bool shown = true, TextAlignment alignment = TextAlignment::Centre,
                           Colour colour = kTextColour) {
  return widget<engine::Text>(
      parent, name,
      engine::TextDef{
          .rect = rect, .text = std::move(text), .fontSizePx = fontSizePx, .colour = colour, .alignment = alignment},
      shown);
}

Handle<engine::Image> image(SceneObject& parent, const std::string& name, RectPx rect, std::string picture,
                            Colour colour, bool shown, bool blocksTaps = false) {
  Handle<engine::Image> made = widget<engine::Image>(
      parent, name, engine::ImageDef{.rect = rect, .picture = std::move(picture), .colour = colour}, shown);
  made->raycastTarget = blocksTaps;
  return made;
}

enum class Emphasis { Plain, Primary };

/// A button with its caption as a child label named `name` + "Texto". A primary one carries its
/// own picture, in the primary colour, on the button's object.
Handle<engine::Button> button(SceneObject& parent, const std::string& name, RectPx rect, std::string caption,
                              bool shown = true, Emphasis emphasis = Emphasis::Plain) {
  Handle<engine::Button> made = widget<engine::Button>(parent, name, rect, shown);
  const bool primary = emphasis == Emphasis::Primary;
  if (primary) made->object().add<engine::Image>(engine::ImageDef{.rect = rect, .picture = "button", .colour = kPrimaryColour});
  label(made->object(), name + "Texto", rect, std::move(caption), primary ? kPrimaryCaptionPx : kCaptionPx);
  return made;
}

void addBloodPulse(SceneObject& object) {
  object.add<engine::Animator>(engine::AnimatorDef{
      .states = {{.name = kBloodPulseState,
                  .lengthSeconds = 1,
                  .loop = true,
                  .pose =
                      [](SceneObject& o, double seconds) {
                        if (auto* overlay = o.get<engine::Image>()) {
                          overlay->colour.a = static_cast<float>(0.35 + 0.2 * std::sin(2 * std::numbers::pi * seconds));
                        }
                      }}},
      .defaultState = kBloodPulseState});
}

void addDigitsBeat(SceneObject& object) {
  // Each shown second starts big and bright and settles.
  object.add<engine::Animator>(engine::AnimatorDef{
      .states = {
          {.name = kMaskDigitsState, .lengthSeconds = 1, .loop = false, .pose = [](SceneObject& o, double seconds) {
             if (auto* digits = o.get<engine::Text>()) {
               const auto settle = static_cast<float>(std::fmin(seconds / 0.4, 1.0));
               digits->fontSizePx = 320 - 80 * settle;
               digits->colour.a = 1 - 0.3f * settle;
             }
           }}}});
}

// The top bar keeps to the top edge of the screen, the aim slider to the bottom one; the start
// hint sits low, just above the AIM caption, clear of the virus and the first targets in the
// middle of the view, and under the panels' dim.
void buildHud(SceneObject& canvas, JocWidgets& w) {
  w.infectados =
      pinned(label(canvas, "infectados", {40, 1740, 380, 140}, "0/0", 84, true, TextAlignment::Left), Anchor::Top);
  w.pausa = pinned(button(canvas, "pausa", {450, 1730, 180, 170}, "II"), Anchor::Top);
  w.tiempo =
      pinned(label(canvas, "tiempo", {660, 1740, 380, 140}, "00:00", 84, true, TextAlignment::Right), Anchor::Top);
  pinned(label(canvas, "fuerzaTexto", {20, 1605, 210, 70}, "POWER", kHudLabelPx), Anchor::Top);
  w.fuerza = pinned(
      widget<engine::Slider>(canvas, "fuerza", engine::SliderDef{.rect = {240, 1600, 600, 80}, .maxValue = 10}, true),
      Anchor::Top);
  w.fuerza->interactable = false;
  const Handle<engine::Text> aimCaption =
      pinned(label(canvas, "direccionTexto", {90, 240, 900, 70}, "AIM", kHudLabelPx), Anchor::Bottom);
  // A light rim around the slider's dark track, drawn just before it, so that the track shows
  // against dark seats as well as light floors. It rides on the caption's object: the slider's
  // own object is the slider alone.
  aimCaption->object().add<engine::Image>(
      engine::ImageDef{.rect = {80, 119, 920, 72}, .picture = "sliderTrack", .colour = Colour{1, 1, 1, 0.6f}});
  w.direccionCamara = pinned(widget<engine::Slider>(canvas, "direccionCamara",
                                                    engine::SliderDef{.rect = {90, 70, 900, 170},
                                                                      .minValue = -kDirectionRangeDegrees,
                                                                      .maxValue = kDirectionRangeDegrees},
                                                    true),
                             Anchor::Bottom);
  w.empezar = pinned(image(canvas, "empezar", {190, 330, 700, 110}, "sliderTrack", Colour{0, 0, 0, 0.5f}, true),
                     Anchor::Bottom);
  image(w.empezar->object(), "empezarFlecha", {230, 342, 66, 86}, "flechaArriba", kTextColour, true);
  label(w.empezar->object(), "empezarTexto", {310, 330, 560, 110}, "Drag up to throw", 56, true, TextAlignment::Left);
}

void buildPausePanel(SceneObject& canvas, JocWidgets& w) {
  w.mostraPausa = label(canvas, "mostraPausa", {140, 1150, 800, 200}, "PAUSE", 130, false);
  SceneObject& pause = w.mostraPausa->object();
  w.restart = button(pause, "restart", {110, 805, 270, 190}, "Restart");
  w.play = button(pause, "play", {400, 790, 280, 220}, "Play", true, Emphasis::Primary);
  w.exit = button(pause, "exit", {700, 805, 270, 190}, "Menu");
}

void buildEndPanel(SceneObject& canvas, JocWidgets& w) {
  w.superado = image(canvas, "superado", {90, 380, 900, 1160}, "superado", kPanelColour, false, true);
  SceneObject& end = w.superado->object();
  // Each value the controller writes sits right of its caption.
  const auto row = [&end](const char* name, const char* caption, float y, float sizePx) {
    label(end, name, {140, y, 400, 110}, caption, sizePx, true, TextAlignment::Left);
    return RectPx{540, y, 400, 110};
  };
  w.endHeadline = label(end, "endHeadline", {110, 1405, 860, 120}, "", 92, true, TextAlignment::Centre, kHeadlineColour);
  w.nivelFinal = label(end, "nivelFinal", row("nivelTitulo", "Level", 1285, 64), "", 80, true, TextAlignment::Right);
  w.estrella = image(end, "estrella", {240, 1010, 600, 260}, "fotoCeroEstrellas", kTextColour, true);
  addStarPop(w.estrella->object());
  w.tiempoFinal = label(end, "tiempoFinal", row("tiempoTitulo", "Time", 870, 64), "", 72, true, TextAlignment::Right);
  w.infectadosFinal =
      label(end, "infectadosFinal", row("infectadosTitulo", "Infected", 750, 64), "", 72, true, TextAlignment::Right);
  w.restartFinal = button(end, "restartFinal", {115, 465, 265, 190}, "Restart");
  w.playFinal = button(end, "playFinal", {400, 445, 280, 230}, "Next", true, Emphasis::Primary);
  w.exitFinal = button(end, "exitFinal", {700, 465, 265, 190}, "Menu");
  addPrimaryStandIn(w.exitFinal->object(), w.playFinal, w.exitFinal->rect, "button", uiLooks().buttonColour,
                    kPrimaryColour);
}

void buildSecondLife(SceneObject& canvas, JocWidgets& w) {
  w.publicidad = image(canvas, "publicidad", {90, 560, 900, 800}, "publicidad", kPanelColour, false, true);
  SceneObject& offer = w.publicidad->object();
  label(offer, "publicidadTexto", {140, 1040, 800, 240}, "Watch a video for a second life?", 60);
  w.btnPublicidad = button(offer, "btnPublicidad", {140, 640, 380, 220}, "Watch", true, Emphasis::Primary);
  w.btnNoPublicidad = button(offer, "btnNoPublicidad", {560, 650, 380, 200}, "No thanks");

  w.wifi = image(canvas, "wifi", {90, 1400, 900, 240}, "wifi", Colour{0.5f, 0.1f, 0.1f, 0.95f}, false);
  label(w.wifi->object(), "wifiTexto", {120, 1440, 840, 160}, "No video right now. Check your connection.", 44);

  w.reEmpieza = image(canvas, "reEmpieza", {90, 560, 900, 800}, "reEmpieza", kPanelColour, false, true);
  SceneObject& resume = w.reEmpieza->object();
  w.reEmpexarTexto = label(resume, "reEmpexarTexto", {140, 1000, 800, 240}, "Loading", 110);
  w.volver = button(resume, "volver", {340, 640, 400, 200}, "Back");
}

void buildTutorialScreens(SceneObject& canvas, JocWidgets& w) {
  w.fondoNegro = pinned(image(canvas, "fondoNegro", kFullScreen, "", Colour{0, 0, 0, 1}, false, true), Anchor::Fill);
  w.videoTutorial = widget<engine::RawImage>(canvas, "videoTutorial", RectPx{0, 600, kWidth, kWidth}, false);
  // One at a time, in the same place: "Next" after each video but the last, "Play!" after it.
  w.nextVideo = pinned(button(canvas, "nextVideo", {600, 340, 400, 200}, "Next", false), Anchor::Bottom);
  w.endVidio = pinned(button(canvas, "endVidio", {600, 340, 400, 200}, "Play!", false), Anchor::Bottom);
}

}  // namespace

JocWidgets buildJocWidgets(engine::SceneObject& canvas) {
  JocWidgets w;
  w.sangre = pinned(image(canvas, "sangre", kFullScreen, "sangre", Colour{0.75f, 0, 0, 0.35f}, false), Anchor::Fill);
  addBloodPulse(w.sangre->object());
  buildHud(canvas, w);
  w.tiempoMascara = label(canvas, "tiempoMascara", {290, 1000, 500, 320}, "", 240, false, TextAlignment::Centre,
                          Colour{0.95f, 0.1f, 0.1f, 1});
  addDigitsBeat(w.tiempoMascara->object());
  // Over the wait before a failed attempt reloads; high in the view, above the virus.
  w.lossCaption = label(canvas, "lossCaption", {90, 1250, 900, 220}, "", 140, false, TextAlignment::Centre,
                        Colour{1, 0.32f, 0.25f, 1});
  w.panel = pinned(image(canvas, "panel", kFullScreen, "panel", Colour{0, 0, 0, 0.6f}, false, true), Anchor::Fill);
  buildEndPanel(canvas, w);
  buildSecondLife(canvas, w);
  // Over the second life's panels: the pause button stays open while the offer or the resume
  // count shows, and a pause taken then must be left by its own buttons.
  buildPausePanel(canvas, w);
  buildTutorialScreens(canvas, w);
  w.cargar =
      pinned(image(canvas, "cargar", kFullScreen, "cargar", Colour{0.1f, 0.12f, 0.2f, 1}, false, true), Anchor::Fill);
  label(w.cargar->object(), "cargarTexto", {140, 900, 800, 160}, "Loading...", 90);
  return w;
}

}  // namespace content
