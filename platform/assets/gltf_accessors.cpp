// Reads glTF accessors safely: every byte read is checked against its buffer first.
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/assets/gltf_parts.h"

namespace engine::gltf {
namespace {

// More elements than any model of this game needs; stops a forged count from eating memory.
constexpr std::size_t kMaxElements = std::size_t{1} << 24;

std::string name(int accessor) {
  return "accessor " + std::to_string(accessor);
}

// The reference points into the model, so it is good only while the model lives. tinygltf marks a
// missing reference with -1, which fails here just like a number past the end.
const tinygltf::Accessor& accessorAt(const tinygltf::Model& file, int accessor) {
  if (accessor < 0 || accessor >= static_cast<int>(file.accessors.size())) {
    throw ImportError("no " + name(accessor));
  }
  return file.accessors[static_cast<std::size_t>(accessor)];
}

// The bytes a buffer view covers, checked against its buffer.
const std::uint8_t* viewBytes(const tinygltf::Model& file, int view, std::size_t& length) {
  if (view < 0 || view >= static_cast<int>(file.bufferViews.size())) {
    throw ImportError("no buffer view " + std::to_string(view));
  }
  const tinygltf::BufferView& bv = file.bufferViews[static_cast<std::size_t>(view)];
  if (bv.buffer < 0 || bv.buffer >= static_cast<int>(file.buffers.size())) {
    throw ImportError("buffer view " + std::to_string(view) + " names no buffer");
  }
  const auto& data = file.buffers[static_cast<std::size_t>(bv.buffer)].data;
  // The offset is tested first so that the subtraction cannot wrap below zero. Adding offset and
  // length instead could overflow. With 100 bytes of data, an offset of 40 and a length of 70, 70
  // > 60 throws.
  if (bv.byteOffset > data.size() || bv.byteLength > data.size() - bv.byteOffset) {
    throw ImportError("buffer view " + std::to_string(view) + " runs past its buffer");
  }
  length = bv.byteLength;
  return data.data() + bv.byteOffset;
}

// The caller must have checked that the component's bytes are there; runOf does that. A double
// holds each float and each 32-bit integer exactly, so one return type serves floats and indices
// alike. The values are copied with memcpy because p need not be aligned for its type.
double readComponent(const std::uint8_t* p, int type, bool normalized) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
      float f;
      std::memcpy(&f, p, 4);
      return f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return normalized ? p[0] / 255.0 : p[0];
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
      auto v = static_cast<std::int8_t>(p[0]);
      // Signed bytes reach one step further down than up: -128 / 127.0 is about -1.008, so the
      // result is clamped to -1.
      return normalized ? std::max(v / 127.0, -1.0) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      std::uint16_t v;
      std::memcpy(&v, p, 2);
      return normalized ? v / 65535.0 : v;
    }
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
      std::int16_t v;
      std::memcpy(&v, p, 2);
      return normalized ? std::max(v / 32767.0, -1.0) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
      std::uint32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
    default:
      // tinygltf also knows sizes for signed 32-bit integers and doubles, so those pass the size
      // test in readDense and are stopped here.
      throw ImportError("unsupported component type " + std::to_string(type));
  }
}

// A run of `count` elements of `width` components packed with `stride` bytes from `start`.
struct Run {
  const std::uint8_t* start;
  std::size_t available;  // bytes from start
  // Distance between the starts of neighbouring elements; larger than one element when attributes
  // are interleaved.
  std::size_t stride;
  std::size_t count;
};

// Checks the whole run once, so that the loops over it need no test of their own. The last element
// needs only its own size, not a full stride: 3 elements of 12 bytes at a stride of 16 need 2 * 16
// + 12 = 44 bytes, not 48.
Run runOf(const tinygltf::Model& file, int view, std::size_t offset, std::size_t count,
          std::size_t elementSize, std::size_t stride, const std::string& what) {
  std::size_t length = 0;
  const std::uint8_t* bytes = viewBytes(file, view, length);
  // The order of the tests matters. The first keeps length - offset from wrapping, and the
  // division shows that (count - 1) * stride fits before the product is formed. The stride must
  // not be zero; both callers pass one of at least one component.
  if (count > 0 && (offset > length || (count - 1) > (length - offset) / stride ||
                    (count - 1) * stride + elementSize > length - offset)) {
    throw ImportError(what + " reads past its buffer view");
  }
  return {bytes + offset, length - offset, stride, count};
}

// Fills out with count * width numbers, element after element, whatever the stride in the file
// was.
void readDense(const tinygltf::Model& file, const tinygltf::Accessor& a, int width,
               const std::string& what, std::vector<double>& out) {
  int componentSize =
      tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
  if (componentSize <= 0) throw ImportError(what + " has an unknown component type");
  // Must come before the zeros below are allocated: without a buffer view there are no bytes to
  // hold the count against.
  if (a.count > kMaxElements) throw ImportError(what + " has too many elements");
  if (a.bufferView < 0) {  // no data: zeros, possibly replaced by sparse values
    out.assign(a.count * static_cast<std::size_t>(width), 0.0);
    return;
  }
  auto elementSize = static_cast<std::size_t>(componentSize * width);
  std::size_t stride = elementSize;
  // A stride of 0 in the view means tightly packed elements. Positions of 12 bytes interleaved
  // with normals of 12 have a stride of 24 instead. A view number that is too large is passed on
  // as it is, and viewBytes throws for it.
  if (static_cast<std::size_t>(a.bufferView) < file.bufferViews.size()) {
    std::size_t given = file.bufferViews[static_cast<std::size_t>(a.bufferView)].byteStride;
    if (given) stride = given;
  }
  Run run = runOf(file, a.bufferView, a.byteOffset, a.count, elementSize, stride, what);
  out.assign(a.count * static_cast<std::size_t>(width), 0.0);
  for (std::size_t i = 0; i < run.count; ++i) {
    const std::uint8_t* e = run.start + i * run.stride;
    for (int c = 0; c < width; ++c) {
      out[i * static_cast<std::size_t>(width) + static_cast<std::size_t>(c)] =
          readComponent(e + c * componentSize, a.componentType, a.normalized);
    }
  }
}

