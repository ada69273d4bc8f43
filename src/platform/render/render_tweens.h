#pragma once
// Tweens of render properties, in game time with the default easing (see tween.h). Each tween
// is keyed on its component's address, so scene.tweens().pause(&renderer) or kill(&renderer)
// stop it (and its completion never runs); a destroyed component ends its tweens silently. The
// start value is read on the tween's first frame, as every tween does.
#include <concepts>
#include <memory>

#include "platform/component.h"
#include "platform/scene.h"
#include "platform/tween.h"

namespace playtown {

class SpriteRenderer;

// One property of a component, read by `get` on the first frame and written by `set` with the
// value between it and `to` every frame. V needs lerp(V, V, float) (floats, vectors, colours).
// This is what the colour and fade tweens below are made of; a component with a colour kept
// some other way (behind a setter) tweens it with this.
template <class C, class V, class Get, class Set>
requires std::derived_from<C, Component> TweenHandle tweenProperty(C& component, V to, float duration,
                                                                   Get get, Set set) {
  auto from = std::make_shared<V>();
  C* target = &component;
  const void* key = static_cast<const Component*>(target);
  return component.scene().tweens().custom(
      key, component.lifeToken(), duration, [target, from, get] { *from = get(*target); },
      [target, from, to, set](float eased) { set(*target, lerp(*from, to, eased)); });
}

// Any component with a public `Color color`: sprite renderers, screen overlays (the fader),
// and UI graphics (images, texts).
template <class C>
concept Colored = std::derived_from<C, Component> && requires(C& c) {
  { c.color } -> std::same_as<Color&>;
};

template <Colored C>
TweenHandle tweenColor(C& component, Color to, float duration) {
  return tweenProperty(
      component, to, duration, [](C& c) { return c.color; }, [](C& c, Color v) { c.color = v; });
}

// The colour's alpha only; red, green and blue are left as they are while it runs.
template <Colored C>
TweenHandle tweenFade(C& component, float alpha, float duration) {
  return tweenProperty(
      component, alpha, duration, [](C& c) { return c.color.a; }, [](C& c, float a) { c.color.a = a; });
}

// The drawn size of a sliced sprite, in the object's units; starts from the size drawn now (the
// sprite's own size when `size` is not set).
TweenHandle tweenSize(SpriteRenderer& renderer, Vec2 to, float duration);

}  // namespace playtown
