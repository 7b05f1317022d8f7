// GL objects behind the renderer: programs with cached uniforms, uploaded meshes and textures.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace engine {

// The version line (and precisions on GLSL ES) put before every shader body.
const std::string& glslPrelude();

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; false (and one log line with the driver's message) on failure.
  bool build(const std::string& label, const std::string& vertexBody,
             const std::string& fragmentBody);
  bool valid() const { return id_ != 0; }
  void use();
  GLint location(const char* name);
  void set(const char* name, int v);
  void set(const char* name, float v);
  void set(const char* name, const Vec2& v);
  void set(const char* name, const Vec3& v);
  void set(const char* name, const Vec4& v);
  void set(const char* name, const Mat4& v);
  void setArray(const char* name, const Vec4* v, int count);
  // Sends the global shader properties this program declares, when they changed.
  void sendGlobals();

 private:
  void readUniformTypes();

  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
  std::unordered_map<std::string, GLenum> uniformTypes_;
  std::uint64_t globalsVersion_ = 0;
};

// A mesh in GL buffers: positions, normals and uvs at attributes 0, 1, 2; a skinned mesh also
// its bone indices and weights at 7 and 8.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0, skinVbo = 0;
  bool skinned = false;
  GLsizei indexCount = 0;
  std::uint64_t version = 0;
  std::weak_ptr<Mesh> owner;
};

class GlMeshCache {
 public:
  ~GlMeshCache();
  // Uploads on first use and after the mesh changed; the VAO also reads per-instance matrices
  // from attributes 3..6 of whatever instance buffer is bound when pointInstances() runs, and a
  // skinned one its first bone (one float an instance) at 9 from pointJointBases().
  GpuMesh& get(const MeshPtr& mesh);
  static void pointInstances(GLuint instanceBuffer, std::size_t byteOffset);
  static void pointJointBases(GLuint buffer, std::size_t byteOffset);
  void purge();  // frees meshes nobody holds any more

 private:
  void upload(GpuMesh& gpu, const Mesh& mesh);
  static void uploadSkin(GpuMesh& gpu, const Mesh& mesh);
  static void release(GpuMesh& gpu);
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
};

class GlTextureCache {
 public:
  ~GlTextureCache();
  // The GL texture of a picture, uploaded again (with its mipmaps) when its version changed;
  // null, or a picture kept at its size only: white.
  GLuint get(const TexturePtr& texture);
  void purge();

 private:
  struct Entry {
    GLuint id = 0;
    std::uint64_t version = 0;
    bool mipmapped = false;
    std::weak_ptr<Texture> owner;
  };
  std::unordered_map<const Texture*, Entry> textures_;
};

}  // namespace engine
