#pragma once
// The tags and sorting-layer names the game's code looks for, each written once. Scene files
// carry the same texts; a tag or layer spelt differently there is simply never found.
#include <string_view>

namespace playtown {

// Tags.
constexpr std::string_view kCharacterTag = "Character";  // a character's root object
constexpr std::string_view kGroundTag = "Ground";
constexpr std::string_view kCeilingTag = "Ceiling";
constexpr std::string_view kBalloonTag = "Balloon";
constexpr std::string_view kHandTag = "handObject";  // a character's hand holder
constexpr std::string_view kFaceTag = "faceObject";  // a character's face holder
constexpr std::string_view kTrashTag = "trash";      // a bin
constexpr std::string_view kThreadTag = "Thread";    // an attacher's thread, with a line renderer
constexpr std::string_view kWaterPotTag = "WaterPot";
constexpr std::string_view kLockTag = "lock";  // a lock overlay
constexpr std::string_view kNaviTag = "NaviButtons";
constexpr std::string_view kObstacleTag = "Obstacle";  // what a minigame barrier removes

// Sorting layers, back to front as the runtime draws them.
constexpr std::string_view kDefaultLayer = "Default";
constexpr std::string_view kSceneLayer = "Default_Layer";        // the place's props at rest
constexpr std::string_view kCharacterLayer = "Character_Layer";  // characters in the bar
constexpr std::string_view kDragLayer = "Drag_Layer";            // what the finger carries
constexpr std::string_view kUILayer = "UI_Layer";                // canvases above the place

}  // namespace playtown
