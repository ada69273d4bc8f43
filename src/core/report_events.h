#pragma once
// Level-style analytics reports for the scene files to bind to controls. Every report but
// PlayClicked sends the level chosen last (levelNo) as decimal text.
#include <cstdint>

#include "platform/type_registry.h"

namespace playtown {

class ReportEvents : public Component {
 public:
  static void describe(TypeBuilder<ReportEvents>& t);

  std::int32_t levelNo = 0;

  void PlayClicked();
  void LevelClicked(std::int32_t levelNoSelected);
  void PauseClicked();
  void ResumeClicked();
  void Levelfailed();
  void LevelCleared();
  void GameplayStarted();
  void GameQuited();
};

}  // namespace playtown
