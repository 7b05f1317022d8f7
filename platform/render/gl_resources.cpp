/*
 * Turns shader text, meshes and pictures into GL objects and keeps them for reuse between draws. A
 * program is compiled and linked once, then remembers uniform locations and types so later sets
 * skip the driver query. The mesh and texture caches share one scheme: entries are keyed by raw
 * address, a version number decides when data is uploaded again, and a weak pointer tells whether
 * the source still lives. Purging frees entries whose source died. All of it, destructors
 * included, needs a current GL context.
 */
#include "platform/render/gl_resources.h"

#include <cstring>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/log.h"
#include "platform/render/shader.h"

namespace engine {

const std::string& glslPrelude() {
  // The choice is made on the first call and kept for later ones, so a GL context must be current
  // by then.
  static const std::string prelude =
      epoxy_is_desktop_gl() ? std::string("#version 330 core\n")
                            : std::string(
                                  "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                  "precision highp sampler2DShadow;\n");
  return prelude;
}

namespace {
GLuint compile(GLenum stage, const std::string& body, const std::string& label) {
  // GLSL wants the #version line ahead of everything else, so the prelude goes in front and bodies
  // must not bring their own.
  std::string source = glslPrelude() + body;
  const char* text = source.c_str();
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    logError(str("Shader '", label, "' (", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                 ") didn't compile: ", info));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}
}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const std::string& label, const std::string& vertexBody,
                      const std::string& fragmentBody) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertexBody, label);
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentBody, label);
  // Both stages are compiled before this test, so one build logs the errors of both. Whichever
  // stage did compile is freed here.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader merely marks it; GL frees it together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    glGetProgramInfoLog(program, sizeof info, nullptr, info);
    logError(str("Shader '", label, "' didn't link: ", info));
    glDeleteProgram(program);
    return false;
  }
  // Stored after a successful link, so a first build that fails leaves valid() false.
  // readUniformTypes() queries id_ and therefore has to follow.
  id_ = program;
  readUniformTypes();
  return true;
}

void GlProgram::use() {
  glUseProgram(id_);
}

// A name the program lacks is cached too, as -1, which the glUniform calls silently ignore.
// Callers can thus set uniforms that a shader variant doesn't use.
GLint GlProgram::location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  GLint loc = glGetUniformLocation(id_, name);
  locations_.emplace(name, loc);
  return loc;
}

// Like the other setters, this writes to the program currently in use, so use() must come first.
void GlProgram::set(const char* name, int v) {
  glUniform1i(location(name), v);
}
void GlProgram::set(const char* name, float v) {
  glUniform1f(location(name), v);
}
void GlProgram::set(const char* name, const Vec2& v) {
  glUniform2fv(location(name), 1, &v.x);
}
void GlProgram::set(const char* name, const Vec3& v) {
  glUniform3fv(location(name), 1, &v.x);
}
void GlProgram::set(const char* name, const Vec4& v) {
  glUniform4fv(location(name), 1, &v.x);
}
void GlProgram::set(const char* name, const Mat4& v) {
  glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(v));
}
// A count of zero returns before v[0] is touched, so an empty list may come with a null pointer.
void GlProgram::setArray(const char* name, const Vec4* v, int count) {
  if (count > 0) glUniform4fv(location(name), count, &v[0].x);
}

// Call after use(), since the values go to the bound program. Uniforms keep their values inside
// the program, so nothing is sent again until the global version moves.
void GlProgram::sendGlobals() {
  if (globalsVersion_ == Shader::globalsVersion()) return;
  globalsVersion_ = Shader::globalsVersion();
  for (const auto& [name, value] : Shader::globals()) {
    auto type = uniformTypes_.find(name);
    if (type == uniformTypes_.end()) continue;
    GLint loc = location(name.c_str());
    // The declared type decides how many components the uniform takes.
    switch (type->second) {
      case GL_FLOAT:
        glUniform1f(loc, value.x);
        break;
      case GL_FLOAT_VEC2:
        glUniform2fv(loc, 1, &value.x);
        break;
      case GL_FLOAT_VEC3:
        glUniform3fv(loc, 1, &value.x);
        break;
      case GL_FLOAT_VEC4:
        glUniform4fv(loc, 1, &value.x);
        break;
      default:
        break;
    }
  }
}

// Records what the linker kept: a uniform that is declared but has no effect is usually absent,
// and sendGlobals() then skips it.
void GlProgram::readUniformTypes() {
  GLint count = 0;
  glGetProgramiv(id_, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char name[256] = {};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(id_, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
    uniformTypes_.emplace(name, type);
  }
}

// ---- Meshes ----

void GlMeshCache::release(GpuMesh& gpu) {
  // Resetting the struct clears the names, so releasing it again would delete nothing; GL ignores
  // name 0.
  glDeleteVertexArrays(1, &gpu.vao);
  glDeleteBuffers(1, &gpu.vbo);
  glDeleteBuffers(1, &gpu.ibo);
  if (gpu.skinVbo) glDeleteBuffers(1, &gpu.skinVbo);
  gpu = {};
}

GlMeshCache::~GlMeshCache() {
  for (auto& [key, gpu] : meshes_) release(gpu);
}

GpuMesh& GlMeshCache::get(const MeshPtr& mesh) {
  // Creates an empty entry for an unknown mesh. The returned reference survives later insertions
  // but not a purge() that erases this entry.
  GpuMesh& gpu = meshes_[mesh.get()];
  // The same address may come back for a new mesh once the old one died.
  if (gpu.vao && (gpu.owner.expired() || gpu.owner.lock() != mesh)) gpu.version = 0;
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
  }
  // Upload refills the existing buffers, so a changed mesh keeps its GL names.
  if (gpu.version != mesh->version()) upload(gpu, *mesh);
  gpu.owner = mesh;
  return gpu;
}

