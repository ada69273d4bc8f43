/*
 * Simulates and draws short-lived particles. Each update first ages, moves and removes the live
 * ones, then emits new ones, so a new particle is drawn at age 0 before it moves. Two flags track
 * the state: emitting_ lets new particles out, while playing_ can outlast it until the last one
 * has faded. Waking seeds the generator that emission draws directions from.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/render/sorting_layers.h"
#include "platform/runtime.h"

namespace playtown {

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
  t.field("sprite", &ParticleSystem::sprite)
      .field("duration", &ParticleSystem::duration)
      .field("loop", &ParticleSystem::loop)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("emissionRate", &ParticleSystem::emissionRate)
      .field("startLifetime", &ParticleSystem::startLifetime)
      .field("startSpeed", &ParticleSystem::startSpeed)
      .field("startSize", &ParticleSystem::startSize)
      .field("startColor", &ParticleSystem::startColor)
      .field("gravity", &ParticleSystem::gravity)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .field("sortingLayerName", &ParticleSystem::sortingLayerName)
      .field("sortingOrder", &ParticleSystem::sortingOrder_)
      .operation("Play", &ParticleSystem::play)
      .operation("Stop", &ParticleSystem::stop);
}

void ParticleSystem::play() {
  // Tests emitting_, not playing_, so a finished cycle whose particles are still fading can be
  // started again.
  if (emitting_) return;
  playing_ = emitting_ = true;
  cycleTime_ = 0;
  owed_ = 0;
}

// Clears playing_ too, although particles may still be alive; advance() goes on moving them.
void ParticleSystem::stop() { playing_ = emitting_ = false; }

int ParticleSystem::sortingLayer() const { return resolveSortingLayer(sortingLayerName); }

void ParticleSystem::awake() {
  // FNV-1a of the path, so two emitters of one scene draw different sparkles.
  std::uint64_t hash = 14695981039346656037ull;
  // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
  // change the seed between platforms.
  for (char c : object().path()) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  std::uint64_t seed = scene().hasRuntime() ? runtime().options().seed : 1;
  random_.reseed(seed ^ hash);
}

void ParticleSystem::onEnable() {
  if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
  stop();
  // Unlike stop() alone, disabling removes the live particles, so none reappear on enabling.
  particles_.clear();
}

void ParticleSystem::update() { advance(scene().time().deltaTime()); }

void ParticleSystem::advance(float dt) {
  if (dt <= 0) return;
  std::erase_if(particles_, [&](Particle& p) {
    p.age += dt;
    // Velocity changes before position, so gravity already acts on this frame's step.
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    return p.age >= startLifetime;
  });
  if (emitting_) {
    // A cycle that does not loop emits only for what is left of its duration.
    float window = loop ? dt : std::clamp(duration - cycleTime_, 0.0f, dt);
    cycleTime_ += dt;
    if (loop && duration > 0) cycleTime_ = std::fmod(cycleTime_, duration);
    // Rate 10 at 0.016 s owes 0.16 a frame: the seventh frame reaches 1.12, emits one and carries
    // 0.12.
    owed_ += std::max(emissionRate, 0.0f) * window;
    // The debt is paid down even when maxParticles is reached, so no burst follows once there is
    // room.
    for (; owed_ >= 1; owed_ -= 1)
      if (particleCount() < maxParticles) emitOne();
    if (!loop && cycleTime_ >= duration) emitting_ = false;
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::emitOne() {
  float angle = random_.range(0.0f, 2 * kPi);
  particles_.push_back({object().position().xy(), Vec2{std::cos(angle), std::sin(angle)} * startSpeed, 0});
}

void ParticleSystem::draw(RenderContext& context) {
  // The lifetime test also protects the division in the fade below.
  if (particles_.empty() || !(startLifetime > 0)) return;
  float height = startSize * context.pixelsPerUnit;
  Vec2 size{height, height};
  ImageHandle image;
  if (sprite) {
    image = context.image(*sprite);
    if (sprite->pixelSize.y > 0) size.x = height * sprite->pixelSize.x / sprite->pixelSize.y;
  }
  for (const Particle& p : particles_) {
    Color tint = startColor;
    // At age 2 of 5 a particle keeps 0.6 of the start colour's alpha.
    tint.a *= std::clamp(1 - p.age / startLifetime, 0.0f, 1.0f);
    Vec2 center = context.worldToPixel(p.position);
    if (sprite) {
      ImageDraw d;
      d.center = center;
      d.size = size;
      d.tint = tint;
      context.graphics.drawImage(image, d);
    } else {
      context.graphics.fillRect({center.x - size.x / 2, center.y - size.y / 2, size.x, size.y}, tint);
    }
  }
}

}  // namespace playtown

using playtown::ParticleSystem;
PLAYTOWN_REGISTER_COMPONENT(ParticleSystem)
