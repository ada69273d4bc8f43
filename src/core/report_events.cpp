#include "core/report_events.h"

#include <string>

#include "core/analytics_sender.h"

namespace playtown {

void ReportEvents::describe(TypeBuilder<ReportEvents>& t) {
  t.field("levelNo", &ReportEvents::levelNo)
      .operation("PlayClicked", &ReportEvents::PlayClicked)
      .operation("LevelClicked", &ReportEvents::LevelClicked)
      .operation("PauseClicked", &ReportEvents::PauseClicked)
      .operation("ResumeClicked", &ReportEvents::ResumeClicked)
      .operation("Levelfailed", &ReportEvents::Levelfailed)
      .operation("LevelCleared", &ReportEvents::LevelCleared)
      .operation("GameplayStarted", &ReportEvents::GameplayStarted)
      .operation("GameQuited", &ReportEvents::GameQuited);
}

void ReportEvents::PlayClicked() {
  AnalyticsSender::EventReport(analyticsScenes::MainMenu, analyticsGameEvents::PlayButtonClicked);
}

void ReportEvents::LevelClicked(std::int32_t levelNoSelected) {
  levelNo = levelNoSelected;
  AnalyticsSender::EventReport(analyticsScenes::LevelsSelection, analyticsGameEvents::LevelsSelected,
                               std::to_string(levelNo));
}

void ReportEvents::PauseClicked() {
  AnalyticsSender::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::PauseClicked,
                               std::to_string(levelNo));
}

void ReportEvents::ResumeClicked() {
  AnalyticsSender::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::ResumedFromPause,
                               std::to_string(levelNo));
}

void ReportEvents::Levelfailed() {
  AnalyticsSender::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::LevelFailed,
                               std::to_string(levelNo));
}

void ReportEvents::LevelCleared() {
  AnalyticsSender::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::LevelCompleted,
                               std::to_string(levelNo));
}

void ReportEvents::GameplayStarted() {
  AnalyticsSender::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::GamePlayStartWithLevel,
                               std::to_string(levelNo));
}

void ReportEvents::GameQuited() {
  AnalyticsSender::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::QuitedGame,
                               std::to_string(levelNo));
}

}  // namespace playtown

using playtown::ReportEvents;
PLAYTOWN_REGISTER_COMPONENT(ReportEvents)
