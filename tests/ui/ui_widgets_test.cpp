#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"
#include "support/probes.h"

namespace playtown {

// Records the values a slider's binding hands it.
class UiValueProbe : public Component {
 public:
  static void describe(TypeBuilder<UiValueProbe>& t) {
    t.operation("Record", &UiValueProbe::Record).operation("RecordInt", &UiValueProbe::RecordInt);
  }
  std::vector<float> values;
  void Record(float v) { values.push_back(v); }
  void RecordInt(int v) { values.push_back(static_cast<float>(v) + 1000); }
};

}  // namespace playtown

using playtown::UiValueProbe;
PLAYTOWN_REGISTER_COMPONENT(UiValueProbe)

namespace playtown {
namespace {

using playtown::testing::journal;

constexpr std::int64_t kFinger = 4242;

// Screen points of the fixture scene ui_widgets at 1280 x 720 (one pixel per reference pixel).
constexpr Vec2 kPlay{340, 360};      // Hud/Play: 240..440 x 310..410
constexpr Vec2 kPlayStar{400, 360};  // Hud/Play/Star, a graphic of its own inside Play
constexpr Vec2 kLocked{940, 360};    // Hud/Locked, not interactable
constexpr Vec2 kNote{640, 560};      // Hud/Note, a text that takes no hits
constexpr Vec2 kHidden{640, 160};    // Hud/Hidden, inactive
constexpr Vec2 kEmpty{640, 360};     // nothing of the UI

// The fixture scene ui_widgets with input and UI systems.
struct UiRun {
  Runtime runtime{playtown::testing::fixtureOptions()};
  UiSystem& ui = addUiSystem(runtime);
  Input& input = *runtime.system<Input>();

