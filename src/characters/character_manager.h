#pragma once
// A character: a draggable figure the child moves around the place. It is a prop like any other,
// with its own landing (seats and other areas first, then the ground, otherwise back where its
// drag began or into the character bar), its own depth order among the characters standing on
// the ground, and its clothes. A character stands either in a slot of the character bar, at the
// bar's scale, or in the scene.
//
// Content rule, checked when the scene loads: a character has both hands and its body part
// `Balley`, each carrying a PlacingObjectData (with AutoGetParts the hands are the first children
// of the bones "LeftArm_3" and "RightArm_3").
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/interactable.h"

namespace playtown {

class PlacingObjectData;

// What a character asks of the character bar of its place. The bar implements it and publishes
// itself when it is created; a character in a place without a bar finds none.
class CharacterBarSlots {
 public:
  virtual ~CharacterBarSlots() = default;

  // The bar of the current place: the newest one published, while it lives.
  static CharacterBarSlots* current() { return owner_ ? current_ : nullptr; }
  static void publish(Component& bar, CharacterBarSlots& slots) {
    owner_ = &bar;
    current_ = &slots;
  }

  // The uniform scale of characters standing in the open bar (CharacterScalingUpFactor).
  virtual float characterScalingUpFactor() const = 0;
  // The nearest empty standing point to the character (FindTheNearestChild_WithoutParent: slot 0
  // when every slot is taken); nullptr when the bar has no standing points at all.
  virtual SceneObject* nearestEmptyStandingPoint(SceneObject& character) = 0;

 private:
  static inline Ref<Component> owner_;
  static inline CharacterBarSlots* current_ = nullptr;
};

class CharacterManager : public Interactable {
 public:
  static void describe(TypeBuilder<CharacterManager>& t);

  // A drag that began below the bottom edge of the place's background began in the character
  // bar, which sits just below it; this is that edge for a place whose background is unknown.
  static constexpr float kBarTopY = -5.12f;
  static float barTopY();

  // Scene-file values and run-time state, in the order the game declares them.
  Ref<SceneObject> defaultDress;               // shown until a dress is chosen
  std::vector<Ref<SceneObject>> arrayOfDress;  // ChangeMyDressTo shows exactly one
  std::vector<Ref<SceneObject>> arrayOfPants;  // ChangeMyPantTo shows exactly one
  bool AutoGetParts = false;                   // the hands are found by bone name at start
  // Index 0 the left hand, 1 the right hand; each carries a PlacingObjectData whose first point
  // holds what the hand holds.
  std::vector<Ref<SceneObject>> arrayOfHands{Ref<SceneObject>(), Ref<SceneObject>()};
  Ref<SceneObject> Balley;  // the body part whose PlacingObjectData holds items put on the body
  bool isInCharacterBar = true;

  // Landing after a drop: an area of this character around the drop point, then ground there,
  // then an area or ground straight below; otherwise ResetMyCharacter.
  void InteractedWith() override;
  // On the floor: her depth order, after a step out in front of a piece of furniture that would
  // hide most of her (SortOrderManager::heightOutOfHiding).
  void standOutOfHiding();
  // A failed drop: back to where the drag began and one more landing there, or into the bar
  // when the drag began in the bar.
  void ResetMyCharacter();
  // Called by the character bar once it has re-parented the character into one of its slots:
  // bar flags, the bar's layer at the character's own start order, the bar's scale.
  void ResetToCharacterBar();
  // The depth order of a character on the ground: lower on the screen draws in front, and a
  // character standing within 0.1 of another draws at least at that one's highest order. The
  // base class's own code keeps using its version.
  void ChangeMySortingOrderAccordingToWorld();
  // Clothes, called by controls the scene files wire. An index outside the list changes nothing.
  void ChangeMyDressTo(int index);
  void ChangeMyPantTo(int index);

  // Shows or hides both hands (hidden while the character stands in the bar).
  void setHandsActive(bool active);
  // The hands, then Balley: every place point holding exactly one prop sends that prop home.
  void sendHeldItemsHome();
  // Put away in the bar: what it holds goes home, its hands are hidden, its place points take
  // nothing and its parts cannot be dragged until it is picked up again.
  void stowForBar();
  // The preference keys the dress choice is stored under.
  std::string dressChangedKey() const { return object().name() + "DressChanged"; }
  std::string dressIndexKey() const { return object().name() + "DressIndex"; }

  bool isCharacter() const override { return true; }
  std::string validate() const override;

 protected:
  void start() override;

 private:
  // The landing on one collider that carries a PlacingObjectData: true when one of the entries of
  // arrayOfAreasToCollideWith that is this collider took the character. foundBelow: the downward
  // ray found it, so an area without points makes the character slide onto it.
  bool landOnArea(Collider2D& collider, PlacingObjectData& area, bool foundBelow);
  // The landing's scan of the colliders around the drop point or below it, in their order: true
  // once an area took the character; groundSeen is set when a collider tagged as ground (and
  // carrying no PlacingObjectData) was among them, and the character then stands on the ground.
  bool scanForArea(const std::vector<Collider2D*>& colliders, bool foundBelow, bool& groundSeen);
  // Seat the character on a place point (with a tween), become part of an area without points
  // where the character is, or slide down onto it.
  void seatOnPoint(PlacingObjectData& area, SceneObject& point);
  void joinAreaHere(PlacingObjectData& area);
  void slideOntoArea(PlacingObjectData& area, const SceneObject& hitObject);
  void goIntoBar();
  // Bar flags, the bar's layer at the character's own start order, and the bar's scale when
  // there is a bar.
  void standInBar(const CharacterBarSlots* bar);
  // The hands AutoGetParts finds in the hierarchy, over the given ones.
  std::vector<Ref<SceneObject>> handsFoundByBone(std::vector<Ref<SceneObject>> hands) const;
  static void showOnly(const std::vector<Ref<SceneObject>>& list, int index);

  bool stopRecursion = false;        // bounds the landing retry of ResetMyCharacter to one
  float screenHeightFromCenter = 0;  // the character's own copy, taken at start
};

}  // namespace playtown
