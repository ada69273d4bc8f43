#pragma once
// What a place's save file holds: one record with eight per-prop arrays (index j is entry j of
// the saver's prop list), the generators', switches' and state changers' states, the saved
// hierarchy and the camera's x.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace playtown {

// One entry of the saved hierarchy: the object at childIndex of the saver's object list and the
// index of its parent in that list (-1: no parent, or a parent not in the list).
struct serializationInfo {
  std::int32_t childIndex = 0;
  std::int32_t parentIndex = -1;

  bool operator==(const serializationInfo&) const = default;
};

class MyLevelData {
 public:
  MyLevelData() = default;
  // Every array at its length: size for the eight per-prop arrays; CameraX 0.
  MyLevelData(std::size_t size, std::size_t allObjectSize, std::size_t generatorSize,
              std::size_t switcherSize, std::size_t StateChangerSize);

  std::vector<float> arrayOfPositionsX;
  std::vector<float> arrayOfPositionsY;
  std::vector<float> arrayOfPositionsZ;
  std::vector<float> arrayOfLocalScaleX;
  std::vector<std::int32_t> arrayOfBaseSortingOrder;
  std::vector<std::string> arrayOfSortingLayerName;
  std::vector<bool> arrayOfIsAllowToDrag;
  std::vector<bool> arrayOfActiveStatus;
  std::vector<std::int32_t> arrayOfGeneratorObjectUsed;
  std::vector<bool> arrayOfSwitcherObjectsUsed;
  std::vector<std::int32_t> arrayOfStateChangerObjectsUsed;
  std::vector<serializationInfo> arrayOfStructure;
  float CameraX = 0;

  bool operator==(const MyLevelData&) const = default;
};

}  // namespace playtown
