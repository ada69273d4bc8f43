#include "props/cloud_animation.h"

#include <algorithm>

#include "platform/runtime.h"

namespace playtown {

namespace {

Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
  const Vec3 d = to - from;
  const float length = d.length();
  if (length <= maxStep || length == 0) return to;
  return from + d * (maxStep / length);
}

}  // namespace

void CloudAnimation::describe(TypeBuilder<CloudAnimation>& t) {
  t.field("clouds", &CloudAnimation::clouds)
      .field("cloudsToInstantiate", &CloudAnimation::cloudsToInstantiate)
      .field("maxDelay", &CloudAnimation::maxDelay)
      .field("minDelay", &CloudAnimation::minDelay)
      .field("maxY", &CloudAnimation::maxY)
      .field("minY", &CloudAnimation::minY)
      .field("box", &CloudAnimation::box)
      .field("speed", &CloudAnimation::speed)
      .field("instantiateCloud", &CloudAnimation::instantiateCloud);
}

// Switching off ends the wait for the next cloud, and with it the only thing that would have
// made one due again: without this a spawner switched off once would stay empty for good.
void CloudAnimation::onEnable() { instantiateCloud = true; }

void CloudAnimation::start() { instantiateCloud = true; }

void CloudAnimation::update() {
  if (instantiateCloud && !cloudsToInstantiate.empty()) spawn();
  if (!box) return;
  const float destinationX = box->position().x;
  const float step = speed * scene().time().deltaTime();
  for (const Ref<SceneObject>& ref : clouds) {
    SceneObject* cloud = ref.get();
    if (!cloud || cloud->isDestroyed()) continue;
    const Vec3 at = cloud->position();
    const Vec3 to{destinationX, at.y, 0};
    const Vec3 next = moveTowards(at, to, step);
    cloud->setPosition(next);
    if (next == to) scene().destroy(*cloud);
  }
  // Arrived and destroyed clouds leave the list, so it holds only the clouds on their way.
  std::erase_if(clouds, [](const Ref<SceneObject>& ref) { return !ref || ref->isDestroyed(); });
}

void CloudAnimation::spawn() {
  instantiateCloud = false;
  Random& random = runtime().random();
  const int index = random.range(0, static_cast<int>(cloudsToInstantiate.size()));
  const float y = random.range(minY, maxY);
  SceneObject* original = cloudsToInstantiate[index].get();
  if (original) {
    SceneObject& cloud = scene().instantiate(*original);
    cloud.setPosition({original->position().x, y, 0});
    cloud.setEulerAngles({0, 0, 0});
    clouds.emplace_back(&cloud);
    cloud.setActive(true);
  }
  startSequence(nextCloudLater());
}

Sequence CloudAnimation::nextCloudLater() {
  co_await waitSeconds(runtime().random().range(minDelay, maxDelay));
  instantiateCloud = true;
}

}  // namespace playtown

using playtown::CloudAnimation;
PLAYTOWN_REGISTER_COMPONENT(CloudAnimation)
