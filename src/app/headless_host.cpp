#include "app/headless_host.h"

#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>

#include "app/host.h"
#include "app/monkey.h"
#include "app/startup_clock.h"
#include "core/analytics_sender.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/render/scene_renderer.h"
#include "platform/runtime.h"
#include "platform/script/offscreen_view.h"
#include "platform/script/script_runner.h"
#include "platform/script/state_dump.h"

namespace playtown {

namespace {

bool play(Runtime& runtime, const CommandLine& commandLine, Script script, OffscreenView* view,
          std::ostream& err) {
  ScriptRunner runner(runtime, std::move(script), view);
  if (runner.run()) return true;
  err << "playtown: " << commandLine.script << ": " << runner.error() << '\n';
  return false;
}

bool writeOutputs(Runtime& runtime, const CommandLine& commandLine, OffscreenView* view, std::ostream& err) {
  std::string why;
  if (!commandLine.dump.empty() && !writeStateDump(runtime, commandLine.dump, &why)) {
    err << "playtown: " << why << '\n';
    return false;
  }
  if (!commandLine.screenshot.empty() && !view->saveScreenshot(runtime, commandLine.screenshot, &why)) {
    err << "playtown: " << why << '\n';
    return false;
  }
  return true;
}

// The first frame: one tick and one drawing, as the window would present it; then where the
// time went, from the moments the load began and ended.
void reportFirstFrame(Runtime& runtime, HostSystems& systems, double loadStart, double loadEnd) {
  runtime.tick();
  const double ticked = millisecondsSinceProcessStart();
  systems.renderer->render(runtime.scene());
  const double drawn = millisecondsSinceProcessStart();
  std::cout << std::fixed << std::setprecision(1) << "playtown: first frame drawn " << drawn
            << " ms after start\n"
            << "playtown: start-up: " << loadStart << " ms to the runtime and the offscreen frame, "
            << loadEnd - loadStart << " ms loading the scene, " << ticked - loadEnd << " ms its first frame, "
            << drawn - ticked << " ms the first drawing\n";
}

bool playMonkey(Runtime& runtime, const CommandLine& commandLine, HostSystems& systems, std::ostream& err) {
  const MonkeyReport report = runMonkey(runtime, systems.input, *commandLine.monkey, commandLine.seed);
  if (report.ok) {
    std::cout << "playtown: monkey played " << report.steps << " gestures in " << report.frames
              << " frames; the place stayed sound, and came back as saved " << report.restoresChecked
              << " times\n";
    return true;
  }
  err << "playtown: monkey found a fault with --seed " << commandLine.seed << " at " << report.failure
      << '\n';
  return false;
}

}  // namespace

int runHeadless(const CommandLine& commandLine, Backend& backend, std::ostream& err) {
  // The script is read before anything runs, so a typo in it costs no scene load.
  std::optional<Script> script;
  if (!commandLine.script.empty()) {
    std::string why;
    script = readScriptFile(commandLine.script, &why);
    if (!script) {
      err << "playtown: " << why << '\n';
      return 1;
    }
  }

  Runtime runtime(runtimeOptions(commandLine, nullptr));
  AnalyticsSender::Attachment analytics(runtime);
  runtime.setScreenSize({static_cast<float>(commandLine.width), static_cast<float>(commandLine.height)});

  // Only a run that may take a picture pays for an offscreen frame; the renderer also gives the
  // state dump its draw order.
  std::unique_ptr<OffscreenView> view;
  if (script || commandLine.timing || !commandLine.screenshot.empty() || !commandLine.dump.empty()) {
    std::string why;
    view = OffscreenView::create(backend, commandLine.width, commandLine.height, &why);
    if (!view) {
      err << "playtown: cannot make the offscreen frame: " << why << '\n';
      return 1;
    }
  }
  HostSystems systems =
      addHostSystems(runtime, std::make_unique<RecordingAudioDevice>(), view ? &view->graphics() : nullptr);
  chooseAds(runtime, commandLine, false);

  const double loadStart = millisecondsSinceProcessStart();
  if (!loadStartScene(runtime, commandLine.scene, err)) return 1;
  if (commandLine.timing) reportFirstFrame(runtime, systems, loadStart, millisecondsSinceProcessStart());
  bool ok = true;
  if (commandLine.monkey)
    ok = playMonkey(runtime, commandLine, systems, err);
  else if (script)
    ok = play(runtime, commandLine, std::move(*script), view.get(), err);
  else if (commandLine.seconds)
    runtime.runSeconds(*commandLine.seconds);
  else
    runtime.runFrames(commandLine.frames.value_or(1));
  // The dump and the picture show where a failed script stopped, which is what one wants to see.
  ok = writeOutputs(runtime, commandLine, view.get(), err) && ok;
  // The run ends as a closed window does: the place may save its arrangement.
  runtime.appLeaving().raise();
  runtime.analytics().flush();
  return ok ? 0 : 1;
}

}  // namespace playtown
