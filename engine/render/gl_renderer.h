#pragma once
// The GL renderer: draws a world's frame into the framebuffer that is bound. A GL ES 3.0 or
// GL 3.3 core context must be current for the renderer's whole life (create, draw, destroy).
//
// A frame: the scene's drawables gathered (SceneGatherer); opaque shapes as one instanced draw per
// shape kind, their instance buffers uploaded only when something moved or changed; blobs (contact
// shadows) in one draw after them, then see-through shapes and particles, farthest first, both
// without depth writes; then the 2D layer
// (widgets in scene order, loaded banners on top) as one textured triangle list over the font
// atlas, all placed from reference pixels by the UI's ScreenLayout. drawIfChanged() first
// compares what it gathered and painted with what the last picture was drawn from
// (ShownFrame) and issues nothing when they are the same. Its programs are compiled when it is
// made, or linked from the binaries of an earlier run (GlRendererDef::programCache); the driver's
// shader compiler is released after them (see releaseShaderCompiler).

#include <GLES3/gl3.h>

#include <array>
#include <memory>

#include "engine/render/canvas_2d.h"
#include "engine/render/font_atlas.h"
#include "engine/render/gl_program.h"
#include "engine/render/picture_library.h"
#include "engine/render/scene_gatherer.h"
#include "engine/render/shape_geometry.h"
#include "engine/render/shown_frame.h"
#include "engine/render/widget_painter.h"

namespace engine {

class World;

/// How the shapes are lit. Directions point from the shapes towards the light, in world axes
/// (normalised here); colours multiply a shape's colour, and their sum may pass 1.
struct Lighting {
  Vec3 keyDirection{-0.55f, 1.0f, -0.4f};
  Colour key{0.42f, 0.39f, 0.34f, 1};  ///< warm, from above, behind a camera looking along +x
  Vec3 fillDirection{-0.3f, 0.25f, 0.9f};
  Colour fill{0.16f, 0.19f, 0.26f, 1};    ///< cool, from the other side
  Colour sky{0.6f, 0.6f, 0.62f, 1};       ///< ambient on faces turned up
  Colour ground{0.72f, 0.69f, 0.66f, 1};  ///< ambient on faces turned down (light off the floor)
  Colour rim{0.55f, 0.6f, 0.7f, 1};       ///< added at full rim strength on a shape's outline
  Colour haze{0.7f, 0.72f, 0.76f, 1};     ///< what far shapes fade towards
  float hazePerUnit = 0.0005f;            ///< how much haze each world unit of distance adds
  float mostHaze = 0.25f;
};

struct GlRendererDef {
  GlFlavour flavour = GlFlavour::Es3;
  const PictureLibrary* pictures = nullptr;  ///< outlives the renderer; null: plain rects
  const ClipLibrary* clips = nullptr;        ///< outlives the renderer; null: clip name cards
  UiLooks looks{};
  Colour clearColour{0.55f, 0.68f, 0.82f, 1};
  Lighting lighting{};
  MeshDetail meshDetail{};
  /// Where the programs' binaries are kept between runs; null: compiled every time. Used only
  /// while the renderer is made.
  ProgramBinaryCache* programCache = nullptr;
};

/// Counts of the last frame drawn.
struct FrameStats {
  std::size_t opaqueInstances = 0;
  std::size_t seeThroughInstances = 0;
  std::size_t uploads = 0;  ///< buffers sent to GL
  std::size_t drawCalls = 0;
  std::size_t canvasVertices = 0;
  std::size_t widgets = 0;
  bool drawn = false;  ///< false: the frame was the picture already drawn, nothing was issued
};

class GlRenderer {
 public:
  /// Draws text and shapes from `font`'s atlas; `font` outlives the renderer.
  explicit GlRenderer(const FontAtlas& font, const GlRendererDef& def = {});
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;
  ~GlRenderer();

  /// Draws `world` into the bound framebuffer of `targetSizePx` (main thread, after the frame).
  void draw(World& world, Vec2 targetSizePx);
  /// As draw(), unless the frame would be the same picture as the one drawn last: then nothing
  /// is drawn (the framebuffer is left as it is) and false is returned.
  bool drawIfChanged(World& world, Vec2 targetSizePx);
  /// The next drawIfChanged() draws whatever the frame holds (the screen lost its picture).
  void forgetShownFrame() { shown_.forget(); }
  const FrameStats& lastFrame() const { return stats_; }
  const FontAtlas& font() const { return *font_; }
  const WidgetPainter& painter() const { return *painter_; }

 private:
  struct MeshBuffers {
    GLuint vertexBuffer = 0;
    GLsizei vertexCount = 0;
    GLuint opaqueVao = 0;
    GLuint opaqueInstances = 0;
    GLsizei opaqueCount = 0;
    GLuint seeThroughVao = 0;
  };

  void prepare(World& world, Vec2 targetSizePx);
  void submit(Vec2 targetSizePx);
  void drawShapes(const GatheredScene& scene, Vec2 targetSizePx);
  void drawShadows(const GatheredScene& scene);
  void drawCanvas(Vec2 targetSizePx);
  void bindInstanceAttributes(GLuint instanceBuffer, std::size_t firstInstance);

  GlRendererDef def_;
  const FontAtlas* font_;
  std::unique_ptr<WidgetPainter> painter_;
  std::unique_ptr<GlProgram> shapeProgram_;
  std::unique_ptr<GlProgram> canvasProgram_;
  struct ShapeUniforms {
    GLint viewProjection = -1, eye = -1, keyDirection = -1, keyColour = -1, fillDirection = -1, fillColour = -1,
          skyColour = -1, groundColour = -1, rimColour = -1, hazeColour = -1, haze = -1;
  };
  void setLighting(const ViewCamera& camera, Vec2 targetSizePx);

  ShapeUniforms shapeUniforms_;
  GLint screenSize_ = -1, atlas_ = -1;
  std::array<MeshBuffers, kShapeKindCount> meshes_{};
  GLuint seeThroughBuffer_ = 0;
  GLuint canvasVao_ = 0;
  GLuint canvasBuffer_ = 0;
  GLuint atlasTexture_ = 0;
  SceneGatherer gatherer_;
  GatheredScene scene_;
  std::vector<ShapeInstance> seeThroughInstances_;
  Canvas2D canvas_;
  ShownFrame shown_;
  FrameStats stats_;
};

}  // namespace engine
