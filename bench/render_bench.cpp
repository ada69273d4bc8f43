// Drawing costs: one frame of a place with 300 sprites at 1280 x 720 on SDL's software renderer
// (what headless runs and screenshots use), and building the sorted draw list alone, which every
// frame and every state dump pays.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/log.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "platform/sdl/backend.h"

namespace playtown {
namespace {

constexpr int kSpriteKinds = 6;

// Six 128 px props drawn as the game's are: a few shapes each, some translucent.
std::filesystem::path writeSpriteAssets() {
  const auto root = std::filesystem::temp_directory_path() / "playtown-render-bench-assets";
  std::filesystem::create_directories(root / "sprites");
  const char* fills[kSpriteKinds] = {"#e63946", "#f1c453", "#2a9d8f", "#457b9d", "#8338ec", "#fb8500"};
  for (int i = 0; i < kSpriteKinds; ++i) {
    std::ofstream(root / "sprites" / ("prop" + std::to_string(i) + ".svg"))
        << "<svg xmlns='http://www.w3.org/2000/svg' width='128' height='128'>"
        << "<rect x='8' y='40' width='112' height='80' rx='12' fill='" << fills[i] << "'/>"
        << "<circle cx='64' cy='36' r='28' fill='#ffffff' fill-opacity='0.8'/>"
        << "<path d='M20 120 L64 70 L108 120 Z' fill='#000000' fill-opacity='0.25'/></svg>";
  }
  return root;
}

RuntimeOptions optionsFor(std::filesystem::path assets) {
  RuntimeOptions options;
  options.assetRoot = std::move(assets);
  return options;
}

// A place: a camera at the default size and `count` props spread over the view on every sorting
// layer, at sizes from half a unit to two, a quarter of them turned, a few nested.
struct Place {
  Runtime runtime;
  std::unique_ptr<DisplayBackend> display;
  std::unique_ptr<SceneRenderer> renderer;

  explicit Place(int count) : runtime(optionsFor(writeSpriteAssets())) {
    logSink().setEchoLevel(LogLevel::Warning);
    runtime.setScreenSize({1280, 720});
    std::string error;
    display = createHeadlessBackend(1280, 720, &error);
    if (!display) return;
    renderer = std::make_unique<SceneRenderer>(display->graphics());
    Scene& scene = runtime.scene();
    SceneObject& eye = scene.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.setPosition({0, 0, -10});
    eye.addComponent<Camera>();
    Random random(42);
    SceneObject* holder = nullptr;
    for (int i = 0; i < count; ++i) {
      bool nested = holder && i % 5 == 0;
      SceneObject& o = scene.createObject("Prop", nested ? holder : nullptr);
      o.setPosition({random.range(-8.5f, 8.5f), random.range(-4.8f, 4.8f), 0});
      float scale = random.range(0.5f, 2.0f) / 1.28f;
      o.setLocalScale({scale, scale, 1});
      if (i % 4 == 0) o.setLocalEulerAngles({0, 0, random.range(-30.0f, 30.0f)});
      auto& sprite = o.addComponent<SpriteRenderer>();
      sprite.sprite = runtime.assets().get<Sprite>("prop" + std::to_string(i % kSpriteKinds) + ".svg");
      sprite.sortingLayerName =
          sortingLayers()[random.range(0, static_cast<int>(sortingLayers().size()) - 1)];
      sprite.setSortingOrder(random.range(0, 600));
      if (i % 7 == 0) sprite.color.a = 0.7f;
      if (!nested) holder = &o;
    }
  }
};

void BM_RenderFrameOf300Sprites(benchmark::State& state) {
  Place place(300);
  if (!place.renderer) {
    state.SkipWithError("no headless frame");
    return;
  }
  if (!place.runtime.scene().findComponent<SpriteRenderer>()->sprite) {
    state.SkipWithError("the sprites did not load");
    return;
  }
  place.renderer->render(place.runtime.scene());  // rasterises the SVGs once
  // How much of the frame the props cover, so a frame that drew nothing cannot pass as fast.
  PixelBuffer frame = place.display->readPixels();
  const Color sky = Camera::main(place.runtime.scene())->backgroundColor;
  const auto skyByte = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
  std::size_t covered = 0;
  for (std::size_t i = 0; i + 3 < frame.rgba.size(); i += 4)
    covered += std::abs(frame.rgba[i] - skyByte(sky.r)) + std::abs(frame.rgba[i + 2] - skyByte(sky.b)) > 8;
  place.display->present();
  for (auto _ : state) {
    place.renderer->render(place.runtime.scene());
    place.display->present();
  }
  state.counters["sprites"] = 300;
  state.counters["covered%"] = 100.0 * static_cast<double>(covered) / (1280.0 * 720.0);
}
BENCHMARK(BM_RenderFrameOf300Sprites)->Unit(benchmark::kMillisecond);

void BM_BuildSortedDrawList(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Place place(count);
  if (!place.renderer) {
    state.SkipWithError("no headless frame");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(place.renderer->drawList(place.runtime.scene()));
  state.counters["sprites"] = count;
}
BENCHMARK(BM_BuildSortedDrawList)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace playtown
