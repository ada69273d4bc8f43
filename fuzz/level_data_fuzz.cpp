// The save-file reader on any bytes: it refuses with a reason or returns a place, never crashes,
// and a place it returns is written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "saving/level_data_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto place = playtown::decodeLevelData(bytes, &error);
  if (!place) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const auto again = playtown::decodeLevelData(playtown::encodeLevelData(*place));
  if (!again || !(*again == *place)) std::abort();
  return 0;
}
