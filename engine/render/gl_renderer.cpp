/*
 * Turns a world into GL calls in two stages. prepare() fills scene_ and canvas_ on the CPU, and
 * submit() draws from them, so drawIfChanged() can compare both with shown_ in between and stop
 * before touching GL. submit() clears, draws the shapes if the scene has a camera, lays the 2D
 * canvas over them and then records in shown_ what it drew. The constructor builds what the frames
 * reuse: programs, uniform locations, a mesh with two vertex arrays for each shape kind, and the
 * atlas texture.
 */
#include "engine/render/gl_renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/ads/ad_network.h"
#include "engine/core/world.h"
#include "engine/render/shaders.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// With a buffer bound to GL_ARRAY_BUFFER, glVertexAttribPointer reads its pointer argument as a
// byte offset into that buffer, hence the cast.
const void* byteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

GLsizeiptr byteSize(std::size_t bytes) { return static_cast<GLsizeiptr>(bytes); }

// Builds the matrix that takes world positions to clip space, applying the view first and the
// projection second. The world is left-handed with +z forward, and the NO projection maps depth to
// GL's -1 to 1 range. A 1600 by 800 target gives an aspect of 2; a target without height gets 1
// rather than a division by zero.
glm::mat4 viewProjection(const ViewCamera& camera, Vec2 targetSizePx) {
  const Vec3 forward = camera.rotation * Vec3{0, 0, 1};
  const Vec3 up = camera.rotation * Vec3{0, 1, 0};
  const glm::mat4 view = glm::lookAtLH(camera.position, camera.position + forward, up);
  const float aspect = targetSizePx.y > 0 ? targetSizePx.x / targetSizePx.y : 1.0f;
  const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(camera.def.fieldOfViewDegrees), aspect,
                                                     camera.def.nearPlane, camera.def.farPlane);
  return projection * view;
}

}  // namespace

