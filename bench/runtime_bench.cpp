// The runtime's own costs: loading a scene of 1,000 objects from its file up to the end of the
// first frame (awake, enable, start), and one frame of 1,000 objects that have nothing to do.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/type_registry.h"

namespace playtown {
namespace {

// What most objects of a place are between touches: a component with fields and nothing to do.
class IdleProp : public Component {
 public:
  static void describe(TypeBuilder<IdleProp>& t) {
    t.field("weight", &IdleProp::weight).field("label", &IdleProp::label);
  }
  float weight = 1;
  std::string label;

 protected:
  void update() override { benchmark::DoNotOptimize(weight); }
};

PLAYTOWN_REGISTER_COMPONENT(IdleProp)

constexpr int kObjectsPerShelf = 10;

// 100 shelves of 10 props each: 1,000 objects below 100 roots, each with one component.
std::filesystem::path writeThousandObjectScene() {
  const auto root = std::filesystem::temp_directory_path() / "playtown-bench-assets";
  std::filesystem::create_directories(root / "scenes");
  std::ofstream out(root / "scenes" / "Thousand.json");
  out << R"({"scene": "Thousand", "objects": [)";
  for (int shelf = 0; shelf < 100; ++shelf) {
    out << (shelf ? "," : "") << R"({"name": "Shelf", "position": [)" << shelf * 0.5
        << R"(, 0], "children": [)";
    for (int prop = 0; prop < kObjectsPerShelf - 1; ++prop) {
      out << (prop ? "," : "") << R"({"name": "Prop", "position": [0, )" << prop * 0.2
          << R"(], "components": [{"type": "IdleProp", "weight": 2, "label": "toy"}]})";
    }
    out << R"(], "components": [{"type": "IdleProp"}]})";
  }
  out << "]}";
  return root;
}

struct QuietLog {
  QuietLog() { logSink().setEchoLevel(LogLevel::Warning); }
};

void BM_LoadAndStartThousandObjects(benchmark::State& state) {
  static QuietLog quiet;
  const auto assets = writeThousandObjectScene();
  RuntimeOptions options;
  options.assetRoot = assets;
  Runtime runtime(options);
  for (auto _ : state) {
    if (!runtime.loadScene("Thousand")) state.SkipWithError("the scene did not load");
    runtime.tick();
  }
  state.counters["objects"] = static_cast<double>(runtime.scene().objectCount());
}
BENCHMARK(BM_LoadAndStartThousandObjects)->Unit(benchmark::kMillisecond);

void BM_TickThousandIdleObjects(benchmark::State& state) {
  static QuietLog quiet;
  const auto assets = writeThousandObjectScene();
  RuntimeOptions options;
  options.assetRoot = assets;
  Runtime runtime(options);
  if (!runtime.loadScene("Thousand")) state.SkipWithError("the scene did not load");
  runtime.tick();
  for (auto _ : state) runtime.tick();
  state.counters["objects"] = static_cast<double>(runtime.scene().objectCount());
}
BENCHMARK(BM_TickThousandIdleObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace playtown
