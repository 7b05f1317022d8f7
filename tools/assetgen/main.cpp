// assetgen: writes every sound of the game as a WAV file, plus clips.txt naming them.
//   assetgen <output dir>    write the files
//   assetgen --list          print name and length of each sound
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/assetgen/recipe.h"

namespace {

int list() {
  for (const assetgen::Recipe& r : assetgen::catalogue()) {
    std::printf("%-22s %6.3f s%s\n", r.name.c_str(), r.seconds,
                r.looping == assetgen::Looping::None ? "" : "  loop");
  }
  return 0;
}

int write(const std::filesystem::path& dir) {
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

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--list") return list();
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: assetgen <output dir> | assetgen --list\n");
    return 2;
  }
  return write(argv[1]);
}
