#include "app/command_line.h"

#include <charconv>

namespace playtown {

namespace {

template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

}  // namespace

const char* commandLineHelp() {
  return "usage: playtown [options]\n"
         "  --scene NAME        open this scene (default: the bedroom)\n"
         "  --headless          run without a window at a fixed frame time\n"
         "  --frames N          headless: run N frames and exit\n"
         "  --seconds S         headless: run S seconds of game frames and exit\n"
         "  --frame-time S      headless frame length in seconds (default 1/60)\n"
         "  --seed N            seed of the game's random numbers (default 1)\n"
         "  --data-dir DIR      where preferences and saves live (default: the user's data folder)\n"
         "  --assets DIR        the assets folder (default: the game's own)\n"
         "  --list-scenes       print the scene names, one a line\n"
         "  --validate [NAME..] check scene files (all shipped scenes without names) and exit\n"
         "  --help              this text\n";
}

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string* error) {
  CommandLine cl;
  auto fail = [&](std::string why) -> std::optional<CommandLine> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") cl.headless = true;
    else if (a == "--list-scenes") cl.listScenes = true;
    else if (a == "--help" || a == "-h") cl.help = true;
    else if (a == "--validate") {
      cl.validate = true;
      while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) cl.validateScenes.push_back(args[++i]);
    } else if (a == "--scene") {
      if (!value(cl.scene)) return fail("--scene needs a scene name");
    } else if (a == "--data-dir") {
      if (!value(cl.dataDir)) return fail("--data-dir needs a folder");
    } else if (a == "--assets") {
      if (!value(cl.assetRoot)) return fail("--assets needs a folder");
    } else if (a == "--frames") {
      int n = 0;
      if (!value(v) || !parseNumber(v, n) || n < 0) return fail("--frames needs a whole number >= 0");
      cl.frames = n;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v) || !parseNumber(v, s) || !(s >= 0)) return fail("--seconds needs a number >= 0");
      cl.seconds = s;
    } else if (a == "--frame-time") {
      float s = 0;
      if (!value(v) || !parseNumber(v, s) || !(s > 0 && s <= 1)) return fail("--frame-time needs seconds in (0, 1]");
      cl.frameTime = s;
    } else if (a == "--seed") {
      if (!value(v) || !parseNumber(v, cl.seed)) return fail("--seed needs a whole number >= 0");
    } else {
      return fail("unknown option " + a + " (see --help)");
    }
  }
  if ((cl.frames || cl.seconds) && !cl.headless) return fail("--frames and --seconds go with --headless");
  return cl;
}

}  // namespace playtown
