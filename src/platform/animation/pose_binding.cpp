/*
 * Turns clip tracks into direct writes on scene objects. bind() resolves each usable track once
 * into a curve that holds an index into a shared list of targets, where a target is one property
 * of one object together with its default value. apply() looks up a clip's curves by the clip's
 * address, samples them at a time and writes through the targets, while the two restore methods
 * write recorded defaults back. bind() has to run first: apply() ignores a clip it has not seen.
 */
#include "platform/animation/pose_binding.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_object.h"
#include "platform/ui/image.h"

namespace playtown {
namespace {

// Serves the three transform properties. Whatever is not Position or Rotation reads as scale, so
// callers must not pass another kind.
Vec3 readVector(const SceneObject& o, AnimatedProperty property) {
  switch (property) {
    case AnimatedProperty::Position:
      return o.localPosition();
    case AnimatedProperty::Rotation:
      return o.localEulerAngles();
    default:
      return o.localScale();
  }
}

}  // namespace

// Finds or adds the target for a track's property on this object. Reuse matters: two clips that
// move the same object share one index, so its default is recorded once and
// restoreDefaultsOutside() can tell what a clip covers. On failure it fills *missing, adds nothing
// and returns targets_.size(), which is no valid index, so the caller must test the text before
// using the result.
std::size_t PoseBinding::targetFor(SceneObject& object, const AnimationTrack& track, std::string* missing) {
  const AnimatedProperty property = track.property;
  // Two Enabled tracks on one object may name different components, so the component is part of
  // the match below.
  Component* component =
      property == AnimatedProperty::Enabled ? object.getComponentByTypeName(track.component) : nullptr;
  for (std::size_t i = 0; i < targets_.size(); ++i)
    if (targets_[i].object.get() == &object && targets_[i].property == property &&
        targets_[i].component.get() == component)
      return i;
  Target t;
  t.object.reset(&object);
  t.property = property;
  switch (property) {
    case AnimatedProperty::Position:
    case AnimatedProperty::Rotation:
    case AnimatedProperty::Scale:
      t.vector = readVector(object, property);
      break;
    case AnimatedProperty::Active:
      t.active = object.activeSelf();
      break;
    case AnimatedProperty::Enabled:
      if (!component) return *missing = "has no " + track.component, targets_.size();
      t.component.reset(component);
      t.active = component->enabled();
      break;
    case AnimatedProperty::Sprite:
      if (auto* r = object.getComponent<SpriteRenderer>())
        t.renderer.reset(r), t.sprite = r->sprite;
      else if (auto* i = object.getComponent<Image>())
        t.image.reset(i), t.sprite = i->sprite;
      else
        return *missing = "has no SpriteRenderer or Image", targets_.size();
      break;
    case AnimatedProperty::Color:
      if (auto* r = object.getComponent<SpriteRenderer>())
        t.renderer.reset(r), t.color = r->color;
      else if (auto* g = object.getComponent<Graphic>())
        t.graphic.reset(g), t.color = g->color;
      else
        return *missing = "has no SpriteRenderer, Image or Text", targets_.size();
      break;
  }
  targets_.push_back(std::move(t));
  return targets_.size() - 1;
}

void PoseBinding::bind(SceneObject& root, const std::vector<std::shared_ptr<const AnimationClip>>& clips,
                       AssetLibrary* assets, const std::string& owner) {
  // Curves hold indexes into targets_, so both lists are emptied together. Defaults are then read
  // afresh from the objects: binding again in the middle of an animation records the pose shown at
  // that time, unless restoreDefaults() ran before.
  targets_.clear();
  curves_.clear();
  for (const auto& clip : clips) {
    ClipCurves& bound = curves_[clip.get()];
    bound.clip = clip;
    std::vector<Curve>& curves = bound.curves;
    for (const AnimationTrack& track : clip->tracks) {
      auto report = [&](const std::string& why) {
        logWarning(owner + ": clip \"" + clip->name + "\" does not animate \"" +
                   (track.path.empty() ? "." : track.path) + "\": " + why);
      };
      SceneObject* object = track.path.empty() ? &root : root.findPath(track.path);
      if (!object) {
        report("no such object below \"" + root.name() + "\"");
        continue;
      }
      Curve curve{&track, 0, {}};
      if (track.property == AnimatedProperty::Sprite) {
        if (!assets) {
          report("no assets to load its sprites from");
          continue;
        }
        std::string error;
        for (const std::string& name : track.sprites) {
          auto sprite = assets->get<Sprite>(name, &error);
          if (!sprite) break;
          curve.sprites.push_back(std::move(sprite));
        }
        // Loading stops at the first failure, so three names with a bad second one leave one
        // sprite, and the curve is dropped. A kept curve thus has one sprite per name, in order,
        // which apply() relies on when it indexes by key.
        if (curve.sprites.size() != track.sprites.size()) {
          report(error);
          continue;
        }
      }
      std::string missing;
      curve.target = targetFor(*object, track, &missing);
      if (!missing.empty()) {
        report("\"" + object->name() + "\" " + missing);
        continue;
      }
      curves.push_back(std::move(curve));
    }
  }
}

// The setters take a whole vector, so axes outside the track's mask are filled with the object's
// present value. With axes 5 (1 for x, 4 for z), a value of (3, 9, 4) on an object at (1, 2, 0)
// writes (3, 2, 4).
void PoseBinding::writeVector(Target& target, const AnimationTrack& track, Vec3 value) {
  SceneObject* o = target.object.get();
  if (!o) return;
  Vec3 now = readVector(*o, target.property);
  if (!(track.axes & 1)) value.x = now.x;
  if (!(track.axes & 2)) value.y = now.y;
  if (!(track.axes & 4)) value.z = now.z;
  switch (target.property) {
    case AnimatedProperty::Position:
      o->setLocalPosition(value);
      break;
    case AnimatedProperty::Rotation:
      o->setLocalEulerAngles(value);
      break;
    default:
      o->setLocalScale(value);
      break;
  }
}

// Tries the renderer first, as targetFor() did when it chose the component. If neither reference
// gives one, nothing is written.
void PoseBinding::writeColor(Target& target, Color color) {
  if (SpriteRenderer* r = target.renderer.get())
    r->color = color;
  else if (Graphic* g = target.graphic.get())
    g->color = color;
}

void PoseBinding::writeSprite(Target& target, const std::shared_ptr<const Sprite>& sprite) {
  if (SpriteRenderer* r = target.renderer.get())
    r->sprite = sprite;
  else if (Image* i = target.image.get())
    i->sprite = sprite;
}

// Writes all three axes of a vector, even if the tracks bound to it drive only one.
void PoseBinding::writeDefault(Target& target) {
  SceneObject* o = target.object.get();
  if (!o) return;
  switch (target.property) {
    case AnimatedProperty::Position:
      o->setLocalPosition(target.vector);
      break;
    case AnimatedProperty::Rotation:
      o->setLocalEulerAngles(target.vector);
      break;
    case AnimatedProperty::Scale:
      o->setLocalScale(target.vector);
      break;
    case AnimatedProperty::Active:
      o->setActive(target.active);
      break;
    case AnimatedProperty::Enabled:
      if (Component* c = target.component.get()) c->setEnabled(target.active);
      break;
    case AnimatedProperty::Sprite:
      writeSprite(target, target.sprite);
      break;
    case AnimatedProperty::Color:
      writeColor(target, target.color);
      break;
  }
}

// Properties without a curve in this clip keep whatever they show, including values left by
// another clip.
void PoseBinding::apply(const AnimationClip& clip, float time) {
  auto found = curves_.find(&clip);
  if (found == curves_.end()) return;
  for (const Curve& curve : found->second.curves) {
    const AnimationTrack& track = *curve.track;
    Target& target = targets_[curve.target];
    switch (track.property) {
      case AnimatedProperty::Position:
      case AnimatedProperty::Rotation:
      case AnimatedProperty::Scale:
        writeVector(target, track, track.vectorAt(time));
        break;
      case AnimatedProperty::Color:
        writeColor(target, track.colorAt(time));
        break;
      case AnimatedProperty::Sprite:
        writeSprite(target, curve.sprites[track.keyAt(time)]);
        break;
      case AnimatedProperty::Active:
        if (SceneObject* o = target.object.get()) o->setActive(track.flags[track.keyAt(time)]);
        break;
      case AnimatedProperty::Enabled:
        if (Component* c = target.component.get()) c->setEnabled(track.flags[track.keyAt(time)]);
        break;
    }
  }
}

void PoseBinding::restoreDefaults() {
  for (Target& t : targets_) writeDefault(t);
}

// Marks the targets the clip drives and resets the others: with four targets and curves on 0 and
// 2, targets 1 and 3 go back. A null or unbound clip marks nothing, so all are reset. A mark
// covers the whole target, so axes that a track leaves out are not reset here.
void PoseBinding::restoreDefaultsOutside(const AnimationClip* clip) {
  std::vector<bool> animated(targets_.size(), false);
  if (auto found = clip ? curves_.find(clip) : curves_.end(); found != curves_.end())
    for (const Curve& c : found->second.curves) animated[c.target] = true;
  for (std::size_t i = 0; i < targets_.size(); ++i)
    if (!animated[i]) writeDefault(targets_[i]);
}

}  // namespace playtown
