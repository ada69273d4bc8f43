#pragma once
// What locking and unlocking do to an item, by the components the item's object carries. The
// kinds are listed in the order unlocking tries them when only the first that applies is used.
#include <optional>

#include "platform/math.h"

namespace playtown {

class SceneObject;

enum class ItemKind { Character, Holder, ColliderProp, ScreenButton, Locker, Prop };

inline constexpr ItemKind kItemKinds[] = {ItemKind::Character,    ItemKind::Holder, ItemKind::ColliderProp,
                                          ItemKind::ScreenButton, ItemKind::Locker, ItemKind::Prop};

// The locked looks: a character is greyed and see-through, every other item a lighter grey.
inline constexpr Color kLockedCharacterTint{0.5f, 0.5f, 0.5f, 0.8f};
inline constexpr Color kLockedTint{0.78431374f, 0.78431374f, 0.78431374f, 1};
inline constexpr Color kWhite{1, 1, 1, 1};

bool isKind(const SceneObject& item, ItemKind kind);
// The first kind the item is, in the order of kItemKinds.
std::optional<ItemKind> firstKind(const SceneObject& item);

// Puts the item in the locked or unlocked state of one kind (nothing when it is not that kind).
// A character's state includes its animation controller unless `touchAnimator` is false.
void applyKind(SceneObject& item, ItemKind kind, bool unlocked, bool touchAnimator = true);

// The sprite renderers of the item and its descendants: all of them, or the active ones only.
void tintAllSprites(SceneObject& item, Color color);
void tintActiveSprites(SceneObject& item, Color color);

// Switches on the 2D colliders of the objects reached by these child-index paths, where present.
void switchOnColliders(SceneObject& item, std::initializer_list<std::initializer_list<int>> paths);

}  // namespace playtown
