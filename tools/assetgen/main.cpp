// assetgen: writes the game's generated files.
//   assetgen <output dir>        every sound as a WAV file, plus clips.txt naming them
//   assetgen --art <asset dir>   models/<name>.glb and textures/<name>.png, plus art.txt
//   assetgen --list              name and length of each sound, name and size of each model
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/assetgen/image.h"
#include "tools/assetgen/models.h"
#include "tools/assetgen/recipe.h"

namespace {

int list() {
  for (const assetgen::Recipe& r : assetgen::catalogue()) {
    std::printf("%-22s %6.3f s%s\n", r.name.c_str(), r.seconds,
                r.looping == assetgen::Looping::None ? "" : "  loop");
  }
  for (const assetgen::ModelRecipe& m : assetgen::modelCatalogue()) {
    assetgen::GltfBuilder b;
    m.make(b);
    std::printf("models/%-15s %5d triangles\n", (m.name + ".glb").c_str(), b.triangleCount());
  }
  for (const assetgen::TextureRecipe& t : assetgen::textureCatalogue()) {
    std::printf("textures/%s.png\n", t.name.c_str());
  }
  return 0;
}

int writeSounds(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::ofstream index(dir / "clips.txt", std::ios::trunc);
  for (const assetgen::Recipe& r : assetgen::catalogue()) {
    auto path = (dir / (r.name + ".wav")).string();
    if (!engine::writeWavFile(path, assetgen::render(r))) {
      std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
      return 1;
    }
    index << r.name << '\n';
  }
  // Written last: the build treats this file as the sign that all sounds are there.
  index.close();
  if (!index) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", (dir / "clips.txt").string().c_str());
    return 1;
  }
  return 0;
}

int writeArt(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir / "models", ec);
  std::filesystem::create_directories(dir / "textures", ec);
  std::ofstream index(dir / "art.txt", std::ios::trunc);
  for (const assetgen::TextureRecipe& t : assetgen::textureCatalogue()) {
    std::string rel = "textures/" + t.name + ".png";
    if (!assetgen::writePng(assetgen::textureNamed(t.name), (dir / rel).string())) {
      std::fprintf(stderr, "assetgen: cannot write %s\n", (dir / rel).string().c_str());
      return 1;
    }
    index << rel << '\n';
  }
  for (const assetgen::ModelRecipe& m : assetgen::modelCatalogue()) {
    std::string rel = "models/" + m.name + ".glb";
    assetgen::GltfBuilder b;
    m.make(b);
    if (!b.writeGlb((dir / rel).string())) {
      std::fprintf(stderr, "assetgen: cannot write %s\n", (dir / rel).string().c_str());
      return 1;
    }
    index << rel << '\n';
  }
  // Written last: the build treats this file as the sign that all art is there.
  index.close();
  if (!index) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", (dir / "art.txt").string().c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string first = argc > 1 ? argv[1] : "";
  if (argc == 2 && first == "--list") return list();
  if (argc == 3 && first == "--art") return writeArt(argv[2]);
  if (argc != 2 || first.empty() || first[0] == '-') {
    std::fprintf(stderr,
                 "usage: assetgen <sound dir> | assetgen --art <asset dir> | assetgen --list\n");
    return 2;
  }
  return writeSounds(argv[1]);
}
