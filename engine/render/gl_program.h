#pragma once
// A linked GLSL program. Shaders are written once in the common subset of GLSL ES 3.00 and
// GLSL 3.30 core; only the #version line (and the ES precision line) differs per context.

#include <GLES3/gl3.h>

#include <string>
#include <string_view>

#include "engine/render/program_binary_cache.h"

namespace engine {

/// Which kind of GL context is current.
enum class GlFlavour { Es3, Desktop33 };

/// The first lines every shader of `flavour` starts with.
std::string shaderPrelude(GlFlavour flavour);

/// Tells the driver that no shader will be compiled for a while, so that it may free what its
/// compiler holds (on Mesa, megabytes of GLSL built-in functions). Programs already linked are
/// untouched, and a GlProgram made later still compiles: the driver builds its compiler again.
void releaseShaderCompiler();

class GlProgram {
 public:
  /// Compiles and links; throws std::runtime_error with the driver's log on failure. A context
  /// must be current. With a `cache` (used only during the call), a binary the driver gave for the
  /// same sources on an earlier run is linked instead, and a program compiled here is stored in it.
  GlProgram(GlFlavour flavour, std::string_view vertexSource, std::string_view fragmentSource,
            ProgramBinaryCache* cache = nullptr);
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  GLuint id() const { return id_; }
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

}  // namespace engine
