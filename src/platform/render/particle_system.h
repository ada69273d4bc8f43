#pragma once
// A small particle emitter: while playing it emits `emissionRate` particles a second at its
// object's position, each flying off in a random direction at startSpeed, pulled down by `gravity`, fading
// out over its lifetime. Particles live in world space: moving the emitter leaves them behind. It runs in
// game time, so it freezes at time scale 0. Directions come from a generator of its own, seeded from the
// runtime's seed and the object's path when the component wakes: a seed replays the same sparkles, and
// sparkles never change what the game's own random draws give.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/random.h"
#include "platform/render/renderable.h"
#include "platform/type_registry.h"

namespace playtown {

class ParticleSystem : public Component, public Renderable {
 public:
  static void describe(TypeBuilder<ParticleSystem>& t);

  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
  };

  std::shared_ptr<const Sprite> sprite;  // none: plain squares of the particle's colour
  float duration = 5;                    // seconds of one emission cycle
  bool loop = true;                      // start the next cycle when one ends; else stop emitting
  bool playOnAwake = true;               // play each time the component is enabled
  float emissionRate = 10;               // particles per second
  float startLifetime = 5;               // seconds
  float startSpeed = 5;                  // world units per second
  float startSize = 1;                   // world units: the sprite's height (its width keeps its aspect)
  Color startColor;
  float gravity = 0;        // downward acceleration in world units per second squared
  int maxParticles = 1000;  // emission pauses while this many are alive
  std::string sortingLayerName = "Default";

  // Starts emitting from the beginning of a cycle; no effect while already emitting.
  void play();
  // Stops emitting at once; live particles fly on and fade out.
  void stop();
  // From play() until stop(), or for a system that does not loop, until its cycle is over and
  // its last particle has faded.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  std::span<const Particle> particles() const { return particles_; }

  int sortingLayer() const override;
  int sortingOrder() const override { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }
  void draw(RenderContext& context) override;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void advance(float seconds);
  void emitOne();

  int sortingOrder_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0;  // seconds into the current cycle
  float owed_ = 0;       // the fraction of a particle carried to the next frame
  Random random_;
  std::vector<Particle> particles_;
};

}  // namespace playtown
