// The floor check on a small tree of its own (tests/fixtures/floors): the runtime and the game
// may not include SDL or a backend; the backends and the hosts may.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct CheckRun {
  std::string output;
  int status = -1;
};

CheckRun checkFloors(const std::filesystem::path& root) {
  const std::filesystem::path source = PLAYTOWN_SOURCE_DIR;
  const std::string command =
      "bash '" + (source / "tools" / "check_floors.sh").string() + "' '" + root.string() + "'";
  CheckRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 512> chunk{};
  while (std::fgets(chunk.data(), chunk.size(), pipe)) run.output += chunk.data();
  run.status = ::pclose(pipe);
  return run;
}

TEST(FloorCheck, NamesEachRuntimeOrGameIncludeOfSdlOrABackendAndNothingElse) {
  const CheckRun run =
      checkFloors(std::filesystem::path(PLAYTOWN_SOURCE_DIR) / "tests" / "fixtures" / "floors");
  EXPECT_NE(run.status, 0);
  // Allowed there: the SDL backend including SDL and the recorder, the host including the SDL
  // backend, the game including the runtime.
  EXPECT_EQ(
      run.output,
      "core/prop.h: includes platform/headless/recorder.h, a backend; the runtime and the game reach it "
      "through its interfaces\n"
      "platform/render/camera.h: includes SDL_image.h; within the runtime only a backend "
      "(src/platform/sdl) sees SDL\n"
      "platform/render/camera.h: includes platform/sdl/window.h, a backend; the runtime and the game reach "
      "it through its interfaces\n");
}

}  // namespace
