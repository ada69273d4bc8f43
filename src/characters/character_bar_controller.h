#pragma once
// The character bar: a strip under the place that holds the characters not in the scene, one
// per standing point. The panel button slides it in (the camera moves down by the bar's height,
// so the bar shows under the scene) and out again; the closed bar's object is inactive. The child
// scrolls the open bar sideways by dragging on it, picks characters out of it (the item mover
// carries them) and drops them back; while a character is dragged over the open bar, the ones
// standing there step aside to keep a free slot under the finger.
//
// A place makes the bar a child of the main camera: the bar's local y and the camera's world y
// are tweened together and cancel out, so the bar stays put while the view moves down onto it,
// and it follows the camera's sideways pans.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "characters/character_manager.h"
#include "platform/tween.h"
#include "platform/type_registry.h"

namespace playtown {

class Camera;
class Button;
class SpriteRenderer;

class CharacterBarController : public Component, public CharacterBarSlots {
 public:
  static void describe(TypeBuilder<CharacterBarController>& t);

  // Every movement of the bar, its panel button, its characters and the camera takes this long.
  static constexpr float kPanelMoveSeconds = 0.8f;
  // A character stepping aside to the next slot.
  static constexpr float kMakeRoomSeconds = 0.25f;

  // The bar of the current place; the newest one created wins.
  static inline Ref<CharacterBarController> instance;

  // Scene-file values and run-time state, in the order the game declares them.
  // Set at start: the bar is stretched to the view's width and does not scroll (cleared once
  // applied).
  bool isScrollingOff = false;
  // True once an opening has completed, false once a closing has.
  bool isCharacterPanelOpen = false;
  // The standing points are the bar's direct children, in child order.
  bool isAutoGetStandingPoints = false;
  // The slots. A slot is taken while it has a child: the character standing there.
  std::vector<Ref<SceneObject>> arrayOfStandingPoints;
  float CharacterScalingUpFactor = 0.7f;    // characters in the open bar
  float CharacterScalingDownFactor = 0.1f;  // characters in the closed bar
  // Characters standing in the bar at start keep their bar size when placed in the scene.
  bool MakeScalingUpFactor_CharacterScale = false;
  // The panel button, carrying a Button. Its "local y" is its RectTransform's anchored y when it
  // has one (UI layout places it by that), else its object's local y.
  Ref<SceneObject> characterPanelTransform;
  float ButtonYPositionWithHiddenPanel = 0;
  float ButtonYPositionWithShowingPanel = 0;
  // The tab drawn while the bar is closed (it stays with the view). It hides as soon as the bar
  // moves, so the closing bar's own tab never slides over it, and shows again once it has closed.
  Ref<SceneObject> openTab;
  // Arrow indicators, shown and hidden by the scroll position; they have no action.
  Ref<SceneObject> leftButton;
  Ref<SceneObject> rightButton;
  // The bar's own sprite, taken at start (not a scene-file value): its bounds are the bar's
  // touch area.
  Ref<SpriteRenderer> myBarRenderer;
  // A touch that began on the bar, or a character drag, is in progress.
  bool onTouchMove = false;

  // The panel button's click: ends a drag in progress over the bar first, then opens the
  // closed bar or closes the open one.
  void PanelButtonFunction();
  void OpenPanel();
  void ClosePanel();

  // Touches, from the touch dispatcher; OnTouchMoved also from the item mover while it drags a
  // character (after setting onTouchMove), OnTouchEnded also from the panel button.
  void OnTouchBegin(Vec3 screenPosition);
  void OnTouchMoved();
  void OnTouchEnded();

  // The standing point nearest to the transform, taken or not; ties go to the lower index; 0
  // for a bar without points.
  std::int32_t FindTheNearestChildPoint(const SceneObject& transform) const;
  // The nearest free standing point; 0 when every point is taken (the character then shares
  // slot 0).
  std::int32_t FindTheNearestChild_WithoutParent(const SceneObject& transform) const;

  // Tween the characters standing in the bar to the open or the closed scale.
  void ScaleUpCharacter();
  void ScaleDownCharacter();

  // Start-time measures: the bar's place under the background and its scroll limits, then the
  // closed positions of the bar and the camera.
  void SetPanelRelatedSettings();
  void CalculatePositionsData();
  // A bar that does not scroll draws its standing points closer together where the view is too
  // narrow for them (a 4:3 screen), so every slot stays on screen with room for a character.
  void FitStandingPointsIntoView();

  // For tests and the state dump: the scroll limits of the bar's local x and its height.
  float minimumBarX() const { return minimum_CameraX; }
  float maximumBarX() const { return maximum_CameraX; }
  float barHeight() const { return panelHeight; }
  // True from a click of the panel button until the bar has arrived (closed or open).
  bool isMoving() const;

  // What the characters ask of the bar.
  float characterScalingUpFactor() const override { return CharacterScalingUpFactor; }
  SceneObject* nearestEmptyStandingPoint(SceneObject& character) override;

  // Content rules: the bar has its own sprite, a panel button with a Button, and no missing
  // standing point.
  std::string validate() const override;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;

 private:
  SceneObject* standingPoint(std::size_t index) const;
  SceneObject* characterAt(std::size_t index) const;
  // Calls f(SceneObject&) for the character standing in each slot that holds one, in slot order.
  template <class F>
  void forEachStandingCharacter(F&& f) const {
    for (std::size_t i = 0; i < arrayOfStandingPoints.size(); ++i)
      if (SceneObject* character = characterAt(i)) f(*character);
  }
  bool barContains(Vec3 world) const;
  Vec3 pointerWorld() const;
  void setArrows();
  void hideArrows();
  void setPanelButtonClickable(bool clickable);
  TweenHandle movePanelButton(float y);
  // Stops the movement in progress, so the newest opening or closing decides.
  void stopMoving();
  // The start of an opening or a closing: the movement in progress stops, the panel button waits
  // for the arrival and the camera holds still. The camera, or nullptr (nothing done) without one.
  Camera* beginMoving();
  void openingArrived();
  void closingArrived();
  void makeRoom(SceneObject& dragged);
  void takeCharacter(SceneObject& character);

  Ref<Camera> myCamera;
  Ref<Button> characterPanelButton;
  bool stop = true;
  Vec3 location;
  float panelHeight = 0;
  float originalPositionY = 0;
  float cameraInitPositionY = 0;
  float minimum_CameraX = 0;
  float maximum_CameraX = 0;
  Vec3 TouchStartingPosition;
  Vec3 currentTouchPosition;
  Vec3 PanelStartingPostion;
  std::vector<TweenHandle> movement_;
};

}  // namespace playtown
