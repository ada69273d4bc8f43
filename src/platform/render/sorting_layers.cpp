/*
 * Holds one list of layer names for the whole process and turns a name into its position there,
 * the value renderers sort by.
 */
#include "platform/render/sorting_layers.h"

#include <set>

#include "platform/log.h"

namespace playtown {

namespace {

std::vector<std::string>& layers() {
  static std::vector<std::string> names{"Default"};
  return names;
}

}  // namespace

void setSortingLayers(std::vector<std::string> backToFront) {
  // The list stays non-empty because resolveSortingLayer falls back to index 0 and reads front().
  if (backToFront.empty()) backToFront = {"Default"};
  layers() = std::move(backToFront);
}

const std::vector<std::string>& sortingLayers() { return layers(); }

int sortingLayerIndex(std::string_view name) {
  const std::vector<std::string>& names = layers();
  for (int i = 0; i < static_cast<int>(names.size()); ++i)
    if (names[i] == name) return i;
  return -1;
}

int resolveSortingLayer(std::string_view name) {
  int index = sortingLayerIndex(name);
  if (index >= 0) return index;
  // std::less<> lets find take the string_view directly, so a repeated unknown name builds no
  // string.
  static std::set<std::string, std::less<>> warned;
  if (warned.find(name) == warned.end()) {
    warned.emplace(name);
    logWarning("unknown sorting layer \"" + std::string(name) + "\", drawing on \"" + layers().front() +
               "\"");
  }
  return 0;
}

}  // namespace playtown
