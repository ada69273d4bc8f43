/*
 * Brings the menu in with tweens and takes it down again when a button leads to another scene.
 * start keeps the music object and moves the title; the end of that move runs ActivateButton,
 * which slides buttons in and makes them pressable when the slides are done. The play and
 * more-games presses set leaving_, which later presses and late callbacks check, and then start a
 * sequence built on leaveScene. Callbacks hold a Ref to the component and test it first, because a
 * tween or the grown-ups gate may answer after the component is gone.
 */
#include "flow/main_menu_script.h"

#include <initializer_list>

#include "core/analytics_sender.h"
#include "core/game_manager.h"
#include "flow/grown_ups_gate.h"
#include "flow/leave_scene.h"
#include "flow/scene_catalogue.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/render/render_tweens.h"
#include "platform/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace playtown {

namespace {

constexpr const char* kAnalyticsKey = "Analytics";

void setAnimatorEnabled(SceneObject* object, bool enabled) {
  if (!object) return;
  if (Animator* animator = object->getComponent<Animator>()) animator->setEnabled(enabled);
}

void setInteractable(SceneObject* object, bool interactable) {
  if (!object) return;
  if (Button* button = object->getComponent<Button>()) button->interactable = interactable;
}

// A button's local position is its place in the canvas: the anchored position of its
// RectTransform, or its transform's for a button in the world.
TweenHandle slideToY(SceneObject& button, float y, float duration) {
  // Only y changes for a canvas button. The world branch below keeps x as well, but brings the
  // local z to 0.
  if (RectTransform* rect = button.getComponent<RectTransform>()) {
    const Vec2 to{rect->anchoredPosition.x, y};
    return tweenProperty(
        *rect, to, duration, [](RectTransform& r) { return r.anchoredPosition; },
        [](RectTransform& r, Vec2 v) { r.anchoredPosition = v; });
  }
  const Vec3 local = button.localPosition();
  return button.scene()->tweens().localMove(button, {local.x, y, 0}, duration);
}

}  // namespace

void MainMenuScript::describe(TypeBuilder<MainMenuScript>& t) {
  t.field("title", &MainMenuScript::title)
      .field("playButton", &MainMenuScript::playButton)
      .field("bgMusicInstance", &MainMenuScript::bgMusicInstance)
      .field("exit", &MainMenuScript::exit)
      .field("ppButton", &MainMenuScript::ppButton)
      .field("rateUsButton", &MainMenuScript::rateUsButton)
      .field("settingButton", &MainMenuScript::settingButton)
      .field("exitButton", &MainMenuScript::exitButton)
      .field("moreGamesButton", &MainMenuScript::moreGamesButton)
      .operation("OnClickPlayButton", &MainMenuScript::OnClickPlayButton)
      .operation("OnClickRateUs", &MainMenuScript::OnClickRateUs)
      .operation("MoreGamesButtonPressed", &MainMenuScript::MoreGamesButtonPressed)
      .operation("ActivateButton", &MainMenuScript::ActivateButton);
}

std::string MainMenuScript::validate() const {
  // These six are dereferenced later without a check, so they must be set. exit and
  // moreGamesButton are tested where they are used and may stay empty.
  for (auto [name, ref] : {std::pair{"title", &title},
                           {"playButton", &playButton},
                           {"rateUsButton", &rateUsButton},
                           {"settingButton", &settingButton},
                           {"ppButton", &ppButton},
                           {"exitButton", &exitButton}}) {
    if (!*ref) return std::string("MainMenuScript.") + name + " is not set";
  }
  if (!bgMusicInstance || !bgMusicInstance->getComponent<AudioSource>())
    return "MainMenuScript.bgMusicInstance needs an object with an AudioSource";
  if (bgMusicInstance->parent())
    return "MainMenuScript.bgMusicInstance must be a root object to be kept across scenes";
  return {};
}

void MainMenuScript::start() {
  runtime().device().setKeepScreenAwake(true);
  keepMusic();
  scene()
      .tweens()
      .move(*title, kTitleRest, GameManager::gameSpeed)
      .onComplete([self = Ref<MainMenuScript>(this)] {
        if (self) self->ActivateButton();
      });
  Preferences& preferences = runtime().preferences();
  // The report goes out while the stored value is 0; storing 1 afterwards keeps later visits to
  // the menu from repeating it.
  if (preferences.getInt(kAnalyticsKey) == 0) {
    AnalyticsSender::EventReport(analyticsScenes::MainMenu, analyticsGameEvents::FirstTimePlay,
                                 Value("First Time And New User"));
    preferences.setInt(kAnalyticsKey, 1);
  }
}

void MainMenuScript::keepMusic() {
  // On a return to the menu, bgMusic still refers to the object kept from the earlier visit, which
  // is destroyed before the new one takes its place. The comparison keeps the current object from
  // being destroyed when both refs are the same.
  if (bgMusic && bgMusic != bgMusicInstance) scene().destroy(*bgMusic);
  bgMusic = bgMusicInstance;
  bgMusicInstance->setKeepAlive(true);
  bgMusicInstance->getComponent<AudioSource>()->setMute(!GameManager::musicState);
}

