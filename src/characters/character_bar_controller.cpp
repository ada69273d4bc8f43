// The character bar's life cycle, layout, opening and closing.
#include "characters/character_bar_controller.h"

#include <algorithm>
#include <cmath>

#include "characters/character_manager.h"
#include "characters/item_mover.h"
#include "core/attacher_objects.h"
#include "core/camera_controller.h"
#include "core/main_script.h"
#include "core/placing_object_data.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/render_tweens.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace playtown {

namespace {

// Scroll limits closer than this leave nothing to scroll (a bar stretched to the view's width
// gets limits that are 0 only up to rounding).
constexpr float kNoScrollRoom = 1e-4f;
// The room kept between the outermost standing point and the view's side: half a character.
constexpr float kSlotMarginFromSide = 1.2f;

}  // namespace

// The strings are the names under which scene data and named calls find these members, so a member
// can be renamed in code as long as its string stays. myBarRenderer and the measured heights and
// scroll limits are left out because start() works them out from the scene.
void CharacterBarController::describe(TypeBuilder<CharacterBarController>& t) {
  t.field("isScrollingOff", &CharacterBarController::isScrollingOff)
      .field("isCharacterPanelOpen", &CharacterBarController::isCharacterPanelOpen)
      .field("isAutoGetStandingPoints", &CharacterBarController::isAutoGetStandingPoints)
      .field("arrayOfStandingPoints", &CharacterBarController::arrayOfStandingPoints)
      .field("CharacterScalingUpFactor", &CharacterBarController::CharacterScalingUpFactor)
      .field("CharacterScalingDownFactor", &CharacterBarController::CharacterScalingDownFactor)
      .field("MakeScalingUpFactor_CharacterScale",
             &CharacterBarController::MakeScalingUpFactor_CharacterScale)
      .field("characterPanelTransform", &CharacterBarController::characterPanelTransform)
      .field("ButtonYPositionWithHiddenPanel", &CharacterBarController::ButtonYPositionWithHiddenPanel)
      .field("ButtonYPositionWithShowingPanel", &CharacterBarController::ButtonYPositionWithShowingPanel)
      .field("openTab", &CharacterBarController::openTab)
      .field("leftButton", &CharacterBarController::leftButton)
      .field("rightButton", &CharacterBarController::rightButton)
      .field("onTouchMove", &CharacterBarController::onTouchMove)
      .operation("PanelButtonFunction", &CharacterBarController::PanelButtonFunction)
      .operation("OpenPanel", &CharacterBarController::OpenPanel)
      .operation("ClosePanel", &CharacterBarController::ClosePanel)
      .operation("OnTouchMoved", &CharacterBarController::OnTouchMoved)
      .operation("OnTouchEnded", &CharacterBarController::OnTouchEnded)
      .operation("ScaleUpCharacter", &CharacterBarController::ScaleUpCharacter)
      .operation("ScaleDownCharacter", &CharacterBarController::ScaleDownCharacter)
      .operation("SetPanelRelatedSettings", &CharacterBarController::SetPanelRelatedSettings)
      .operation("CalculatePositionsData", &CharacterBarController::CalculatePositionsData);
}

// Returns the first problem found, so a bar with several faults reports them one at a time.
std::string CharacterBarController::validate() const {
  if (!object().getComponent<SpriteRenderer>())
    return "the bar needs its own SpriteRenderer (its bounds are the bar's touch area)";
  if (!characterPanelTransform || !characterPanelTransform->getComponent<Button>())
    return "characterPanelTransform: the panel button must be set and carry a Button";
  // With isAutoGetStandingPoints set, the listed points don't matter: start() throws them away and
  // takes the bar's children instead.
  if (!isAutoGetStandingPoints)
    for (std::size_t i = 0; i < arrayOfStandingPoints.size(); ++i)
      if (!arrayOfStandingPoints[i]) return "arrayOfStandingPoints[" + std::to_string(i) + "] is not set";
  return {};
}

void CharacterBarController::awake() {
  instance = this;
  publish(*this, *this);
}

// Touches reach the bar only between onEnable and onDisable, which keeps the two calls a strict
// pair.
void CharacterBarController::onEnable() { MainScript::subscribeTouches(*this); }

void CharacterBarController::onDisable() { MainScript::unsubscribeTouches(*this); }