// Overwrites single elements of what readDense produced. It must run second: out has to hold count
// * width numbers already, and the component type has to be one whose size is known.
void applySparse(const tinygltf::Model& file, const tinygltf::Accessor& a, int width,
                 const std::string& what, std::vector<double>& out) {
  if (!a.sparse.isSparse) return;
  // The sparse count is signed, so it is tested for a negative value before the cast turns it into
  // a huge one.
  if (a.sparse.count < 0 || static_cast<std::size_t>(a.sparse.count) > a.count) {
    throw ImportError(what + " has more sparse values than elements");
  }
  auto count = static_cast<std::size_t>(a.sparse.count);
  int indexType = a.sparse.indices.componentType;
  int indexSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(indexType));
  // With only unsigned types allowed, readComponent returns a whole number of 0 or more and the
  // cast to an index below is exact.
  if (indexType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
      indexType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
      indexType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
    throw ImportError(what + " has sparse indices of a wrong type");
  }
  int componentSize =
      tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
  auto valueSize = static_cast<std::size_t>(componentSize * width);
  Run indices = runOf(file, a.sparse.indices.bufferView,
                      static_cast<std::size_t>(std::max(a.sparse.indices.byteOffset, 0)), count,
                      static_cast<std::size_t>(indexSize), static_cast<std::size_t>(indexSize),
                      what + "'s sparse indices");
  Run values = runOf(file, a.sparse.values.bufferView,
                     static_cast<std::size_t>(std::max(a.sparse.values.byteOffset, 0)), count,
                     valueSize, valueSize, what + "'s sparse values");
  for (std::size_t i = 0; i < count; ++i) {
    auto index = static_cast<std::size_t>(
        readComponent(indices.start + i * indices.stride, indexType, false));
    // Tested before the write, because out has no element for it. When an index comes twice, the
    // later value stays.
    if (index >= a.count) throw ImportError(what + " has a sparse index out of range");
    for (int c = 0; c < width; ++c) {
      out[index * static_cast<std::size_t>(width) + static_cast<std::size_t>(c)] = readComponent(
          values.start + i * values.stride + c * componentSize, a.componentType, a.normalized);
    }
  }
}

std::vector<double> readAll(const tinygltf::Model& file, int accessor, int width) {
  const tinygltf::Accessor& a = accessorAt(file, accessor);
  std::string what = name(accessor);
  // After this test the result's length is a multiple of width, which callers rely on when they
  // step through it. A VEC3 accessor gives 3 and a MAT4 gives 16; an unknown type gives -1 and is
  // refused too.
  if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type)) != width) {
    throw ImportError(
        what + " has " +
        std::to_string(tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type))) +
        " numbers an element, expected " + std::to_string(width));
  }
  std::vector<double> out;
  readDense(file, a, width, what, out);
  applySparse(file, a, width, what, out);
  return out;
}

}  // namespace

// The count as the file declares it; no data is read and no limit is applied.
std::size_t accessorCount(const tinygltf::Model& file, int accessor) {
  return accessorAt(file, accessor).count;
}

std::vector<float> readFloats(const tinygltf::Model& file, int accessor, int width) {
  std::vector<double> all = readAll(file, accessor, width);
  std::vector<float> out(all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Only FLOAT components can hold a NaN or an infinity; the integer types are finite in any
    // case.
    if (!std::isfinite(all[i]))
      throw ImportError(name(accessor) + " holds a number that is not finite");
    out[i] = static_cast<float>(all[i]);
  }
  return out;
}

std::vector<std::uint32_t> readUints(const tinygltf::Model& file, int accessor, int width) {
  const tinygltf::Accessor& a = accessorAt(file, accessor);
  // Normalized integers would come back as fractions, a byte of 255 as 1.0, and the cast to whole
  // numbers would spoil them.
  if (a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT || a.normalized) {
    throw ImportError(name(accessor) + " should hold whole numbers");
  }
  std::vector<double> all = readAll(file, accessor, width);
  std::vector<std::uint32_t> out(all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Signed bytes and shorts pass the type test above, so a negative value can get this far.
    // Casting it to an unsigned type would be undefined.
    if (all[i] < 0) throw ImportError(name(accessor) + " holds a negative index");
    out[i] = static_cast<std::uint32_t>(all[i]);
  }
  return out;
}

// Flips X on both sides of m, so that mirroring a point and then applying the result equals
// applying m and then mirroring. A translation of (2, 3, 4) becomes (-2, 3, 4), while an X scale
// is flipped twice and stays as it was.
Mat4 mirror(const Mat4& m) {
  Mat4 s(1.0f);
  s[0][0] = -1.0f;
  return s * m * s;
}

}  // namespace engine::gltf