  UiRun() {
    journal().clear();
    EXPECT_TRUE(runtime.loadScene("ui_widgets"));
  }
  SceneObject& object(const char* path) {
    SceneObject* o = runtime.scene().find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  template <class T>
  T& get(const char* path) {
    return *object(path).getComponent<T>();
  }
  void frame() { runtime.tick(); }
  void tap(Vec2 at, std::int64_t pointer = kMousePointer) {
    input.pointerDown(pointer, at);
    input.pointerUp(pointer, at);
    frame();
    frame();
  }
  int pings(const char* who) const {
    int n = 0;
    for (const std::string& line : journal()) n += line == std::string(who) + ":Ping";
    return n;
  }
  std::vector<float>& recorded() { return get<UiValueProbe>("Log").values; }
  std::string topAt(Vec2 at) const {
    UiHit hit = ui.hitTest(at);
    return hit ? hit.graphic->object().path() : "-";
  }
};

// A gesture: down at one point, optionally a move, then up (or a cancel) at another.
struct PressCase {
  const char* name;
  Vec2 down;
  std::optional<Vec2> move;
  Vec2 up;
  bool cancel;
  int playClicks;
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class UiButtonPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(UiButtonPress, ClicksOnlyOnAReleaseOverThePressedButton) {
  const PressCase& c = GetParam();
  for (std::int64_t pointer : {kMousePointer, kFinger}) {
    UiRun run;
    run.input.pointerDown(pointer, c.down);
    run.frame();
    EXPECT_EQ(run.pings("Log"), 0) << "a press does not click before it is released";
    if (c.move) {
      run.input.pointerMove(pointer, *c.move);
      run.frame();
    }
    if (c.cancel)
      run.input.pointerCancel(pointer);
    else
      run.input.pointerUp(pointer, c.up);
    run.frame();
    run.frame();
    EXPECT_EQ(run.pings("Log"), c.playClicks) << (pointer == kMousePointer ? "mouse" : "finger");
    EXPECT_EQ(run.pings("LockedLog"), 0);
    EXPECT_EQ(run.ui.pressedButton(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ui, UiButtonPress,
    ::testing::Values(PressCase{"Tap", kPlay, {}, kPlay, false, 1},
                      PressCase{"TapOnAGraphicInsideTheButton", kPlayStar, {}, kPlayStar, false, 1},
                      PressCase{"DragWithinTheButton", kPlay, Vec2{300, 330}, Vec2{420, 400}, false, 1},
                      PressCase{"ReleasedElsewhere", kPlay, Vec2{600, 360}, Vec2{600, 360}, false, 0},
                      PressCase{"LeavesAndComesBack", kPlay, Vec2{600, 360}, kPlay, false, 1},
                      PressCase{"Canceled", kPlay, {}, kPlay, true, 0},
                      PressCase{"BeganElsewhereReleasedOnIt", kEmpty, Vec2{340, 350}, kPlay, false, 0},
                      PressCase{"NotPressable", kLocked, {}, kLocked, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiButton, ShowsPressedOnlyWhileTheFingerIsOverIt) {
  UiRun run;
  Button& play = run.get<Button>("Hud/Play");
  Image& image = run.get<Image>("Hud/Play");
  EXPECT_EQ(image.drawnColor(), play.normalColor);

  run.input.pointerDown(kFinger, kPlay);
  run.frame();
  EXPECT_TRUE(play.isPressed());
  EXPECT_EQ(run.ui.pressedButton(), &play);
  EXPECT_EQ(image.drawnColor(), play.pressedColor);
  run.input.pointerMove(kFinger, kEmpty);
  run.frame();
  EXPECT_FALSE(play.isPressed());
  run.input.pointerMove(kFinger, kPlay);
  run.frame();
  EXPECT_TRUE(play.isPressed());
  run.input.pointerUp(kFinger, kPlay);
  run.frame();
  EXPECT_FALSE(play.isPressed());
  EXPECT_EQ(run.pings("Log"), 1);

  Button& locked = run.get<Button>("Hud/Locked");
  EXPECT_EQ(run.get<Image>("Hud/Locked").drawnColor(), locked.disabledColor);
  run.input.pointerDown(kFinger, kLocked);
  run.frame();
  EXPECT_FALSE(locked.isPressed());
}

// Popups pause the game; their buttons must still work.
TEST(UiButton, ClicksWhileTheGameIsPaused) {
  UiRun run;
  run.runtime.scene().time().setTimeScale(0);
  run.tap(kPlay);
  EXPECT_EQ(run.pings("Log"), 1);
}

// A popup switching buttons off while a finger holds one (the interactive-items switch does):
// the release clicks nothing.
TEST(UiButton, MadeNotPressableWhileHeldDoesNotClick) {
  UiRun run;
  Button& play = run.get<Button>("Hud/Play");
  run.input.pointerDown(kFinger, kPlay);
  run.frame();
  play.interactable = false;
  run.frame();
  EXPECT_FALSE(play.isPressed());
  run.input.pointerUp(kFinger, kPlay);
  run.frame();
  EXPECT_EQ(run.pings("Log"), 0);

  // Deactivated and active again while held: pressable at the release, so it clicks.
  play.interactable = true;
  run.input.pointerDown(kFinger, kPlay);
  run.frame();
  run.object("Hud/Play").setActive(false);
  run.object("Hud/Play").setActive(true);
  run.input.pointerUp(kFinger, kPlay);
  run.frame();
  EXPECT_EQ(run.pings("Log"), 1);  // it was active and pressable again at the release
}

TEST(UiButton, PressFromCodeClicksAndSelectsOnlyWhenPressable) {
  UiRun run;
  Button& play = run.get<Button>("Hud/Play");
  int listened = 0;
  play.addListener([&] {
    // Bindings run before listeners.
    EXPECT_EQ(run.pings("Log"), listened + 1);
    ++listened;
  });
  play.press();
  EXPECT_EQ(run.pings("Log"), 1);
  EXPECT_EQ(listened, 1);
  EXPECT_EQ(run.ui.selected(), &run.object("Hud/Play"));

  run.get<Button>("Hud/Locked").press();
  EXPECT_EQ(run.pings("LockedLog"), 0);
  run.object("Hud/Play").setActive(false);
  play.press();
  EXPECT_EQ(run.pings("Log"), 1);
}

// A click whose binding destroys the button, or loads another scene, ends cleanly.
TEST(UiButton, BindingThatRemovesTheButtonIsSafe) {
  UiRun run;
  Button& play = run.get<Button>("Hud/Play");
  play.addListener([&] { run.runtime.scene().destroy(run.object("Hud/Play")); });
  run.tap(kPlay);
  EXPECT_EQ(run.pings("Log"), 1);
  EXPECT_EQ(run.runtime.scene().find("Hud/Play"), nullptr);
  run.tap(kPlay);
  EXPECT_EQ(run.pings("Log"), 1);

  UiRun again;
  again.get<Button>("Hud/Play").addListener([&] { again.runtime.requestSceneLoad("ui_widgets"); });
  again.tap(kPlay);
  again.tap(kPlay);
  EXPECT_EQ(again.pings("Log"), 2);
}

struct OverCase {
  const char* name;
  Vec2 at;
  bool over;
};
void PrintTo(const OverCase& c, std::ostream* os) { *os << c.name; }

class UiPointerOver : public ::testing::TestWithParam<OverCase> {};

// What MainScript and the tap handlers ask when a touch begins.
TEST_P(UiPointerOver, TouchThatBeginsOnAHitTargetIsOverUi) {
  const OverCase& c = GetParam();
  UiRun run;
  run.input.pointerDown(kFinger, c.at);
  run.frame();
  ASSERT_EQ(run.input.touchCount(), 1);
  const Touch touch = run.input.getTouch(0);
  EXPECT_EQ(touch.phase, TouchPhase::Began);
  EXPECT_EQ(run.input.isPointerOverUi(touch), c.over);
  EXPECT_EQ(run.input.isPointerOverUi(touch.fingerId), c.over);
  EXPECT_EQ(run.input.isPointerOverUi(kMousePointer), c.over);  // the finger stands for the mouse
  EXPECT_EQ(run.ui.isOverUi(c.at), c.over);

  UiRun mouse;
  mouse.input.pointerMove(kMousePointer, c.at);
  mouse.frame();
  EXPECT_EQ(mouse.input.isPointerOverUi(kMousePointer), c.over) << "hovering mouse";
}

INSTANTIATE_TEST_SUITE_P(Ui, UiPointerOver,
                         ::testing::Values(OverCase{"Button", kPlay, true},
                                           OverCase{"ChildOfAButton", kPlayStar, true},
                                           OverCase{"NotPressableButton", kLocked, true},
                                           OverCase{"SliderHandle", Vec2{640, 125}, true},
                                           OverCase{"TextWithoutHits", kNote, false},
                                           OverCase{"InactiveImage", kHidden, false},
                                           OverCase{"Nothing", kEmpty, false},
                                           OverCase{"JustOutsideTheButton", Vec2{441, 360}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UiPointerOver, FollowsChangesOfTheUi) {
  UiRun run;
  EXPECT_FALSE(run.ui.isOverUi(kHidden));
  run.object("Hud/Hidden").setActive(true);
  EXPECT_TRUE(run.ui.isOverUi(kHidden));
  run.get<Image>("Hud/Hidden").raycastTarget = false;
  EXPECT_FALSE(run.ui.isOverUi(kHidden));
  EXPECT_TRUE(run.ui.isOverUi(kPlay));
  run.get<Canvas>("Hud").setEnabled(false);
  EXPECT_FALSE(run.ui.isOverUi(kPlay));
}

TEST(UiHitTest, TopmostCanvasByLayerThenOrder) {
  UiRun run;
  EXPECT_EQ(run.topAt(kPlay), "Hud/Play");
  EXPECT_EQ(run.topAt(kPlayStar), "Hud/Play/Star");  // a later graphic of a canvas is on top

  // The popup's dimmer (order 5) covers the left half over the HUD (order 0).
  run.object("Popup/Dimmer").setActive(true);
  EXPECT_EQ(run.topAt(kPlay), "Popup/Dimmer");
  EXPECT_EQ(run.topAt(kLocked), "Hud/Locked");
  const std::vector<UiHit> all = run.ui.hitTestAll(kPlayStar);
  std::vector<std::string> paths;
  for (const UiHit& h : all) paths.push_back(h.graphic->object().path());
  EXPECT_EQ(paths, (std::vector<std::string>{"Popup/Dimmer", "Hud/Play/Star", "Hud/Play"}));
  // It blocks the button below it.
  run.tap(kPlay);
  EXPECT_EQ(run.pings("Log"), 0);

  run.get<Canvas>("Popup").setSortingOrder(-1);
  EXPECT_EQ(run.topAt(kPlay), "Hud/Play");
  // A later sorting layer is on top whatever the orders.
  run.get<Canvas>("Hud").sortingLayerName = "Default_Layer";
  run.get<Canvas>("Popup").setSortingOrder(100);
  EXPECT_EQ(run.topAt(kPlay), "Hud/Play");
  run.tap(kPlay);
  EXPECT_EQ(run.pings("Log"), 1);
}

TEST(UiHitTest, FollowsTheCanvasScaleOnAnotherScreen) {
  UiRun run;
  run.runtime.setScreenSize({2560, 1440});
  EXPECT_EQ(run.topAt(kPlay * 2), "Hud/Play");
  EXPECT_EQ(run.topAt(kPlay), "-");
  run.tap(kPlay * 2);
  EXPECT_EQ(run.pings("Log"), 1);
}

TEST(UiSelection, PressSelectsAControlAndAnyOtherPressClearsIt) {
  UiRun run;
  EXPECT_EQ(run.ui.selected(), nullptr);
  run.input.pointerDown(kFinger, kPlay);
  run.frame();
  EXPECT_EQ(run.ui.selected(), &run.object("Hud/Play"));  // selected from the press on
  run.input.pointerUp(kFinger, kPlay);
  run.frame();
  EXPECT_EQ(run.ui.selected(), &run.object("Hud/Play"));  // and after the click

  run.tap(kEmpty);
  EXPECT_EQ(run.ui.selected(), nullptr);
  run.tap(Vec2{640, 100});
  EXPECT_EQ(run.ui.selected(), &run.object("Hud/Volume"));
  run.tap(kLocked);
  EXPECT_EQ(run.ui.selected(), nullptr);

  run.tap(kPlay);
  run.runtime.scene().destroy(run.object("Hud/Play"));
  run.frame();
  EXPECT_EQ(run.ui.selected(), nullptr);
}

// The touch that begins on an empty spot must find nothing selected when the game reads it in
// the same frame, even right after a button was pressed.
TEST(UiSelection, ClearedBeforeTheGameSeesTheNextTouch) {
  UiRun run;
  run.tap(kPlay);
  ASSERT_NE(run.ui.selected(), nullptr);
  run.input.pointerDown(kFinger, kEmpty);
  run.frame();
  EXPECT_EQ(run.input.getTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(run.ui.selected(), nullptr);
}

TEST(UiSlider, PressOnTheTrackJumpsAndDraggingFollows) {
  UiRun run;
  Slider& volume = run.get<Slider>("Hud/Volume");
  EXPECT_FLOAT_EQ(volume.value, 0.5f);
  // Track 440..840 at y 80..120.
  run.input.pointerDown(kFinger, {540, 100});
  run.frame();
  EXPECT_FLOAT_EQ(volume.value, 0.25f);
  run.input.pointerMove(kFinger, {740, 90});
  run.frame();
  EXPECT_FLOAT_EQ(volume.value, 0.75f);
  run.input.pointerMove(kFinger, {2000, 500});  // far off the slider: clamped, still dragged
  run.frame();
  EXPECT_FLOAT_EQ(volume.value, 1.0f);
  run.input.pointerMove(kFinger, {2100, 500});  // no change, no notification
  run.frame();
  run.input.pointerUp(kFinger, {-50, 500});
  run.frame();
  run.input.pointerDown(kFinger, {600, 300});  // a new press off the slider moves nothing
  run.input.pointerMove(kFinger, {700, 300});
  run.frame();
  run.frame();
  EXPECT_EQ(run.recorded(), (std::vector<float>{0.25f, 0.75f, 1.0f}));
}

TEST(UiSlider, PressOnTheHandleKeepsTheGrip) {
  UiRun run;
  Slider& volume = run.get<Slider>("Hud/Volume");
  run.frame();  // the slider places its handle at 0.5: x 640
  run.input.pointerDown(kFinger, {650, 100});
  run.frame();
  EXPECT_FLOAT_EQ(volume.value, 0.5f);
  EXPECT_TRUE(run.recorded().empty());
  run.input.pointerMove(kFinger, {750, 100});
  run.frame();
  EXPECT_FLOAT_EQ(volume.value, 0.75f);  // moved by the finger's 100 pixels, not to 0.775
  run.input.pointerUp(kFinger, {750, 100});
  run.frame();
  // The handle follows the value.
  const Rect handle = run.object("Hud/Volume/Handle").getComponent<Image>()->layout().screenBounds();
  EXPECT_FLOAT_EQ(handle.x + handle.w / 2, 740);
}

TEST(UiSlider, NotPressableSliderIgnoresTheFingerButBlocks) {
  UiRun run;
  Slider& volume = run.get<Slider>("Hud/Volume");
  volume.interactable = false;
  run.input.pointerDown(kFinger, {540, 100});
  run.input.pointerMove(kFinger, {600, 100});
  run.frame();
  run.frame();
  EXPECT_FLOAT_EQ(volume.value, 0.5f);
  EXPECT_TRUE(run.input.isPointerOverUi(run.input.getTouch(0)));
}

TEST(UiSlider, SetValueClampsAndNotifiesOnChange) {
  UiRun run;
  Slider& volume = run.get<Slider>("Hud/Volume");
  std::vector<float> heard;
  volume.addListener([&](float v) { heard.push_back(v); });
  volume.setValue(0.5f);  // unchanged
  volume.setValue(3);     // clamped
  volume.setValue(-1);
  volume.setValueWithoutNotify(0.4f);
  EXPECT_FLOAT_EQ(volume.value, 0.4f);
  EXPECT_FLOAT_EQ(volume.normalizedValue(), 0.4f);
  EXPECT_EQ(run.recorded(), (std::vector<float>{1, 0}));
  EXPECT_EQ(heard, (std::vector<float>{1, 0}));

  volume.minValue = 10;
  volume.maxValue = 20;
  volume.setValue(15);
  EXPECT_FLOAT_EQ(volume.normalizedValue(), 0.5f);

  // A binding with its own argument gets that one, not the value.
  OperationCall fixed;
  fixed.target.reset(&run.object("Log"));
  fixed.component = "UiValueProbe";
  fixed.operation = "RecordInt";
  fixed.argument = Value(7);
  volume.onValueChanged.push_back(fixed);
  volume.setValue(12);
  EXPECT_EQ(run.recorded(), (std::vector<float>{1, 0, 15, 12, 1007}));
}

}  // namespace
}  // namespace playtown

namespace playtown {
namespace {

struct BrokenScene {
  const char* scene;
  const char* json;
  const char* where;
  const char* message;
};

// A typo in a widget of a scene file stops the load with the file and the place, and the scene
// running before goes on.
TEST(UiSceneFile, BrokenWidgetFieldsNameTheFileAndPlace) {
  const BrokenScene cases[] = {
      {"bad_click",
       R"({"scene": "bad_click", "objects": [{"name": "Log", "components": [{"type": "LifecycleProbe"}]},
           {"name": "Play", "components": [{"type": "Button",
             "onClick": [{"target": "Log", "operation": "Pong"}]}]}]})",
       "objects[1].components[0].onClick", "Pong"},
      {"bad_alignment",
       R"({"scene": "bad_alignment", "objects": [{"name": "Title",
           "components": [{"type": "Text", "alignment": "Middle"}]}]})",
       "objects[0].components[0].alignment", "Middle"},
      {"bad_order",
       R"({"scene": "bad_order", "objects": [{"name": "Hud",
           "components": [{"type": "Canvas", "sortingOrder": 1.5}]}]})",
       "objects[0].components[0].sortingOrder", "whole number"},
  };
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "playtown-ui-scene-files";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "scenes");
  std::ofstream(root / "scenes/good.json") << R"({"scene": "good", "objects": [{"name": "Hud"}]})";
  for (const BrokenScene& c : cases)
    std::ofstream(root / "scenes" / (std::string(c.scene) + ".json")) << c.json;
  RuntimeOptions options;
  options.assetRoot = root;
  Runtime runtime(options);
  ASSERT_TRUE(runtime.loadScene("good"));
  for (const BrokenScene& c : cases) {
    SceneLoadError error;
    EXPECT_FALSE(runtime.loadScene(c.scene, &error)) << c.scene;
    EXPECT_NE(error.file.find(std::string(c.scene) + ".json"), std::string::npos) << error.describe();
    EXPECT_EQ(error.where, c.where) << error.describe();
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.describe();
    EXPECT_EQ(runtime.scene().name(), "good");
  }
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace playtown