GlRenderer::GlRenderer(const FontAtlas& font, const GlRendererDef& def)
    : def_(def), font_(&font), canvas_(font.solidUv()) {
  painter_ = std::make_unique<WidgetPainter>(*font_, def_.pictures, def_.clips, def_.looks);
  shapeProgram_ = std::make_unique<GlProgram>(def_.flavour, shaders::kShapeVertex, shaders::kShapeFragment,
                                              def_.programCache);
  canvasProgram_ = std::make_unique<GlProgram>(def_.flavour, shaders::kCanvasVertex, shaders::kCanvasFragment,
                                               def_.programCache);
  const GlProgram& shapes = *shapeProgram_;
  shapeUniforms_ = ShapeUniforms{.viewProjection = shapes.uniform("uViewProjection"),
                                 .eye = shapes.uniform("uEye"),
                                 .keyDirection = shapes.uniform("uKeyDirection"),
                                 .keyColour = shapes.uniform("uKeyColour"),
                                 .fillDirection = shapes.uniform("uFillDirection"),
                                 .fillColour = shapes.uniform("uFillColour"),
                                 .skyColour = shapes.uniform("uSkyColour"),
                                 .groundColour = shapes.uniform("uGroundColour"),
                                 .rimColour = shapes.uniform("uRimColour"),
                                 .hazeColour = shapes.uniform("uHazeColour"),
                                 .haze = shapes.uniform("uHaze")};
  screenSize_ = canvasProgram_->uniform("uScreenSize");
  atlas_ = canvasProgram_->uniform("uAtlas");
  // Every program the renderer draws with is linked: the compiler's memory goes back before the
  // first frame's draws have the driver generate their code.
  releaseShaderCompiler();

  // This has to exist before the loop, since every see-through vertex array is pointed at it
  // there.
  glGenBuffers(1, &seeThroughBuffer_);
  for (std::size_t kind = 0; kind < kShapeKindCount; ++kind) {
    MeshBuffers& m = meshes_[kind];
    const UnitMesh mesh = buildUnitMesh(static_cast<ShapeKind>(kind), def_.meshDetail);
    m.vertexCount = static_cast<GLsizei>(mesh.vertices.size());
    glGenBuffers(1, &m.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, byteSize(mesh.vertices.size() * sizeof(MeshVertex)), mesh.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.opaqueInstances);
    // Both vertex arrays read the same mesh and differ only in where their instances come from:
    // the kind's own buffer, or the see-through buffer that all kinds share.
    for (GLuint* vao : {&m.opaqueVao, &m.seeThroughVao}) {
      glGenVertexArrays(1, vao);
      glBindVertexArray(*vao);
      // glVertexAttribPointer captures whichever buffer is bound when it is called.
      // bindInstanceAttributes() leaves an instance buffer bound, so the mesh buffer must be bound
      // again on the second pass.
      glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), byteOffset(offsetof(MeshVertex, position)));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), byteOffset(offsetof(MeshVertex, normal)));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), byteOffset(offsetof(MeshVertex, capEnd)));
      // Locations 3 to 6 belong to the instance attributes, so the fourth mesh attribute goes to
      // 7.
      glEnableVertexAttribArray(7);
      glVertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), byteOffset(offsetof(MeshVertex, opacity)));
      bindInstanceAttributes(vao == &m.opaqueVao ? m.opaqueInstances : seeThroughBuffer_, 0);
    }
  }

  glGenVertexArrays(1, &canvasVao_);
  glBindVertexArray(canvasVao_);
  glGenBuffers(1, &canvasBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, canvasBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex), byteOffset(offsetof(CanvasVertex, positionPx)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex), byteOffset(offsetof(CanvasVertex, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE scales the colour bytes to 0 to 1 for the shader: 255 arrives as 1.0 and 51 as 0.2.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(CanvasVertex), byteOffset(offsetof(CanvasVertex, rgba)));
  glBindVertexArray(0);

  glGenTextures(1, &atlasTexture_);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  // The atlas has one byte per texel and tightly packed rows. Under GL's default alignment of 4, a
  // row of 510 texels would be read as 512 bytes and the glyphs would come out sheared.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_->width(), font_->height(), 0, GL_RED, GL_UNSIGNED_BYTE,
               font_->pixels().data());
  // No mipmaps are uploaded, and GL's default minifying filter needs them; without this line the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlRenderer::~GlRenderer() {
  for (MeshBuffers& m : meshes_) {
    glDeleteVertexArrays(1, &m.opaqueVao);
    glDeleteVertexArrays(1, &m.seeThroughVao);
    glDeleteBuffers(1, &m.vertexBuffer);
    glDeleteBuffers(1, &m.opaqueInstances);
  }
  glDeleteBuffers(1, &seeThroughBuffer_);
  glDeleteVertexArrays(1, &canvasVao_);
  glDeleteBuffers(1, &canvasBuffer_);
  glDeleteTextures(1, &atlasTexture_);
}

// Points locations 3 to 6 of the bound vertex array at the rotation, position, scale and colour of
// the instances, four floats each. An instanced draw in GL ES 3.0 always begins at instance 0, so
// a later start is made by shifting the byte offsets: firstInstance 5 adds five ShapeInstance
// sizes to each. The caller must have bound the vertex array, because this state is stored in it.
void GlRenderer::bindInstanceAttributes(GLuint instanceBuffer, std::size_t firstInstance) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const std::size_t base = firstInstance * sizeof(ShapeInstance);
  const std::array<std::size_t, 4> offsets{offsetof(ShapeInstance, rotation), offsetof(ShapeInstance, position),
                                           offsetof(ShapeInstance, scale), offsetof(ShapeInstance, colour)};
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(3 + i);
    glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(ShapeInstance), byteOffset(base + offsets[i]));
    // A divisor of 1 advances the attribute once per instance; with 0 it would advance at every
    // vertex.
    glVertexAttribDivisor(3 + i, 1);
  }
}

void GlRenderer::draw(World& world, Vec2 targetSizePx) {
  prepare(world, targetSizePx);
  submit(targetSizePx);
}

// Gathering and painting happen even when nothing changed, since the comparison needs their
// results. On a skipped frame the stats keep the widget count, while drawn stays false and the
// upload and draw counts stay 0.
bool GlRenderer::drawIfChanged(World& world, Vec2 targetSizePx) {
  prepare(world, targetSizePx);
  if (shown_.same(scene_, canvas_.vertices(), targetSizePx)) return false;
  submit(targetSizePx);
  return true;
}

