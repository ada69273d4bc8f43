// Every seat of every place seats a character: carried onto one of its places she sits there,
// feet on the place and hips on the seat, with her hat and what she holds; carried off onto the
// floor she stands exactly as she stood before. Played on the shipped scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/host.h"
#include "characters/seat.h"
#include "characters/sitting_pose.h"
#include "core/camera_controller.h"
#include "core/placing_object_data.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/physics/colliders.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "support/script_play.h"

namespace playtown {
namespace {

using testing::worldTarget;

constexpr const char* kMiaInBar = "Main Camera/CharacterBar/Slot1/Mia";

struct SeatCase {
  const char* scene;
  const char* holder;
};

const SeatCase kSeats[] = {
    {"1-OutDoorScene", "Bench"},
    {"1-OutDoorScene", "BusStop"},
    {"1-OutDoorScene", "seesaw/Seats/LeftSeat"},
    {"1-OutDoorScene", "seesaw/Seats/RightSeat"},
    {"2-BedRoomScene", "Room/Bed"},
    {"3-LobbyScene", "Lounge/Sofa"},
    {"3-LobbyScene", "Lounge/Armchair"},
    {"3-LobbyScene", "Lounge/Armchair2"},
    {"4-KitchenScene", "Kitchen/ChairLeft"},
    {"4-KitchenScene", "Kitchen/ChairRight"},
    {"HotleScene", "Lobby/Sofa"},
    {"HotleScene", "Room/Bed"},
    {"PoliceStationScene", "Bench"},
    {"HomeScene", "Bench"},
    {"HomeScene", "Toys/Sledge/Seat"},
};

// The local values the sitting pose may change, and the hat's place.
struct Pose {
  Vec3 figure, hatChain, hatHop, shadow, legsScale;
  std::string hatParent;
};

class Place {
 public:
  explicit Place(const char* scene) {
    runtime_.preferences().setInt("SeesawLock", 1);  // the street's seesaw is bought
    addHostSystems(runtime_, std::make_unique<RecordingAudioDevice>(), nullptr);
    SceneLoadError error;
    loaded_ = runtime_.loadScene(scene, &error);
    EXPECT_TRUE(loaded_) << error.describe();
    if (loaded_) play(R"([{"wait": 1.2}])");
  }
  bool loaded() const { return loaded_; }
  void play(const std::string& steps) { EXPECT_EQ(testing::playSteps(runtime_, steps), "") << steps; }