// The order matters: the bar is placed and measured first, then its resting positions are
// recorded, then the slots are collected and squeezed, and only then does ClosePanel() use all of
// it. Without a camera or sprite it returns before the button gets its listener, so the panel
// button never drives this bar.
void CharacterBarController::start() {
  myCamera = Camera::main(scene());
  myBarRenderer = object().getComponent<SpriteRenderer>();
  if (!myCamera || !myBarRenderer) {
    // A bar built in code rather than loaded from a scene file can get here.
    logError(object().path() + ": CharacterBarController: " +
             (myCamera ? "the bar has no SpriteRenderer" : "no main camera") + "; the bar stays as it is");
    return;
  }
  // Copied now because SetPanelRelatedSettings() clears isScrollingOff, and the slots can be
  // squeezed only after the list has been filled below.
  const bool fitsTheView = isScrollingOff;
  SetPanelRelatedSettings();
  CalculatePositionsData();
  if (isAutoGetStandingPoints) {
    arrayOfStandingPoints.clear();
    for (SceneObject* child : object().children()) arrayOfStandingPoints.emplace_back(child);
  }
  if (fitsTheView) FitStandingPointsIntoView();
  if (MakeScalingUpFactor_CharacterScale)
    forEachStandingCharacter([&](SceneObject& character) {
      if (auto* prop = character.getComponent<Interactable>())
        prop->originalScale = {CharacterScalingUpFactor, CharacterScalingUpFactor, 1};
    });
  characterPanelButton = characterPanelTransform ? characterPanelTransform->getComponent<Button>() : nullptr;
  if (Button* button = characterPanelButton.get()) {
    // The button is a separate object and may outlive the bar, so the listener holds a Ref and
    // does nothing once the bar is gone.
    Ref<CharacterBarController> self(this);
    button->addListener([self] {
      if (self) self->PanelButtonFunction();
    });
  }
  // The bar starts where it rests closed, so this closing shows no movement: the panel button
  // answers at once (a tap opens the bar from where it is) and the closed bar's tab shows.
  ClosePanel();
  // ClosePanel() has just disabled the button and hidden the tab until closingArrived(), so both
  // are undone here. A tap before that arrival goes to OpenPanel(), as stop is already true, and
  // beginMoving() ends this first closing. The camera remains held until one of the arrivals.
  setPanelButtonClickable(true);
  if (openTab) openTab->setActive(true);
}

// Scales each point's distance from the bar's centre by one factor, which keeps the order and the
// relative spacing. With orthographicSize 5 on a 1024 by 768 screen, half the view is 6.67 and the
// room 5.47. If the outermost point is 7 away, the factor is 0.78, so it lands at 5.47 and one at
// 3.5 lands at 2.73.
void CharacterBarController::FitStandingPointsIntoView() {
  Camera* cam = myCamera.get();
  if (!cam) return;
  const Vec2 screen = cam->screenSize();
  if (screen.y <= 0) return;
  const float halfViewWidth = cam->orthographicSize * screen.x / screen.y;
  const float barX = object().position().x;
  float widest = 0;
  for (const Ref<SceneObject>& point : arrayOfStandingPoints)
    if (point) widest = std::max(widest, std::abs(point->position().x - barX));
  const float room = halfViewWidth - kSlotMarginFromSide;
  // Points that already fit are never spread out. A room of zero or less would pile the points up
  // or mirror them, so they stay put. Past this line widest is above zero, which makes the
  // division sound.
  if (widest <= room || room <= 0) return;
  const float squeeze = room / widest;
  for (const Ref<SceneObject>& point : arrayOfStandingPoints) {
    if (!point) continue;
    const Vec3 at = point->position();
    point->setPosition({barX + (at.x - barX) * squeeze, at.y, at.z});
  }
}

