/*
 * Builds a GL program from a vertex and a fragment text. Both stages are compiled separately, then
 * linked, and the first step that fails ends the build with 0 and its log in `error`. GL objects
 * made on the way are deleted before a failed return, so the caller owns nothing unless it gets a
 * program.
 */
#include "app/client/gl_program.h"

#include <GL/glew.h>

namespace app {

namespace {

// The compiler's or linker's own words; `status` tells whether it went well.
template <class GetStatus, class GetLog>
bool succeeded(unsigned id, GLenum status, GetStatus getStatus, GetLog getLog, const std::string& what,
               std::string& error) {
  GLint ok = 0;
  getStatus(id, status, &ok);
  if (ok) return true;
  // Zeroed so an empty log still reads as a string; a longer one is cut to fit, terminator
  // included.
  char log[1024] = {};
  getLog(id, sizeof log, nullptr, log);
  error = what + ": " + log;
  return false;
}

unsigned compile(GLenum kind, const std::string& source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  if (succeeded(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog,
                kind == GL_VERTEX_SHADER ? "vertex shader" : "fragment shader", error))
    return shader;
  glDeleteShader(shader);
  return 0;
}

}  // namespace

unsigned linkProgram(const std::string& defines, const char* vertex, const char* fragment, std::string& error,
                     const char* shared, const char* sharedVertex) {
  // GLSL wants the version line first. Nothing adds a line break after `defines`, so its last line
  // must bring its own.
  const std::string head = "#version 330 core\n" + defines;
  const GLuint vs = compile(GL_VERTEX_SHADER, head + sharedVertex + vertex, error);
  if (!vs) return 0;
  const GLuint fs = compile(GL_FRAGMENT_SHADER, head + shared + fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader just flags it; GL frees it along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  if (succeeded(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, "shader program", error)) return program;
  glDeleteProgram(program);
  return 0;
}

}  // namespace app
