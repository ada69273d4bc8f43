// The state dump's logs.ads: every call the game made on the ads service, oldest first.
#include "platform/ads/ads_service.h"
#include "platform/runtime.h"
#include "platform/script/state_dump.h"

namespace playtown {
namespace {

// Turns the ads service's call history into an array with one object per call, and gives an empty
// array when the runtime has no ads service. A call without an ad unit has no adUnit field, while
// a load carries keywords and extras even when both are empty.
Value adsLog(Runtime& runtime) {
  Value::Array out;
  AdsService* ads = runtime.system<AdsService>();
  if (!ads) return out;
  for (const AdCall& call : ads->calls()) {
    Value entry;
    entry["time"] = call.realTime;
    entry["operation"] = call.operation;
    if (!call.adUnit.empty()) entry["adUnit"] = call.adUnit;
    if (call.operation == "load") {
      Value::Array keywords;
      for (const std::string& k : call.request.keywords) keywords.push_back(k);
      Value::Object extras;
      for (const auto& [key, value] : call.request.extras) extras[key] = value;
      entry["keywords"] = std::move(keywords);
      entry["extras"] = std::move(extras);
    }
    out.push_back(std::move(entry));
  }
  return out;
}

// Initialising this constant makes the registration, so no other code has to name adsLog.
const bool registered = registerDumpSection("ads", adsLog);

}  // namespace
}  // namespace playtown
