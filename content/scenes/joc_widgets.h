#pragma once
// The game scene's widgets, laid out on the 1080x1920 portrait canvas. Each is named by the
// controller field it fills; captions of buttons and panels are extra labels named after their
// widget ("restartTexto"). Creation order is draw order: the blood overlay under the HUD, the
// HUD, the mask digits, then the panels (backdrop first), the tutorial screens and the loading
// picture on top. Every widget object stays at the origin, so rects are where they are drawn.

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace content {

/// Animator state of the mask countdown's digits, and of the blood overlay's pulse.
inline constexpr const char* kMaskDigitsState = "control mort mascara";
inline constexpr const char* kBloodPulseState = "latido";
/// Range of the direction slider, degrees.
inline constexpr float kDirectionRangeDegrees = 60;

struct JocWidgets {
  engine::Handle<engine::Text> infectados, tiempo, mostraPausa, infectadosFinal, tiempoFinal, nivelFinal, tiempoMascara,
      reEmpexarTexto, lossCaption, endHeadline;
  engine::Handle<engine::Button> pausa, restart, play, exit, restartFinal, playFinal, exitFinal, nextVideo,
      btnPublicidad, btnNoPublicidad, endVidio;
  /// The resume panel's back button; the scene connects it to the controller's OnClickReturn.
  engine::Handle<engine::Button> volver;
  engine::Handle<engine::Image> panel, empezar, superado, estrella, sangre, publicidad, reEmpieza, cargar, wifi,
      fondoNegro;
  engine::Handle<engine::Slider> fuerza, direccionCamara;
  engine::Handle<engine::RawImage> videoTutorial;
};

/// Builds every widget under `canvas` (an object at the origin), in draw order, each shown or
/// hidden as an attempt starts.
JocWidgets buildJocWidgets(engine::SceneObject& canvas);

}  // namespace content
