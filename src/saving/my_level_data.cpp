/*
 * Sizes a save record's arrays up front, so the saver can fill them by index.
 */
#include "saving/my_level_data.h"

namespace playtown {

// Entries are value-initialized, so one the saver skips stays 0, false or an empty string; a
// skipped arrayOfStructure entry would keep 0 and -1.
MyLevelData::MyLevelData(std::size_t size, std::size_t allObjectSize, std::size_t generatorSize,
                         std::size_t switcherSize, std::size_t StateChangerSize)
    : arrayOfPositionsX(size),
      arrayOfPositionsY(size),
      arrayOfPositionsZ(size),
      arrayOfLocalScaleX(size),
      arrayOfBaseSortingOrder(size),
      arrayOfSortingLayerName(size),
      arrayOfIsAllowToDrag(size),
      arrayOfActiveStatus(size),
      arrayOfGeneratorObjectUsed(generatorSize),
      arrayOfSwitcherObjectsUsed(switcherSize),
      arrayOfStateChangerObjectsUsed(StateChangerSize),
      arrayOfStructure(allObjectSize) {}

}  // namespace playtown