// Does the CPU half of a frame and resets the stats. Banners are painted after the widgets because
// the canvas is drawn in order without a depth test, so later triangles cover earlier ones.
void GlRenderer::prepare(World& world, Vec2 targetSizePx) {
  stats_ = {};
  gatherer_.gather(world, scene_);
  canvas_.clear();
  const ScreenLayout layout = world.ui().layout(targetSizePx);
  painter_->paintWidgets(scene_.widgets, layout, canvas_);
  if (const AdNetwork* ads = world.ads()) {
    const std::vector<BannerInfo> banners = ads->banners();
    painter_->paintBanners(banners, layout, canvas_);
  }
  stats_.widgets = scene_.widgets.size();
}

void GlRenderer::submit(Vec2 targetSizePx) {
  stats_.drawn = true;
  const auto width = static_cast<GLsizei>(targetSizePx.x);
  const auto height = static_cast<GLsizei>(targetSizePx.y);
  glViewport(0, 0, width, height);
  glClearColor(def_.clearColour.r, def_.clearColour.g, def_.clearColour.b, 1);
  // glClear obeys the depth mask, so writes must be on here or the old depth values would survive
  // the clear.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // A scene without a camera still gets its clear colour and its 2D layer.
  if (scene_.camera) drawShapes(scene_, targetSizePx);
  drawCanvas(targetSizePx);
  glBindVertexArray(0);
  shown_.keep(scene_, canvas_.vertices(), targetSizePx);
}

// Fills the shape program's uniforms. glUniform calls write to the program in use, so drawShapes()
// selects it first. The light directions must not be zero vectors, which cannot be normalised.
void GlRenderer::setLighting(const ViewCamera& camera, Vec2 targetSizePx) {
  const ShapeUniforms& u = shapeUniforms_;
  const Lighting& l = def_.lighting;
  const glm::mat4 vp = viewProjection(camera, targetSizePx);
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
  glUniform3f(u.eye, camera.position.x, camera.position.y, camera.position.z);
  auto direction = [](GLint at, Vec3 towards) {
    const Vec3 d = glm::normalize(towards);
    glUniform3f(at, d.x, d.y, d.z);
  };
  auto colour = [](GLint at, Colour c) { glUniform3f(at, c.r, c.g, c.b); };
  direction(u.keyDirection, l.keyDirection);
  colour(u.keyColour, l.key);
  direction(u.fillDirection, l.fillDirection);
  colour(u.fillColour, l.fill);
  colour(u.skyColour, l.sky);
  colour(u.groundColour, l.ground);
  colour(u.rimColour, l.rim);
  colour(u.hazeColour, l.haze);
  glUniform2f(u.haze, l.hazePerUnit, l.mostHaze);
}