void MainMenuScript::ActivateButton() {
  // A press can begin the leaving while the title is still moving; the buttons must then not slide
  // in and become pressable again.
  if (leaving_) return;
  const float speed = GameManager::gameSpeed;
  // The scaling lasts half a second longer than the slides: with a gameSpeed of 0.5 it takes 1 s
  // against their 0.5 s.
  scene().tweens().scale(*playButton, {0.7f, 0.7f, 0.7f}, speed + 0.5f);
  setAnimatorEnabled(playButton.get(), true);
  slideToY(*rateUsButton, kBottomRowY, speed);
  slideToY(*ppButton, kBottomRowY, speed);
  slideToY(*exitButton, kTopRowY, speed);
  // All four slides have the same duration, so the end of this last one stands for the whole
  // group. leaving_ is tested again because a press may have come during the slide.
  slideToY(*settingButton, kTopRowY, speed).onComplete([self = Ref<MainMenuScript>(this)] {
    if (!self || self->leaving_) return;
    self->setPressable(true, false);
    setAnimatorEnabled(self->playButton.get(), true);
  });
}

void MainMenuScript::setPressable(bool pressable, bool withMoreGames) {
  for (const Ref<SceneObject>* button : {&playButton, &rateUsButton, &settingButton, &ppButton, &exitButton})
    setInteractable(button->get(), pressable);
  // The more-games button is left as it is unless asked for; the arrival and the play press both
  // pass false.
  if (withMoreGames) setInteractable(moreGamesButton.get(), pressable);
}

void MainMenuScript::OnClickPlayButton() {
  if (leaving_) return;
  leaving_ = true;
  // The animator is turned off before the rotation and scale are reset, since a running one could
  // overwrite them.
  setAnimatorEnabled(playButton.get(), false);
  setInteractable(playButton.get(), false);
  playButton->setLocalEulerAngles({});
  playButton->setLocalScale({1, 1, 1});
  setPressable(false, false);
  if (exit) exit->setActive(false);
  // Child 0 is left alone. The count check allows a shorter title: with three children, 1 and 2
  // are handled and 3 is skipped.
  for (int index : {1, 2, 3})
    if (title->childCount() > index) setAnimatorEnabled(title->child(index), false);
  AnalyticsSender::EventReport(analyticsScenes::MainMenu, analyticsGameEvents::PlayButtonClicked,
                               Value("Play Button Clicked"));
  TweenHandle last;
  // The fades are equally long, so it is enough to wait for the last one started. Buttons without
  // an Image are passed over and leave the handle unchanged.
  for (const Ref<SceneObject>* button : {&playButton, &settingButton, &ppButton, &exitButton, &rateUsButton})
    if (Image* image = (*button)->getComponent<Image>()) last = tweenFade(*image, 0, GameManager::gameSpeed);
  auto next = [self = Ref<MainMenuScript>(this)] {
    if (!self) return;
    if (GameManager* manager = GameManager::instance.get()) manager->ShowAdsOnScene();
    self->startSequence(self->NextScene());
  };
  // If no button has an Image, the handle is still empty and would call nothing back, so the
  // leaving starts at once.
  if (last.isActive())
    last.onComplete(next);
  else
    next();
}

Sequence MainMenuScript::NextScene() {
  int target = kStreetIndex;
  // The catalogue results are dereferenced unchecked here, so kStreetIndex and kBedroomIndex must
  // both stay in the catalogue.
  if (!isSceneShipped(runtime(), *catalogueScene(kStreetIndex))) {
    logInfo("MainMenu: \"" + *catalogueScene(kStreetIndex) + "\" is not shipped yet; play leads to \"" +
            *catalogueScene(kBedroomIndex) + "\" for now");
    target = kBedroomIndex;
  }
  co_await leaveScene(*this, SceneTarget::number(target));
}

// The button's animation stops on the press itself, whether or not the gate is passed. The
// analytics event is sent only from the callback, after the page is requested.
void MainMenuScript::OnClickRateUs() {
  setAnimatorEnabled(rateUsButton.get(), false);
  // The store page leaves the game: only a grown-up who passes the gate opens it.
  Ref<MainMenuScript> self(this);
  GrownUpsGate::askOrRefuse(
      [self] {
        if (!self) return;
        self->runtime().device().openUrl(kStorePage + self->runtime().device().appIdentifier());
        AnalyticsSender::EventReport(analyticsScenes::MainMenu, analyticsGameEvents::RateUs,
                                     Value("RateUs Button Clicked"));
      },
      "the store page");
}

void MainMenuScript::MoreGamesButtonPressed() {
  if (leaving_) return;
  // Tested before leaving_ is set, so a target that cannot be opened leaves the menu fully usable.
  if (!canLeaveFor(runtime(), SceneTarget::number(kSelectionIndex), "MainMenu more-games button")) return;
  leaving_ = true;
  setAnimatorEnabled(playButton.get(), false);
  setInteractable(playButton.get(), false);
  playButton->setLocalEulerAngles({});
  setPressable(false, true);
  startSequence(GoToSelectionScene());
}

Sequence MainMenuScript::GoToSelectionScene() {
  co_await leaveScene(*this, SceneTarget::number(kSelectionIndex));
}

}  // namespace playtown

using playtown::MainMenuScript;
PLAYTOWN_REGISTER_COMPONENT(MainMenuScript)
