// playtown-soundgen <folder>: writes every game sound as a WAV file into the folder
// (assets/sounds in the repository). The output is the same on every run.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "sounds.h"
#include "wav.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: playtown-soundgen <output folder>\n");
    return 2;
  }
  std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "playtown-soundgen: cannot create %s: %s\n", folder.string().c_str(),
                 ec.message().c_str());
    return 1;
  }
  for (const auto& recipe : playtown::soundgen::recipes()) {
    auto samples = recipe.make();
    auto bytes = playtown::soundgen::encodeWav(samples, recipe.peakDb);
    std::filesystem::path file = folder / recipe.file;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "playtown-soundgen: cannot write %s\n", file.string().c_str());
      return 1;
    }
    std::printf("%s  %.2f s  %zu bytes\n", file.string().c_str(),
                static_cast<double>(samples.size()) / playtown::soundgen::kSampleRate, bytes.size());
  }
  return 0;
}