void GlMeshCache::upload(GpuMesh& gpu, const Mesh& mesh) {
  std::vector<float> vertices;
  vertices.reserve(mesh.positions.size() * 8);
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    // Normals and uvs may be shorter than positions; the gaps get an upward normal and uv (0, 0).
    Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : vec3::up;
    Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0);
    vertices.insert(vertices.end(), {mesh.positions[i].x, mesh.positions[i].y, mesh.positions[i].z,
                                     n.x, n.y, n.z, uv.x, uv.y});
  }
  // The VAO is bound first because it records the attribute pointers and the index buffer binding
  // made below.
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
               vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  // One vertex is 8 floats, 32 bytes: position at byte 0, normal at 12, uv at 24.
  const GLsizei stride = 8 * sizeof(float);
  for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(6 * sizeof(float)));
  // Divisor 1 advances these four matrix columns once an instance instead of once a vertex. Their
  // pointers are set by pointInstances() before a draw.
  for (GLuint a = 3; a < 7; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  uploadSkin(gpu, mesh);
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
  gpu.version = mesh.version();
}

// Bone indices as four bytes and weights as four floats, 20 bytes a vertex.
void GlMeshCache::uploadSkin(GpuMesh& gpu, const Mesh& mesh) {
  gpu.skinned = mesh.skinned();
  // The VAO remembers enabled arrays, so a mesh that was skinned at an earlier upload must have
  // them switched off.
  if (!gpu.skinned) {
    for (GLuint a = 7; a < 10; ++a) glDisableVertexAttribArray(a);
    return;
  }
  constexpr std::size_t kStride = 4 + 4 * sizeof(float);
  std::vector<std::uint8_t> bytes(mesh.positions.size() * kStride);
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    std::uint8_t* v = bytes.data() + i * kStride;
    const JointIndices& j = mesh.joints[i];
    v[0] = j.x;
    v[1] = j.y;
    v[2] = j.z;
    v[3] = j.w;
    // A vertex without weights follows its first bone entirely.
    Vec4 w = i < mesh.weights.size() ? mesh.weights[i] : Vec4(1, 0, 0, 0);
    std::memcpy(v + 4, &w.x, sizeof w);
  }
  if (!gpu.skinVbo) glGenBuffers(1, &gpu.skinVbo);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.skinVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(7);
  // The integer form of the call is required: the shader reads a uvec4, and the plain form would
  // convert the bytes to floats.
  glVertexAttribIPointer(7, 4, GL_UNSIGNED_BYTE, kStride, nullptr);
  glEnableVertexAttribArray(8);
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(4));
  glEnableVertexAttribArray(9);
  glVertexAttribDivisor(9, 1);
}

// Changes the bound VAO, so bind the mesh's own first. The offset starts a batch inside a shared
// buffer: instance 10 begins at byte 40.
void GlMeshCache::pointJointBases(GLuint buffer, std::size_t byteOffset) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glVertexAttribPointer(9, 1, GL_FLOAT, GL_FALSE, sizeof(float),
                        reinterpret_cast<const void*>(byteOffset));
}

// Needs the mesh's VAO bound as well. With 64 bytes a matrix, a batch starting at instance 10 has
// its columns at bytes 640, 656, 672 and 688.
void GlMeshCache::pointInstances(GLuint instanceBuffer, std::size_t byteOffset) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  for (GLuint i = 0; i < 4; ++i) {
    glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                          reinterpret_cast<const void*>(byteOffset + i * sizeof(Vec4)));
  }
}

void GlMeshCache::purge() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      release(it->second);
      // erase() hands back the next iterator, since the erased one is no longer usable.
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- Textures ----

GlTextureCache::~GlTextureCache() {
  for (auto& [key, e] : textures_) glDeleteTextures(1, &e.id);
}

// Leaves the texture bound to the active texture unit, so the caller selects the unit beforehand.
GLuint GlTextureCache::get(const TexturePtr& texture) {
  const TexturePtr& t = texture && texture->hasPixels() ? texture : Texture::white();
  Entry& e = textures_[t.get()];
  // A dead or different owner means the address was reused; version 0 marks the stored pixels as
  // stale while the GL name is kept.
  if (e.id && (e.owner.expired() || e.owner.lock() != t)) e.version = 0;
  if (!e.id) glGenTextures(1, &e.id);
  glBindTexture(GL_TEXTURE_2D, e.id);
  if (e.version != t->version()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t->pixels().data());
    e.version = t->version();
    // A new base level leaves the smaller levels outdated, so they must be built again.
    e.mipmapped = false;
  }
  // Tested apart from the upload, so switching mipmaps on later works without a new picture
  // version.
  if (t->mipmaps && !e.mipmapped) {
    glGenerateMipmap(GL_TEXTURE_2D);
    e.mipmapped = true;
  }
  // Cheap to set every bind, and the flags may change without a new version.
  GLint filter = t->filterLinear ? GL_LINEAR : GL_NEAREST;
  GLint minFilter = filter;
  // Bilinear in the nearer mip level: half the texel reads of trilinear on a software renderer.
  if (t->mipmaps)
    minFilter = t->filterLinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  // Magnification has no mip modes, hence the plain filter here.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  e.owner = t;
  return e.id;
}

void GlTextureCache::purge() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
