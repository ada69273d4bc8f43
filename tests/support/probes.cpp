/*
 * Gives the probe components their names for the type registry: each describe() binds member names
 * to fields and operations, and the macros at the end register both types.
 */
#include "support/probes.h"

namespace playtown::testing {

// One list for the whole program, built on first use; lines from earlier tests stay until someone
// clears them.
std::vector<std::string>& journal() {
  static std::vector<std::string> lines;
  return lines;
}

// The two update counters are not described, so they are reachable from C++ only.
void LifecycleProbe::describe(TypeBuilder<LifecycleProbe>& t) {
  t.field("label", &LifecycleProbe::label)
      .operation("Ping", &LifecycleProbe::Ping)
      .operation("PingWith", &LifecycleProbe::PingWith);
}

void FieldProbe::describe(TypeBuilder<FieldProbe>& t) {
  t.field("flag", &FieldProbe::flag)
      .field("count", &FieldProbe::count)
      .field("speed", &FieldProbe::speed)
      .field("text", &FieldProbe::text)
      .field("offset", &FieldProbe::offset)
      .field("tint", &FieldProbe::tint)
      .field("mood", &FieldProbe::mood)
      .field("target", &FieldProbe::target)
      .field("probe", &FieldProbe::probe)
      .field("points", &FieldProbe::points)
      .field("sprite", &FieldProbe::sprite)
      .field("sound", &FieldProbe::sound)
      .field("onPoke", &FieldProbe::onPoke);
}

RuntimeOptions fixtureOptions() {
  RuntimeOptions o;
  o.assetRoot = std::filesystem::path(PLAYTOWN_SOURCE_DIR) / "tests/fixtures/assets";
  return o;
}

}  // namespace playtown::testing

using playtown::testing::FieldProbe;
using playtown::testing::LifecycleProbe;
PLAYTOWN_REGISTER_COMPONENT(LifecycleProbe)
PLAYTOWN_REGISTER_COMPONENT(FieldProbe)
