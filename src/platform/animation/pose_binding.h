#pragma once
// Where an animator's clips write: each curve bound once to its object (the animated object or one
// below it by path) and to the component that shows the property, with the value the property had
// when bound, the default pose.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/assets.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace playtown {

class SceneObject;
class SpriteRenderer;
class Image;
class Graphic;
class Component;

class PoseBinding {
 public:
  // Binds every curve of the clips below root and records the default pose. A curve whose object or
  // component is missing, or whose sprite does not load, is reported (the text starts with `owner`)
  // and left out. Without assets sprite curves are left out.
  void bind(SceneObject& root, const std::vector<std::shared_ptr<const AnimationClip>>& clips,
            AssetLibrary* assets, const std::string& owner);

  // The pose of the clip at `time` seconds, on the properties its curves set.
  void apply(const AnimationClip& clip, float time);
  // The default pose, on every bound property.
  void restoreDefaults();
  // The default pose on the properties the clip does not animate (entering a state).
  void restoreDefaultsOutside(const AnimationClip* clip);

 private:
  struct Target {
    Ref<SceneObject> object;
    AnimatedProperty property;
    Ref<SpriteRenderer> renderer;  // sprite and color
    Ref<Image> image;              // sprite, when there is no renderer
    Ref<Graphic> graphic;          // color, when there is no renderer
    Ref<Component> component;      // enabled
    Vec3 vector;
    Color color;
    std::shared_ptr<const Sprite> sprite;
    bool active = true;  // active, enabled
  };
  struct Curve {
    const AnimationTrack* track;
    std::size_t target;
    std::vector<std::shared_ptr<const Sprite>> sprites;  // per key, for sprite curves
  };

  std::size_t targetFor(SceneObject& object, const AnimationTrack& track, std::string* missing);
  void writeDefault(Target& target);
  void writeVector(Target& target, const AnimationTrack& track, Vec3 value);
  void writeColor(Target& target, Color color);
  void writeSprite(Target& target, const std::shared_ptr<const Sprite>& sprite);

  std::vector<Target> targets_;
  struct ClipCurves {
    std::shared_ptr<const AnimationClip> clip;  // kept: the curves point into it
    std::vector<Curve> curves;
  };

  std::unordered_map<const AnimationClip*, ClipCurves> curves_;
};

}  // namespace playtown
