#pragma once
// The touch dispatcher of a place. Once a frame it turns the first touch (or, with isTouchEnabled
// false, the primary mouse button) into one of three class-wide events; the item mover and the
// character bar subscribe to them. A touch is followed from its begin to its end or cancel (a
// cancel ends it like a lift); a finger that only becomes the first one later is not. It also
// measures the place's background, reports the loaded scene to analytics, and carries the
// place's more-games button.
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/event.h"
#include "platform/math.h"
#include "platform/sequence.h"
#include "platform/type_registry.h"

namespace playtown {

class Input;

class MainScript : public Component {
 public:
  static void describe(TypeBuilder<MainScript>& t);

  // The catalogue index of the selection screen, where the more-games button leads.
  static constexpr int kSelectionSceneIndex = 6;

  // The dispatcher of the current place; the newest one created wins.
  static inline Ref<MainScript> instance;

  // The place's background; its sprite renderer's bounds measure the place.
  Ref<SceneObject> bgTransform;
  // True: events come from the first touch; false: from the primary mouse button.
  bool isTouchEnabled = true;

  // Class-wide, so they outlive the place. Multicast in the order of subscription. Subscriptions
  // are weak: subscribe with the subscribing component as owner, and once it is destroyed (with
  // its scene) it is never called again, even if it never unsubscribed. Subscribers still
  // unsubscribe when they are disabled, so a disabled subscriber hears nothing. TouchBegin
  // carries the screen position in pixels as (x, y, 0).
  static inline Event<Vec3> TouchBegin;
  static inline Event<> TouchMoved;
  static inline Event<> TouchEnded;

  // A touch handler's subscription to all three, calling its OnTouchBegin(Vec3), OnTouchMoved()
  // and OnTouchEnded(); made when it is enabled, dropped when it is disabled.
  template <class Handler>
  static void subscribeTouches(Handler& handler) {
    TouchBegin.subscribe(handler, [&handler](Vec3 p) { handler.OnTouchBegin(p); });
    TouchMoved.subscribe(handler, [&handler] { handler.OnTouchMoved(); });
    TouchEnded.subscribe(handler, [&handler] { handler.OnTouchEnded(); });
  }
  static void unsubscribeTouches(const Component& handler) {
    TouchBegin.unsubscribe(handler);
    TouchMoved.unsubscribe(handler);
    TouchEnded.unsubscribe(handler);
  }

  // The background of the place enabled last: half its height and width, and its bounds.
  static inline float maxHeightFromCenter = 0;
  static inline float maxWidthFromCenter = 0;
  static inline Rect bgBounds;

  // The boundary with the scene flow. The more-games button's leave sequence waits 0.8 game
  // seconds and then runs this with the selection screen's catalogue index: the fader step and
  // opening that scene through the loading screen belong to the scene flow, which installs it.
  // The hook runs inside this component's sequence, so it ends with the place. While no hook is
  // installed the request is logged ("leave scene 6 requested") and the place stays.
  static inline std::function<Sequence(int catalogueIndex)> leaveSceneHook;

  // Bound to the place's more-games button: disables the interactive items, lets the interstitial
  // pacing decide, and leaves for the selection screen 0.8 game seconds later.
  void MoreGamesButtonPressed();

 protected:
  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;

 private:
  void dispatchTouch(const Input& input);
  void dispatchMouse(const Input& input);
  Sequence leaveForSelection();

  // The raw pointer of the touch that was first when it began, until it ends.
  std::optional<std::int64_t> followedPointer_;
  SequenceId leaving_ = 0;  // the more-games leave sequence, once started
};

}  // namespace playtown
