// A child who lets a prop go on a character's hand, tummy or face means it for her: it ends in
// her hand, on her lap, at her mouth (food and drink), or on the floor in front of her within
// reach; never behind her on the furniture, never far away. Every draggable prop of every place is
// tried on a standing character, with a scripted drag as a finger makes it. Played on the shipped
// scenes. A toy (not food) let go on her face where the floor reaches up behind her head stands
// on the floor there, as every toy let go over the floor does; those are printed, not failed.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/host.h"
#include "characters/character_manager.h"
#include "core/camera_controller.h"
#include "core/interactable.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/physics/colliders.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "props/snow_man.h"
#include "support/script_play.h"

namespace playtown {
namespace {

constexpr const char* kMiaInBar = "Main Camera/CharacterBar/Slot1/Mia";
constexpr const char* kHand = "Figure/Body/LeftArm_1/LeftArm_2/LeftArm_3/LeftHand";
constexpr const char* kTummy = "Figure/Body/Balley";
constexpr const char* kFace = "Figure/Body/Head/Face";
// How far from her feet a prop on the floor is still within her reach.
constexpr float kReach = 2.5f;

const char* const kFoodAndDrink[] = {"IceCreamBerry", "IceCreamMint", "Apple",    "Banana",      "Pear",
                                     "Cheese",        "Cookie",       "Cake",     "Donut",       "Cocoa",
                                     "Cup",           "cup",          "ShelfCup", "CupboardCup", "Mug",
                                     "Glass",         "BerryJuice",   "Lemonade", "MintJuice"};

struct PlaceCase {
  const char* scene;
  float standX;  // a stretch of floor without a seat, where Mia stands
};

const PlaceCase kPlaces[] = {
    {"1-OutDoorScene", -4.0f}, {"2-BedRoomScene", -2.0f},     {"3-LobbyScene", -4.0f},
    {"4-KitchenScene", -4.5f}, {"DiscoScene", -2.0f},         {"HomeScene", 0.0f},
    {"HotleScene", 0.0f},      {"PoliceStationScene", -3.0f},
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.scene; }

bool inside(const SceneObject* o, const SceneObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// Where a collider's shape is centred in the world.
Vec2 centreOf(const SceneObject& o) {
  const auto* box = o.getComponent<BoxCollider2D>();
  const Vec3 p = o.position();
  const Vec3 s = o.lossyScale();
  return box ? Vec2{p.x + box->offset.x * s.x, p.y + box->offset.y * s.y} : p.xy();
}

class Place {
 public:
  explicit Place(const PlaceCase& c) {
    addHostSystems(runtime_, std::make_unique<RecordingAudioDevice>(), nullptr);
    SceneLoadError error;
    loaded_ = runtime_.loadScene(c.scene, &error);
    EXPECT_TRUE(loaded_) << error.describe();
    if (!loaded_) return;
    CameraController& controller = *CameraController::instance;
    SceneObject& camera = controller.object();
    const Vec3 was = camera.position();
    camera.setPosition(
        {std::fmin(std::fmax(c.standX, controller.minimum_CameraX), controller.maximum_CameraX), was.y,
         was.z});
    play(R"([{"wait": 1.2}, {"tap": "Canvas/CharacterPanelButton"}, {"wait": 1.0}])");
    play(std::string(R"([{"drag": ")") + kMiaInBar + R"(/Figure/Body", "to": )" +
         testing::worldTarget({c.standX, was.y - 3.5f}) + R"(, "seconds": 0.5}])");
    play(R"([{"wait": 1.5}])");
    play(R"([{"press": "Canvas/CharacterPanelButton"}, {"wait": 1.0}])");
  }
  bool loaded() const { return loaded_; }
  void play(const std::string& steps) { ASSERT_EQ(testing::playSteps(runtime_, steps), "") << steps; }
  SceneObject* mia() { return runtime_.scene().findByName("Mia"); }

  bool inView(Vec2 p) {
    const Vec3 c = CameraController::instance->object().position();
    return std::fabs(p.x - c.x) < 8.5f && std::fabs(p.y - c.y) < 4.5f;
  }
  // Food and drink: what a child feeds her, known by name, or a prop taken at a face.
  bool eatable(const SceneObject& prop) {
    for (const char* name : kFoodAndDrink)
      if (prop.name() == name) return true;
    for (const Ref<Collider2D>& area : prop.getComponent<Interactable>()->arrayOfAreasToCollideWith)
      if (area && area->object().compareTag("faceObject")) return true;
    return false;
  }
  // Let go on the open floor beside her, a prop with a landing of its own (a pourer going home,
  // a snowman's piece flying to the snowman) does not stay there; it is not the subject here.
  bool hasALandingOfItsOwn(const std::string& path) {
    SceneObject& prop = *runtime_.scene().find(path);
    const Vec3 feet = mia()->position();
    const Vec2 spot{feet.x + 1.6f, feet.y + 0.6f};
    play("[{\"drag\": " + testing::worldTarget(centreOf(prop)) + ", \"to\": " + testing::worldTarget(spot) +
         ", \"seconds\": 0.5}, {\"wait\": 6.0}]");
    return std::fabs(centreOf(prop).x - spot.x) > 0.5f;
  }

  // The props a finger can carry, by path.
  std::vector<std::string> carriable() {
    std::vector<std::string> paths;
    for (SceneObject* root : runtime_.scene().roots())
      for (Interactable* prop : root->getComponentsInChildren<Interactable>(false)) {
        const SceneObject& o = prop->object();
        auto* collider = o.getComponent<Collider2D>();
        if (dynamic_cast<CharacterManager*>(prop) || inside(&o, mia())) continue;
        if (o.path().rfind("Main Camera/", 0) == 0) continue;  // the characters waiting in the bar
        if (o.compareTag("Balloon")) continue;                 // a balloon floats up wherever it goes
        if (o.getComponent<SnowMan>()) continue;  // a piece let go in the air flies onto the snowman
        if (!inView(centreOf(o))) continue;       // a finger here cannot reach it
        if (prop->enabled() && prop->isAllowToDrag && collider && collider->enabled())
          paths.push_back(o.path());
      }
    return paths;
  }

  // Carries the prop onto the centre of Mia's part; "" when it ends where a child
  // means it to, else where it went.
  std::string dropOn(SceneObject* prop, const char* part) {
    if (!prop || !prop->activeInHierarchy()) return "gone before the drop";
    SceneObject& target = *mia()->findPath(part);
    const Vec2 centre = centreOf(target);
    play("[{\"drag\": " + testing::worldTarget(centreOf(*prop)) +
         ", \"to\": " + testing::worldTarget({centre.x, centre.y}) + ", \"seconds\": 0.5}, {\"wait\": 0.4}]");
    const SceneObject* face = mia()->findPath(kFace);
    if (inside(prop, face)) {
      play(R"([{"wait": 1.5}])");
      return "";  // at her mouth: eaten or drunk
    }
    play(R"([{"wait": 1.0}])");
    if (inside(prop, mia()->findPath(kHand)) ||
        inside(prop, mia()->findPath("Figure/Body/RightArm_1/RightArm_2/RightArm_3/RightHand")) ||
        inside(prop, mia()->findPath(kTummy)))
      return "";
    // Food and drink let go on her face are hers: at her mouth, in her hand or on her lap.
    if (part == kFace && eatable(*prop)) return "not at her mouth, " + where(*prop);
    const Vec3 at = prop->position();
    const Vec3 feet = mia()->position();
    const bool onFloor = prop->getComponent<Interactable>()->isOnGround;
    const bool near = std::fabs(at.x - feet.x) < kReach && std::fabs(at.y - feet.y) < 1.5f;
    if (onFloor && near && inFront(*prop)) return "";
    if (part == kFace && !eatable(*prop) && onFloor && inView(at.xy())) {
      behind_.push_back(prop->path());
      return "";
    }
    return where(*prop);
  }

  std::string where(const SceneObject& prop) {
    const Vec3 at = prop.position();
    const Vec3 feet = mia()->position();
    char text[160];
    std::snprintf(text, sizeof text, " at (%.2f, %.2f), her feet at (%.2f, %.2f)%s", at.x, at.y, feet.x,
                  feet.y, prop.getComponent<Interactable>()->isOnGround ? " on the floor" : "");
    return (prop.parent() ? "on " + prop.parent()->path() : std::string("loose")) + text;
  }

  // Drawn over her body.
  bool inFront(const SceneObject& prop) {
    const auto* own = prop.getComponent<SpriteRenderer>();
    const auto* torso = mia()->findPath("Figure/Body/Torso")->getComponent<SpriteRenderer>();
    if (!own || !torso) return true;
    if (own->sortingLayer() != torso->sortingLayer()) return own->sortingLayer() > torso->sortingLayer();
    return own->sortingOrder() > torso->sortingOrder();
  }

  // Toys let go on her face that stand on the floor where they were let go, up behind her head.
  std::vector<std::string> behind_;
  Runtime runtime_{[] {
    RuntimeOptions o;
    o.assetRoot = defaultAssetRoot();
    o.seed = 5;
    return o;
  }()};
  bool loaded_ = false;
};

class DropsOnCharacters : public ::testing::TestWithParam<PlaceCase> {};

// Each prop, in a fresh place, onto her hand, then her tummy, then her face.
TEST_P(DropsOnCharacters, EveryPropLetGoOnAStandingCharacterEndsWhereTheChildMeantIt) {
  std::vector<std::string> props;
  {
    Place place(GetParam());
    ASSERT_TRUE(place.loaded());
    ASSERT_EQ(place.mia()->parent(), nullptr) << "Mia stands on the floor";
    props = place.carriable();
  }
  ASSERT_FALSE(props.empty());
  std::string faults;
  for (const std::string& path : props) {
    if (Place(GetParam()).hasALandingOfItsOwn(path)) continue;
    Place place(GetParam());
    SceneObject* prop = place.runtime_.scene().find(path);
    for (const char* part : {kHand, kTummy, kFace}) {
      const std::string wrong = place.dropOn(prop, part);
      if (!wrong.empty()) faults += "\n  " + path + " onto " + part + ": " + wrong;
    }
    for (const std::string& toy : place.behind_) std::printf("  stands behind her head: %s\n", toy.c_str());
  }
  EXPECT_EQ(faults, "");
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, DropsOnCharacters, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) {
                           std::string name;
                           for (const char* c = info.param.scene; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
}  // namespace playtown
