#pragma once
// Analytics reports. Each report becomes one custom event named after its scene group, with one
// parameter: the event's name with the report's text as value; it is flushed at once.
//
// The operations are class-wide, so they reach the analytics service through the runtime that the
// host (or a test) attaches for as long as it runs. With no runtime attached a report is dropped:
// reporting never changes what the game does.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/field_codec.h"
#include "platform/value.h"

namespace playtown {

class Runtime;

enum class analyticsScenes : std::int32_t { MainMenu, LevelsSelection, GamePlay, MiniGame, Loading };

enum class analyticsGameEvents : std::int32_t {
  FirstTimePlay,
  PlayButtonClicked,
  MoreGamesButtonClicked,
  RateUs,
  GameScene,
  LoadingStart,
  LevelsSelected,
  LevelFailed,
  LevelCompleted,
  PauseClicked,
  ResumedFromPause,
  ReturnToMenuFromPause,
  LevelRestarted,
  NextLevelClicked,
  MovedToMainMenuFromLevelFail,
  MovedToMainMenuFromLevelComplete,
  QuitedGame,
  GamePlayStartWithLevel,
  CoinSpent,
  MinigameButtonPressed,
  ItemUnlockedByCoins,
  CharacterUnlockedByCollectingLetters,
  ItemRewardedByTimer,
  CharacterRewardedByTimer,
};

enum class analyticsAdsEvents : std::int32_t {
  Banner,
  Interstitial,
  RewardedAdShown,
  RewardGiven,
  RewardedAdFailed
};

class AnalyticsSender {
 public:
  // Routes reports to `runtime` while it lives; the attachment before it comes back when it ends,
  // so attachments nest.
  class Attachment {
   public:
    explicit Attachment(Runtime& runtime);
    ~Attachment();
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

   private:
    Runtime* previous_;
  };

  // The runtime reports go to; nullptr when none is attached.
  static Runtime* attached() { return runtime_; }

  // Writes "Initialize on Startup" or "Not Initialize on Startup" to the log, then reports.
  static void EventReport(analyticsScenes scene, analyticsGameEvents eventType,
                          const Value& parametersRequired);
  static void EventReportAds(analyticsScenes scene, analyticsAdsEvents eventType,
                             const Value& parametersRequired);
  // Reports the text "None", without the log line.
  static void EventReport(analyticsScenes scene, analyticsGameEvents eventType);

 private:
  static void logStartupSetting();
  static void send(std::string_view group, std::string_view event, const Value& text);

  static inline Runtime* runtime_ = nullptr;
};

}  // namespace playtown

// Written by name: the names are the wire format of the reports.
template <>
struct playtown::EnumNames<playtown::analyticsScenes> {
  static constexpr std::array<std::string_view, 5> names = {"MainMenu", "LevelsSelection", "GamePlay",
                                                            "MiniGame", "Loading"};
};

template <>
struct playtown::EnumNames<playtown::analyticsGameEvents> {
  static constexpr std::array<std::string_view, 24> names = {
      "FirstTimePlay",
      "PlayButtonClicked",
      "MoreGamesButtonClicked",
      "RateUs",
      "GameScene",
      "LoadingStart",
      "LevelsSelected",
      "LevelFailed",
      "LevelCompleted",
      "PauseClicked",
      "ResumedFromPause",
      "ReturnToMenuFromPause",
      "LevelRestarted",
      "NextLevelClicked",
      "MovedToMainMenuFromLevelFail",
      "MovedToMainMenuFromLevelComplete",
      "QuitedGame",
      "GamePlayStartWithLevel",
      "CoinSpent",
      "MinigameButtonPressed",
      "ItemUnlockedByCoins",
      "CharacterUnlockedByCollectingLetters",
      "ItemRewardedByTimer",
      "CharacterRewardedByTimer",
  };
};

template <>
struct playtown::EnumNames<playtown::analyticsAdsEvents> {
  static constexpr std::array<std::string_view, 5> names = {"Banner", "Interstitial", "RewardedAdShown",
                                                            "RewardGiven", "RewardedAdFailed"};
};
