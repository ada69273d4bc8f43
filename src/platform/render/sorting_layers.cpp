#include "platform/render/sorting_layers.h"

#include <set>
#include <string>

#include "platform/log.h"

namespace playtown {

int resolveSortingLayer(std::string_view name) {
  int index = sortingLayerIndex(name);
  if (index >= 0) return index;
  static std::set<std::string, std::less<>> warned;
  if (warned.find(name) == warned.end()) {
    warned.emplace(name);
    logWarning("unknown sorting layer \"" + std::string(name) + "\", drawing on \"Default\"");
  }
  return 0;
}

}  // namespace playtown