// Draws in three passes whose order matters: opaque shapes with depth writes, then shadows, then
// see-through shapes, both blended over what is already there. The later passes still test depth,
// so opaque shapes in front hide them.
void GlRenderer::drawShapes(const GatheredScene& scene, Vec2 targetSizePx) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glUseProgram(shapeProgram_->id());
  setLighting(*scene.camera, targetSizePx);

  for (std::size_t kind = 0; kind < kShapeKindCount; ++kind) {
    if (kind == static_cast<std::size_t>(ShapeKind::Blob)) continue;  // never opaque; see drawShadows()
    MeshBuffers& m = meshes_[kind];
    const std::vector<ShapeInstance>& instances = scene.opaque[kind];
    stats_.opaqueInstances += instances.size();
    // A kind that has neither changed nor grown or shrunk since its last upload is drawn from the
    // buffer GL already holds. 200 resting boxes therefore cost one draw call and no upload.
    if (scene.opaqueChanged[kind] || m.opaqueCount != static_cast<GLsizei>(instances.size())) {
      glBindBuffer(GL_ARRAY_BUFFER, m.opaqueInstances);
      glBufferData(GL_ARRAY_BUFFER, byteSize(instances.size() * sizeof(ShapeInstance)), instances.data(), GL_DYNAMIC_DRAW);
      m.opaqueCount = static_cast<GLsizei>(instances.size());
      ++stats_.uploads;
    }
    // This test follows the upload so that a kind whose last instance vanished has its count set
    // to 0 before it is skipped.
    if (m.opaqueCount == 0) continue;
    glBindVertexArray(m.opaqueVao);
    glDrawArraysInstanced(GL_TRIANGLES, 0, m.vertexCount, m.opaqueCount);
    ++stats_.drawCalls;
  }

  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: alpha 0.5 over 1 gives 0.5 +
  // 0.5 = 1, where GL_SRC_ALPHA for both would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // With depth writes off, one blended shape cannot hide another. Both ways out of this method
  // turn them on again.
  glDepthMask(GL_FALSE);
  drawShadows(scene);
  if (scene.seeThrough.empty()) {
    glDepthMask(GL_TRUE);
    return;
  }
  seeThroughInstances_.clear();
  // Instances are copied in list order, so an index into scene.seeThrough is also an index into
  // the buffer; the runs below rely on it.
  for (const SeeThroughShape& s : scene.seeThrough) seeThroughInstances_.push_back(s.instance);
  glBindBuffer(GL_ARRAY_BUFFER, seeThroughBuffer_);
  glBufferData(GL_ARRAY_BUFFER, byteSize(seeThroughInstances_.size() * sizeof(ShapeInstance)), seeThroughInstances_.data(),
               GL_STREAM_DRAW);
  ++stats_.uploads;
  stats_.seeThroughInstances += seeThroughInstances_.size();
  // Runs of one kind in back-to-front order, each an instanced draw from its first instance.
  for (std::size_t start = 0; start < scene.seeThrough.size();) {
    const ShapeKind kind = scene.seeThrough[start].kind;
    // Only neighbours of the same kind are joined. Kinds A A B A make three draws, of 2, 1 and 1
    // instances; joining the last A to the first two would break the back-to-front order.
    std::size_t end = start + 1;
    while (end < scene.seeThrough.size() && scene.seeThrough[end].kind == kind) ++end;
    MeshBuffers& m = meshes_[static_cast<std::size_t>(kind)];
    glBindVertexArray(m.seeThroughVao);
    // Moves this vertex array's instance attributes to the start of the run, since the draw call
    // itself cannot skip instances.
    bindInstanceAttributes(seeThroughBuffer_, start);
    glDrawArraysInstanced(GL_TRIANGLES, 0, m.vertexCount, static_cast<GLsizei>(end - start));
    ++stats_.drawCalls;
    start = end;
  }
  glDepthMask(GL_TRUE);
}

/// Every blob in one instanced draw, blending as the see-through shapes do (the caller has set
/// that up); the blob kind's opaque buffers hold them, since a blob is never opaque.
void GlRenderer::drawShadows(const GatheredScene& scene) {
  if (scene.shadows.empty()) return;
  MeshBuffers& m = meshes_[static_cast<std::size_t>(ShapeKind::Blob)];
  // glBufferData replaces the contents but keeps the buffer's name, so the vertex array set up in
  // the constructor still points at it and needs no new attributes.
  glBindBuffer(GL_ARRAY_BUFFER, m.opaqueInstances);
  glBufferData(GL_ARRAY_BUFFER, byteSize(scene.shadows.size() * sizeof(ShapeInstance)), scene.shadows.data(),
               GL_STREAM_DRAW);
  ++stats_.uploads;
  stats_.seeThroughInstances += scene.shadows.size();
  glBindVertexArray(m.opaqueVao);
  glDrawArraysInstanced(GL_TRIANGLES, 0, m.vertexCount, static_cast<GLsizei>(scene.shadows.size()));
  ++stats_.drawCalls;
}

// Draws the whole 2D layer in one call. It sets all the blend, depth and culling state it needs,
// because drawShapes() is skipped when there is no camera.
void GlRenderer::drawCanvas(Vec2 targetSizePx) {
  const std::vector<CanvasVertex>& vertices = canvas_.vertices();
  stats_.canvasVertices = vertices.size();
  if (vertices.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(canvasProgram_->id());
  glUniform2f(screenSize_, targetSizePx.x, targetSizePx.y);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  // The sampler uniform takes the texture unit's number, 0 for GL_TEXTURE0, and not the texture's
  // name.
  glUniform1i(atlas_, 0);
  glBindVertexArray(canvasVao_);
  glBindBuffer(GL_ARRAY_BUFFER, canvasBuffer_);
  glBufferData(GL_ARRAY_BUFFER, byteSize(vertices.size() * sizeof(CanvasVertex)), vertices.data(), GL_STREAM_DRAW);
  ++stats_.uploads;
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  ++stats_.drawCalls;
}

}  // namespace engine
