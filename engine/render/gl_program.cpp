/*
 * Makes a linked GL program, from a cached driver binary when one can be used and otherwise by
 * compiling both stages. The constructor tries the cache first; a miss or a refused binary falls
 * through to a compile, whose result is stored under the same key. The compile and link helpers
 * delete the GL objects they made before they throw, and the binary helpers clear the errors they
 * may raise. A context must be current throughout, also when the program is destroyed.
 */
#include "engine/render/gl_program.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

// Returns a shader the caller must delete; on failure it is deleted here before the throw.
GLuint compile(GLenum stage, const std::string& source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char, so that `log.data()` is a terminated string even when the driver
    // reports no log.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1));
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    glDeleteShader(shader);
    throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             " shader does not compile: " + log.data());
  }
  return shader;
}

GLuint compileAndLink(const std::string& vertexSource, const std::string& fragmentSource, bool retrievable) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // The vertex shader is already made by now and would leak if the fragment stage failed.
    glDeleteShader(vs);
    throw;
  }
  const GLuint id = glCreateProgram();
  glAttachShader(id, vs);
  glAttachShader(id, fs);
  // The hint takes effect at the next link, so it has to come before `glLinkProgram`.
  if (retrievable) glProgramParameteri(id, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(id);
  // An attached shader is only marked for deletion; GL frees it when the program goes. Deleting
  // both here, before the status is read, covers success and failure alike.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1));
    glGetProgramInfoLog(id, static_cast<GLsizei>(log.size()), nullptr, log.data());
    glDeleteProgram(id);
    throw std::runtime_error(std::string("shader program does not link: ") + log.data());
  }
  return id;
}

/// Whether the context hands out program binaries; a context that does not know the query
/// (a GL 3.3 core context without the extension) is left without the error it raised.
bool driverGivesBinaries() {
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  if (formats > 0) return true;
  // Drains the queue until it is empty, which also discards errors raised before this call.
  while (glGetError() != GL_NO_ERROR) {
  }
  return false;
}

std::string_view glText(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  // A null result becomes an empty view, because building a `string_view` from a null pointer is
  // undefined.
  return text != nullptr ? std::string_view(text) : std::string_view();
}

/// The key of a program's binary: another driver, driver version or source gives another key.
std::string binaryKey(std::string_view prelude, std::string_view vertexSource, std::string_view fragmentSource) {
  // The prelude is part of the key, so the same sources built for ES and for desktop GL do not
  // share a binary.
  const std::array<std::string_view, 7> parts{glText(GL_VENDOR), glText(GL_RENDERER), glText(GL_VERSION),
                                              glText(GL_SHADING_LANGUAGE_VERSION), prelude, vertexSource,
                                              fragmentSource};
  return programBinaryKey(parts);
}

/// A program linked from a cached binary; 0 when the driver refuses it (another build of the
/// driver, a damaged file), leaving no error behind.
GLuint linkedFromBinary(const ProgramBinary& binary) {
  if (binary.bytes.empty()) return 0;
  const GLuint id = glCreateProgram();
  // A format the driver does not know raises a GL error, and a binary it rejects just leaves the
  // program unlinked. The link status covers both cases.
  glProgramBinary(id, binary.format, binary.bytes.data(), static_cast<GLsizei>(binary.bytes.size()));
  GLint ok = GL_FALSE;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return id;
  glDeleteProgram(id);
  while (glGetError() != GL_NO_ERROR) {
  }
  return 0;
}

std::optional<ProgramBinary> binaryOf(GLuint id) {
  GLint length = 0;
  glGetProgramiv(id, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return std::nullopt;
  ProgramBinary binary;
  binary.bytes.resize(static_cast<std::size_t>(length));
  GLsizei written = 0;
  GLenum format = 0;
  glGetProgramBinary(id, length, &written, &format, binary.bytes.data());
  if (written <= 0) return std::nullopt;
  // The buffer was sized from the length the driver announced; this trims it to the bytes it
  // actually wrote.
  binary.bytes.resize(static_cast<std::size_t>(written));
  binary.format = format;
  return binary;
}

}  // namespace

// GLSL wants `#version` before anything else, so this text goes in front of the source, which must
// not carry a version line of its own. ES fragment shaders have no default float precision, hence
// the extra lines.
std::string shaderPrelude(GlFlavour flavour) {
  return flavour == GlFlavour::Es3 ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                   : "#version 330 core\n";
}

void releaseShaderCompiler() { glReleaseShaderCompiler(); }

GlProgram::GlProgram(GlFlavour flavour, std::string_view vertexSource, std::string_view fragmentSource,
                     ProgramBinaryCache* cache) {
  const std::string prelude = shaderPrelude(flavour);
  // Stays empty when there is no cache or the driver gives no binaries. Below, that one test
  // decides both on the retrievable hint and on storing.
  std::string key;
  if (cache != nullptr && driverGivesBinaries()) {
    key = binaryKey(prelude, vertexSource, fragmentSource);
    if (const std::optional<ProgramBinary> binary = cache->load(key)) {
      id_ = linkedFromBinary(*binary);
      if (id_ != 0) return;
    }
  }
  // If this throws, the destructor does not run, but `compileAndLink` has already deleted what it
  // made.
  id_ = compileAndLink(prelude + std::string(vertexSource), prelude + std::string(fragmentSource), !key.empty());
  if (!key.empty()) {
    // A driver that yields no binary here is no failure: the program is linked and usable, just
    // not stored.
    if (std::optional<ProgramBinary> binary = binaryOf(id_)) cache->store(key, *binary);
  }
}

GlProgram::~GlProgram() {
  if (id_ != 0) glDeleteProgram(id_);
}

}  // namespace engine