  SceneObject& at(const std::string& path) {
    SceneObject* o = runtime_.scene().find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  SceneObject& mia() { return *runtime_.scene().findByName("Mia"); }
  SceneObject& part(const char* path) { return *mia().findPath(path); }

  // The camera over x, as a pan would leave it, and the character bar opened there.
  void look(float x) {
    CameraController& controller = *CameraController::instance;
    SceneObject& camera = controller.object();
    const Vec3 was = camera.position();
    camera.setPosition({std::clamp(x, controller.minimum_CameraX, controller.maximum_CameraX), was.y, was.z});
    play(R"([{"wait": 0.1}, {"tap": "Canvas/CharacterPanelButton"}, {"wait": 1.0}])");
  }
  // Mia carried by her body, wherever she is, and let go with the finger at `to`.
  void carryMia(Vec2 to) {
    const bool inBar = mia().parent() && mia().parent()->name().rfind("Slot", 0) == 0;
    const std::string from = inBar ? std::string("\"") + kMiaInBar + "/Figure/Body\""
                                   : worldTarget(part("Figure/Body").position().xy());
    play(R"([{"drag": )" + from + R"(, "to": )" + worldTarget(to) + R"(, "seconds": 0.5}, {"wait": 1.5}])");
  }
  Pose pose() {
    Pose p;
    p.figure = part("Figure").localPosition();
    p.hatChain = part("HatChain").localPosition();
    p.hatHop = part("HatLift/HatHop").localPosition();
    p.shadow = part("Figure/Shadow").localPosition();
    p.legsScale = part("Figure/Body/Legs").localScale();
    SceneObject* hat = mia().findPath("HatChain/Hips/Neck/Crown/HatBone/Hat");
    if (!hat) hat = mia().findPath("HatLift/HatHop/Hat");
    p.hatParent = hat ? hat->parent()->name() : "";
    return p;
  }

  Runtime runtime_{[] {
    RuntimeOptions o;
    o.assetRoot = defaultAssetRoot();
    o.seed = 5;
    return o;
  }()};
  bool loaded_ = false;
};

// The seat's collider in the world: where a finger puts her, and what her hips rest on.
Rect seatBox(const SceneObject& holder) {
  const auto* box = holder.getComponent<BoxCollider2D>();
  const Vec3 p = holder.position();
  const Vec3 s = holder.lossyScale();
  if (!box) return {p.x, p.y, 0, 0};
  const Vec2 size{box->size.x * std::abs(s.x), box->size.y * std::abs(s.y)};
  const Vec2 centre{p.x + box->offset.x * s.x, p.y + box->offset.y * s.y};
  return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

void expectSame(const Pose& a, const Pose& b) {
  auto same = [](Vec3 x, Vec3 y, const char* what) {
    EXPECT_NEAR(x.x, y.x, 1e-5f) << what;
    EXPECT_NEAR(x.y, y.y, 1e-5f) << what;
  };
  same(a.figure, b.figure, "figure");
  same(a.hatChain, b.hatChain, "hat chain");
  same(a.hatHop, b.hatHop, "hat hop");
  same(a.shadow, b.shadow, "shadow");
  same(a.legsScale, b.legsScale, "legs");
  EXPECT_EQ(a.hatParent, b.hatParent);
}

// On every place of every seat: she sits there, her feet on the place and her hips on the seat
// (not above it, not below its lower edge), her hat on her head; back on the floor in front
// of it she stands as she stood before.
TEST(Seats, ACharacterSitsOnEveryPlaceOfEverySeatAndStandsUpWhole) {
  for (const SeatCase& c : kSeats) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.holder);
    Place place(c.scene);
    ASSERT_TRUE(place.loaded());
    if (::testing::Test::HasFatalFailure()) return;
    SceneObject& holder = place.at(c.holder);
    ASSERT_NE(holder.getComponent<Seat>(), nullptr) << "marked as a seat";
    const auto* data = holder.getComponent<PlacingObjectData>();
    ASSERT_NE(data, nullptr);
    const Rect art = seatBox(holder);
    place.look(holder.position().x);
    // Onto the floor first, to the right of the seat, to see her standing.
    const Vec2 floor{holder.position().x + art.w / 2 + 1.2f, -3.5f};
    place.carryMia(floor);
    EXPECT_EQ(place.mia().parent(), nullptr) << "she stands on the floor";
    if (place.mia().parent()) continue;
    const Pose standing = place.pose();
    auto* sitting = place.mia().getComponent<SittingPose>();
    ASSERT_FALSE(sitting->isSitting());

    for (const Ref<SceneObject>& point : data->arrayOfPoints) {
      if (point->childCount() > 0) continue;  // a prop sits there; she takes the next free one
      SCOPED_TRACE(point->path());
      const Vec3 at = point->position();
      place.carryMia({at.x, at.y + 0.1f});
      const SceneObject* on = place.mia().parent();
      EXPECT_EQ(on, point.get()) << "she is on the place, not on " << (on ? on->path() : "the floor");
      if (on != point.get()) continue;
      EXPECT_TRUE(sitting->isSitting());
      const float hips = place.part("Figure/Body/Legs").position().y;
      EXPECT_LT(hips, art.y + art.h) << "her hips are on the seat, not above it";
      EXPECT_GT(hips, art.y) << "nor sunk below it";
      EXPECT_GT(hips, at.y) << "her feet are under her hips";
      EXPECT_EQ(place.pose().hatParent, standing.hatParent) << "her hat is where it was";

      place.carryMia(floor);
      ASSERT_EQ(place.mia().parent(), nullptr) << "back on the floor";
      EXPECT_FALSE(sitting->isSitting());
      expectSame(place.pose(), standing);
    }
  }
}

}  // namespace
}  // namespace playtown
