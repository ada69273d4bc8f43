/*
 * Reads the arguments from left to right into one CommandLine, then checks which options may stand
 * together. An option that takes a value gets it through one local helper, which also moves the
 * loop past it; numbers must then parse in full and lie in range. The first failure ends the parse
 * with its reason and no CommandLine, so a caller never sees a half-filled one. The help text is a
 * separate literal, so a new option has to be added there as well as in the parser.
 */
#include "app/command_line.h"

#include <charconv>

namespace playtown {

namespace {

// A day of game time: far beyond any test or script, and safe to count in frames.
constexpr double kMaxSeconds = 86400;

// from_chars takes no leading space or plus sign and ignores the locale. The p == end test makes
// it use up the whole text: "12px" stops at the p and is refused, as are an empty text and a
// number too large for T.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// "1280x720" splits at index 4 into "1280" and "720"; "1280x720x2" fails because "720x2" is not
// wholly a number. width may already be overwritten when height fails, but the parse then returns
// no CommandLine.
bool parseSize(const std::string& text, int& width, int& height) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  return parseNumber(text.substr(0, x), width) && parseNumber(text.substr(x + 1), height) && width > 0 &&
         height > 0;
}

}  // namespace

const char* commandLineHelp() {
  return "usage: playtown [options]\n"
         "  --scene NAME        open this scene (default: the bedroom)\n"
         "  --headless          run without a window at a fixed frame time\n"
         "  --frames N          headless: run N frames and exit\n"
         "  --seconds S         headless: run S seconds of game frames and exit\n"
         "  --frame-time S      headless frame length in seconds (default 1/60)\n"
         "  --script FILE       headless: play the JSON list of steps in FILE (docs/scripting.md)\n"
         "  --dump FILE         headless: write the state dump to FILE at the end\n"
         "  --screenshot FILE   headless: write a PNG of the last frame to FILE at the end\n"
         "  --size WxH          headless frame size, or the window's first size (default 1280x720)\n"
         "  --seed N            seed of the game's random numbers (default 1)\n"
         "  --data-dir DIR      where preferences and saves live (default: the user's data folder in a\n"
         "                      window; headless runs keep everything in memory)\n"
         "  --offline           the device reports no network (no ads, no online features)\n"
         "  --ads house|none    the ads: the game's own cards (the window's default) or none\n"
         "  --monkey S          headless: play by itself for S seconds (random taps, drags, presses,\n"
         "                      pans), checking the place after every frame; exits 1 at the first fault\n"
         "  --timing            print the time from process start to the first frame drawn\n"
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
    // An option's value never starts with "--": `--scene --headless` lacks its scene name.
    auto value = [&](std::string& out) {
      // Only a leading "--" marks the next word as an option, so "-5" counts as a value and is
      // left to the number checks: --frames -5 fails on n < 0.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
      // Stepping i here keeps the loop from reading the value as an option of its own.
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--list-scenes") {
      cl.listScenes = true;
    } else if (a == "--offline") {
      cl.offline = true;
    } else if (a == "--ads") {
      if (!value(v) || (v != "house" && v != "none")) return fail("--ads needs house or none");
      cl.ads = v;
    } else if (a == "--timing") {
      cl.timing = true;
    } else if (a == "--monkey") {
      double s = 0;
      // The range is tested as a negated "inside" because from_chars accepts "nan": every ordered
      // comparison with NaN is false, so asking s <= 0 || s > kMaxSeconds would let it through.
      // The other fractional options do the same.
      if (!value(v) || !parseNumber(v, s) || !(s > 0 && s <= kMaxSeconds))
        return fail("--monkey needs a number of seconds from 0 to 86400");
      cl.monkey = s;
    } else if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--validate") {
      // Takes the words up to the next "--" option, possibly none: --validate a b --offline
      // collects a and b and leaves --offline to the outer loop. A repeated --validate adds to the
      // list, while a repeated value option keeps its last value.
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
      if (!value(v) || !parseNumber(v, s) || !(s >= 0 && s <= kMaxSeconds))
        return fail("--seconds needs a number of seconds from 0 to 86400");
      cl.seconds = s;
    } else if (a == "--frame-time") {
      float s = 0;
      if (!value(v) || !parseNumber(v, s) || !(s > 0 && s <= 1))
        return fail("--frame-time needs seconds in (0, 1]");
      cl.frameTime = s;
    } else if (a == "--script") {
      if (!value(cl.script)) return fail("--script needs a file");
    } else if (a == "--dump") {
      if (!value(cl.dump)) return fail("--dump needs a file");
    } else if (a == "--screenshot") {
      if (!value(cl.screenshot)) return fail("--screenshot needs a file");
    } else if (a == "--size") {
      if (!value(v) || !parseSize(v, cl.width, cl.height))
        return fail("--size needs WIDTHxHEIGHT in pixels, like 1280x720");
    } else if (a == "--seed") {
      // The seed is unsigned, so from_chars itself refuses "-1" and no range check is needed.
      if (!value(v) || !parseNumber(v, cl.seed)) return fail("--seed needs a whole number >= 0");
    } else {
      return fail("unknown option " + a + " (see --help)");
    }
  }
  // These checks wait until all arguments are read, so --frames 5 --headless is as good as the
  // other order. frames and seconds are optionals tested for presence, not value: --frames 0 still
  // counts as given.
  if ((cl.frames || cl.seconds) && !cl.headless) return fail("--frames and --seconds go with --headless");
  if (cl.frames && cl.seconds) return fail("--frames and --seconds do not go together");
  if (!cl.headless && !(cl.script.empty() && cl.dump.empty() && cl.screenshot.empty()))
    return fail("--script, --dump and --screenshot go with --headless");
  if (cl.monkey && (!cl.headless || cl.frames || cl.seconds || !cl.script.empty()))
    return fail("--monkey goes with --headless, and not with --frames, --seconds or --script");
  if (!cl.script.empty() && (cl.frames || cl.seconds))
    return fail("--script plays until its last step; it does not go with --frames or --seconds");
  return cl;
}

}  // namespace playtown