// Needs myCamera and myBarRenderer, and changes nothing without them or with a screen of no
// height. It moves the bar, so CalculatePositionsData() has to run afterwards.
void CharacterBarController::SetPanelRelatedSettings() {
  Camera* cam = myCamera.get();
  SpriteRenderer* bar = myBarRenderer.get();
  if (!cam || !bar) return;
  const Vec2 screen = cam->screenSize();
  if (screen.y <= 0) return;
  const float halfViewWidth = cam->orthographicSize * screen.x / screen.y;

  panelHeight = bar->bounds().h;
  // For a sprite centred on its object, this puts the bar's top edge exactly maxHeightFromCenter
  // below the camera. With the camera at 0, a limit of 5 and a height of 2, the centre goes to -6
  // and the bar covers -7 to -5.
  const Vec3 at = object().position();
  object().setPosition(
      {at.x, cam->object().position().y - MainScript::maxHeightFromCenter - panelHeight / 2, at.z});

  const float x = object().localPosition().x;
  const float width = bar->bounds().w;
  // These are the lowest and highest local x at which the bar still covers the view's width. With
  // half the view 8, x 0 and a width of 20 they are -2 and 2. With a width of 12 they come out as
  // 2 and -2, crossed over, which means the bar is narrower than the view.
  minimum_CameraX = halfViewWidth + (x - width / 2);
  maximum_CameraX = (x + width / 2) - halfViewWidth;

  if (isScrollingOff) {
    // Cleared before the call below, which would otherwise recurse without end.
    isScrollingOff = false;
    // The limit is in world units and the drawn size in the bar's own: a scaled bar still ends
    // up exactly as wide as the view.
    const float scaleX = std::abs(object().lossyScale().x);
    const Vec2 drawn = bar->localSize();
    bar->drawMode = SpriteDrawMode::Sliced;
    // Twice the minimum is the width still missing when x is 0. A view 16 wide and a bar 12 wide
    // give a minimum of 2, so 4 is added. At scale 2 the drawn width is 6 and grows by 2, giving
    // 8, again 16 in the world. A bar that is too wide has a negative minimum and shrinks.
    bar->size = {drawn.x + 2 * minimum_CameraX / (scaleX > 0 ? scaleX : 1), drawn.y};
    // The second pass measures the resized bar, bringing the limits to about 0 for a bar at x 0.
    SetPanelRelatedSettings();
  }
}

// Both opening and closing aim at targets derived from these two values, not from where things
// currently are, so a movement cut short halfway leaves no drift. Calling this while the bar is
// open or moving would record the wrong resting place.
void CharacterBarController::CalculatePositionsData() {
  originalPositionY = object().localPosition().y;
  if (Camera* cam = myCamera.get()) cameraInitPositionY = cam->object().position().y;
}

void CharacterBarController::PanelButtonFunction() {
  if (ItemMover::selectedItem) OnTouchEnded();
  // stop turns true as soon as a closing begins, but false only when an opening arrives, so a call
  // during an opening starts the opening again.
  if (stop)
    OpenPanel();
  else
    ClosePanel();
}

// Whatever begins here must end in openingArrived() or closingArrived(), since those release the
// camera and make the button clickable again. Callers add their tweens to movement_ after this
// call, because it empties the list.
Camera* CharacterBarController::beginMoving() {
  Camera* cam = myCamera.get();
  if (!cam) return nullptr;
  stopMoving();
  setPanelButtonClickable(false);
  if (openTab) openTab->setActive(false);
  CameraController::stop = true;
  return cam;
}

void CharacterBarController::OpenPanel() {
  Camera* cam = beginMoving();
  if (!cam) return;
  // closingArrived() left the object inactive, so it is woken before anything on it is tweened.
  object().setActive(true);
  ScaleUpCharacter();
  Tweens& tweens = scene().tweens();
  movement_.push_back(movePanelButton(ButtonYPositionWithShowingPanel));
  movement_.push_back(
      tweens.localMoveAxis(object(), Tweens::Axis::Y, originalPositionY + panelHeight, kPanelMoveSeconds));
  Ref<CharacterBarController> self(this);
  // All the tweens last equally long, so the camera's alone reports the arrival. The callback
  // holds a Ref because the tween runs on the camera's object, not on the bar.
  movement_.push_back(
      tweens.moveAxis(cam->object(), Tweens::Axis::Y, cameraInitPositionY - panelHeight, kPanelMoveSeconds)
          .onComplete([self] {
            if (self) self->openingArrived();
          }));
}

// Dragging is allowed only from here on, so no character can be picked out of a bar that is still
// sliding.
void CharacterBarController::openingArrived() {
  movement_.clear();
  setArrows();
  CameraController::stop = false;
  stop = false;
  setPanelButtonClickable(true);
  isCharacterPanelOpen = true;
  forEachStandingCharacter([](SceneObject& character) {
    if (auto* prop = character.getComponent<Interactable>()) prop->isAllowToDrag = true;
  });
}

