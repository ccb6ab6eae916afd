#pragma once
// Owners of OpenGL object names: each handle holds one name, deletes it when it goes away and
// can only be moved, so a GL object has exactly one owner and is never released by hand. An
// empty handle (name 0) deletes nothing, which is what makes a renderer that never reached a
// GL context safe to destroy. Creating and destroying handles needs the context current.
#include <epoxy/gl.h>

#include <cstddef>
#include <utility>

namespace engine::gl {

// A byte offset into the bound buffer, in the pointer form GL's attribute calls take.
inline void* BufferOffset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

template <class Kind>
class Handle {
 public:
  Handle() = default;
  // A new, empty GL object of this kind.
  static Handle Create() { return Handle(Kind::Create()); }
  // Takes over a name made elsewhere (a shader of a given type, say).
  static Handle Adopt(GLuint name) { return Handle(name); }

  ~Handle() { Reset(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle(Handle&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      Reset();
      name_ = std::exchange(other.name_, 0);
    }
    return *this;
  }

  GLuint Name() const { return name_; }
  explicit operator bool() const { return name_ != 0; }
  void Reset() {
    if (name_ != 0) Kind::Delete(name_);
    name_ = 0;
  }

 private:
  explicit Handle(GLuint name) : name_(name) {}
  GLuint name_ = 0;
};

namespace kinds {
struct Buffer {
  static GLuint Create() {
    GLuint n = 0;
    glGenBuffers(1, &n);
    return n;
  }
  static void Delete(GLuint n) { glDeleteBuffers(1, &n); }
};
struct VertexArray {
  static GLuint Create() {
    GLuint n = 0;
    glGenVertexArrays(1, &n);
    return n;
  }
  static void Delete(GLuint n) { glDeleteVertexArrays(1, &n); }
};
struct Texture {
  static GLuint Create() {
    GLuint n = 0;
    glGenTextures(1, &n);
    return n;
  }
  static void Delete(GLuint n) { glDeleteTextures(1, &n); }
};
struct Framebuffer {
  static GLuint Create() {
    GLuint n = 0;
    glGenFramebuffers(1, &n);
    return n;
  }
  static void Delete(GLuint n) { glDeleteFramebuffers(1, &n); }
};
struct Renderbuffer {
  static GLuint Create() {
    GLuint n = 0;
    glGenRenderbuffers(1, &n);
    return n;
  }
  static void Delete(GLuint n) { glDeleteRenderbuffers(1, &n); }
};
struct Program {
  static GLuint Create() { return glCreateProgram(); }
  static void Delete(GLuint n) { glDeleteProgram(n); }
};
// Made with Adopt(glCreateShader(type)): a shader needs its type to be created.
struct Shader {
  static void Delete(GLuint n) { glDeleteShader(n); }
};
}  // namespace kinds

using Buffer = Handle<kinds::Buffer>;
using VertexArray = Handle<kinds::VertexArray>;
using Texture = Handle<kinds::Texture>;
using Framebuffer = Handle<kinds::Framebuffer>;
using Renderbuffer = Handle<kinds::Renderbuffer>;
using Program = Handle<kinds::Program>;
using Shader = Handle<kinds::Shader>;

}  // namespace engine::gl
