/*
 * Turns the calls bound to a game's controls into analytics reports. LevelClicked stores the
 * chosen level in levelNo; the pause, resume, failure, completion, start and quit reports read it
 * back through reportPlay, which files them all under the gameplay scene. LevelClicked therefore
 * has to come before them, or they carry the level set in the scene file, 0 by default.
 */
#include "core/report_events.h"

#include <cstdint>
#include <string>

#include "core/analytics_sender.h"

namespace playtown {

namespace {

// A report from play: the gameplay scene, the event and the level chosen last, as text.
void reportPlay(analyticsGameEvents event, std::int32_t levelNo) {
  AnalyticsSender::EventReport(analyticsScenes::GamePlay, event, std::to_string(levelNo));
}

}  // namespace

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
  // Stored before reporting, so this report and the later ones from play agree: after
  // LevelClicked(3), LevelCleared sends "3". The level belongs to this component, so a choice made
  // on another ReportEvents is not seen here.
  levelNo = levelNoSelected;
  AnalyticsSender::EventReport(analyticsScenes::LevelsSelection, analyticsGameEvents::LevelsSelected,
                               std::to_string(levelNo));
}

void ReportEvents::PauseClicked() { reportPlay(analyticsGameEvents::PauseClicked, levelNo); }

void ReportEvents::ResumeClicked() { reportPlay(analyticsGameEvents::ResumedFromPause, levelNo); }

void ReportEvents::Levelfailed() { reportPlay(analyticsGameEvents::LevelFailed, levelNo); }

void ReportEvents::LevelCleared() { reportPlay(analyticsGameEvents::LevelCompleted, levelNo); }

void ReportEvents::GameplayStarted() { reportPlay(analyticsGameEvents::GamePlayStartWithLevel, levelNo); }

void ReportEvents::GameQuited() { reportPlay(analyticsGameEvents::QuitedGame, levelNo); }

}  // namespace playtown

using playtown::ReportEvents;
PLAYTOWN_REGISTER_COMPONENT(ReportEvents)