void CharacterBarController::ClosePanel() {
  Camera* cam = beginMoving();
  if (!cam) return;
  // Set at the start of the closing, not at its end, so the next panel action is an opening even
  // if this movement is interrupted.
  stop = true;
  forEachStandingCharacter([](SceneObject& character) {
    if (auto* prop = character.getComponent<Interactable>()) prop->isAllowToDrag = false;
    for (Interactable* part : character.getComponentsInChildren<Interactable>(true))
      part->isAllowToDrag = false;
    setHolderCollidersEnabled(character, false);
  });
  for (AttacherObjects* attacher : object().getComponentsInChildren<AttacherObjects>())
    attacher->ResetAttacherObject();
  ScaleDownCharacter();
  Tweens& tweens = scene().tweens();
  movement_.push_back(movePanelButton(ButtonYPositionWithHiddenPanel));
  hideArrows();
  movement_.push_back(tweens.localMoveAxis(object(), Tweens::Axis::Y, originalPositionY, kPanelMoveSeconds));
  Ref<CharacterBarController> self(this);
  movement_.push_back(tweens.moveAxis(cam->object(), Tweens::Axis::Y, cameraInitPositionY, kPanelMoveSeconds)
                          .onComplete([self] {
                            if (self) self->closingArrived();
                          }));
}

// The bar is switched off only now, as it must stay visible while it slides away.
void CharacterBarController::closingArrived() {
  movement_.clear();
  CameraController::stop = false;
  object().setActive(false);
  if (openTab) openTab->setActive(true);
  setPanelButtonClickable(true);
  isCharacterPanelOpen = false;
}

// The tweens join movement_, so isMoving() counts them and the next opening or closing stops them.
// ScaleDownCharacter() does not turn the holder or the hands back on.
void CharacterBarController::ScaleUpCharacter() {
  const float f = CharacterScalingUpFactor;
  forEachStandingCharacter([&](SceneObject& character) {
    movement_.push_back(scene().tweens().scale(character, {f, f, f}, kPanelMoveSeconds));
    if (auto* holder = character.getComponent<PlacingObjectData>()) holder->setEnabled(false);
    if (auto* manager = character.getComponent<CharacterManager>()) manager->setHandsActive(false);
  });
}

void CharacterBarController::ScaleDownCharacter() {
  const float f = CharacterScalingDownFactor;
  forEachStandingCharacter([&](SceneObject& character) {
    movement_.push_back(scene().tweens().scale(character, {f, f, f}, kPanelMoveSeconds));
  });
}

// Asks each tween instead of testing for an empty list, because handles stay in movement_ until an
// arrival or stopMoving() clears them.
bool CharacterBarController::isMoving() const {
  for (const TweenHandle& tween : movement_)
    if (tween.isActive()) return true;
  return false;
}

void CharacterBarController::stopMoving() {
  for (TweenHandle& tween : movement_) tween.kill();
  movement_.clear();
}

void CharacterBarController::setPanelButtonClickable(bool clickable) {
  if (Button* button = characterPanelButton.get()) button->interactable = clickable;
}

// Without a panel the result is an empty handle, which callers store like any other.
TweenHandle CharacterBarController::movePanelButton(float y) {
  SceneObject* panel = characterPanelTransform.get();
  if (!panel) return {};
  // UI layout places a widget by its anchored position, not by its object's local position.
  if (auto* rect = panel->getComponent<RectTransform>())
    return tweenProperty(
        *rect, y, kPanelMoveSeconds, [](RectTransform& r) { return r.anchoredPosition.y; },
        [](RectTransform& r, float v) { r.anchoredPosition.y = v; });
  return scene().tweens().localMoveAxis(*panel, Tweens::Axis::Y, y, kPanelMoveSeconds);
}

void CharacterBarController::setArrows() {
  const float x = object().localPosition().x;
  bool left = true;
  bool right = true;
  if (maximum_CameraX - minimum_CameraX <= kNoScrollRoom) {
    // Nothing to scroll: the bar is at both ends at once, so neither arrow means anything.
    left = right = false;
  } else if (x <= minimum_CameraX) {
    right = false;
  } else if (x >= maximum_CameraX) {
    left = false;
  }
  if (leftButton) leftButton->setActive(left);
  if (rightButton) rightButton->setActive(right);
}

void CharacterBarController::hideArrows() {
  if (leftButton) leftButton->setActive(false);
  if (rightButton) rightButton->setActive(false);
}

// An index past the end and an unset point both give nullptr, so callers need just one check.
SceneObject* CharacterBarController::standingPoint(std::size_t index) const {
  return index < arrayOfStandingPoints.size() ? arrayOfStandingPoints[index].get() : nullptr;
}

// Only the first child counts as the slot's character; further children of the same point are
// passed over by forEachStandingCharacter().
SceneObject* CharacterBarController::characterAt(std::size_t index) const {
  SceneObject* point = standingPoint(index);
  return point && point->childCount() > 0 ? point->child(0) : nullptr;
}

}  // namespace playtown

using playtown::CharacterBarController;
PLAYTOWN_REGISTER_COMPONENT(CharacterBarController)
