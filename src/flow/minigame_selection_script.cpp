/*
 * Turns a pointer press into a choice of tile and leads from there to the tile's scene. update
 * polls the press, tapAt converts it to world space and finds the tile, and choose either shakes a
 * tile whose scene cannot be opened or blinks it and passes its name to MinigamePressed, which
 * starts the leaving. content and contentSceneName are parallel lists, so an index into one must
 * mean the same place in the other. stop is the shared latch: once a tile is chosen or the back
 * button is pressed, later taps choose nothing.
 */
#include "flow/minigame_selection_script.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "core/analytics_sender.h"
#include "core/enable_disable_items.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "flow/leave_scene.h"
#include "flow/scene_catalogue.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_tweens.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace playtown {

namespace {

// Transforms the shape's points first and takes their extremes afterwards, so a rotated collider
// gets a box that encloses it. A circle is represented by the corners of its surrounding square:
// with radius 1 and an object turned by 45 degrees, the box reaches about 1.41 from the centre,
// not 1.
Rect worldBox(const SceneObject& object, const Collider2D& collider) {
  std::vector<LocalShape> shapes;
  collider.localShapes(shapes);
  const Affine2 toWorld = object.worldMatrix();
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  auto add = [&](Vec2 p) {
    minX = std::min(minX, p.x), minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
  };
  for (const LocalShape& shape : shapes) {
    if (shape.kind == LocalShape::Kind::Circle) {
      for (Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}})
        add(toWorld.apply(shape.center + corner * shape.radius));
    } else {
      for (Vec2 p : shape.points) add(toWorld.apply(p));
    }
  }
  // No point was added, so the limits are still at their inverted starting values and would give a
  // meaningless size.
  if (minX > maxX) return {};
  return {minX, minY, maxX - minX, maxY - minY};
}

constexpr float kNotYetGrey = 0.82f;

// The label of a tile: its first child's first child.
SceneObject* labelOf(SceneObject& tile) {
  SceneObject* first = tile.child(0);
  return first ? first->child(0) : nullptr;
}

// A sprite takes precedence over a text. An object with neither gives an empty handle, which blink
// reads as nothing to wait for.
TweenHandle fadeTo(SceneObject* object, float alpha, float duration) {
  if (!object) return {};
  if (SpriteRenderer* sprite = object->getComponent<SpriteRenderer>())
    return tweenFade(*sprite, alpha, duration);
  if (Text* text = object->getComponent<Text>()) return tweenFade(*text, alpha, duration);
  return {};
}

// Fades the tile and its label together; `then` runs when the label's fade completes (the
// tile's, for a tile without a label).
void blink(SceneObject& tile, float alpha, float duration, std::function<void()> then) {
  TweenHandle tileFade = fadeTo(&tile, alpha, duration);
  TweenHandle labelFade = fadeTo(labelOf(tile), alpha, duration);
  TweenHandle last = labelFade.isActive() ? labelFade : tileFade;
  // With nothing to fade, the continuation runs immediately, so a choice still goes on to its
  // scene.
  if (last.isActive())
    last.onComplete(std::move(then));
  else
    then();
}

}  // namespace

int tileAt(const std::vector<Ref<SceneObject>>& tiles, Vec2 world) {
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    SceneObject* tile = tiles[i].get();
    if (!tile || !tile->activeInHierarchy()) continue;
    Collider2D* collider = tile->getComponent<Collider2D>();
    if (!collider || !collider->enabled()) continue;
    const Rect box = worldBox(*tile, *collider);
    // All four edges count as inside. Where two boxes meet at x = 2, a tap at exactly 2 goes to
    // the tile with the lower index.
    if (world.x >= box.x && world.x <= box.x + box.w && world.y >= box.y && world.y <= box.y + box.h)
      return static_cast<int>(i);
  }
  return -1;
}

void MinigameSelectionScript::describe(TypeBuilder<MinigameSelectionScript>& t) {
  t.field("content", &MinigameSelectionScript::content)
      .field("contentSceneName", &MinigameSelectionScript::contentSceneName)
      .field("selectSound", &MinigameSelectionScript::selectSound)
      .field("selectPS", &MinigameSelectionScript::selectPS)
      .field("backButton", &MinigameSelectionScript::backButton)
      .field("stop", &MinigameSelectionScript::stop)
      .field("location", &MinigameSelectionScript::location)
      .field("sceneName", &MinigameSelectionScript::sceneName)
      .operation("MinigamePressed", &MinigameSelectionScript::MinigamePressed)
      .operation("BackButtonPressed", &MinigameSelectionScript::BackButtonPressed);
}

std::string MinigameSelectionScript::validate() const {
  // Spare names are accepted: four tiles with five names pass, five tiles with four names do not.
  if (contentSceneName.size() < content.size())
    return "MinigameSelectionScript: " + std::to_string(content.size()) + " tiles but only " +
           std::to_string(contentSceneName.size()) + " scene names; every tile needs its place";
  for (const Ref<SceneObject>& tile : content)
    if (tile && !tile->getComponent<Collider2D>())
      return "MinigameSelectionScript: the tile \"" + tile->path() + "\" has no 2D collider to be tapped";
  return {};
}

void MinigameSelectionScript::start() {
  if (Input* input = runtime().system<Input>()) input->setMultiTouchEnabled(false);
  // A place that is not in the game yet shows a greyed tile, so it reads as "not yet".
  for (std::size_t i = 0; i < content.size(); ++i) {
    // Empty slots are skipped, and so are tiles whose scene is shipped. A tile without a name at
    // its index is greyed too.
    if (!content[i] || (i < contentSceneName.size() && isSceneShipped(runtime(), contentSceneName[i])))
      continue;
    for (SceneObject* part : {content[i].get(), labelOf(*content[i])})
      if (SpriteRenderer* sprite = part ? part->getComponent<SpriteRenderer>() : nullptr)
        sprite->color = {kNotYetGrey, kNotYetGrey, kNotYetGrey, sprite->color.a};
  }
  AnalyticsSender::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::GameScene,
                               Value(scene().name()));
}

void MinigameSelectionScript::update() {
  GameManager* manager = GameManager::instance.get();
  // Without a GameManager the screen counts as not paused and goes on taking taps.
  if (manager && manager->gamePaused) return;
  const Input* input = runtime().system<Input>();
  if (!input || !input->getMouseButtonDown(0)) return;
  tapAt(input->mousePosition());
}

void MinigameSelectionScript::tapAt(Vec2 screen) {
  Camera* camera = Camera::main(scene());
  if (!camera) return;
  const Vec3 world = camera->screenToWorldPoint({screen.x, screen.y, 0});
  // Recorded before the stop test, so location follows each press even after a tile has been
  // chosen.
  location = {world.x, world.y, 0};
  if (stop || content.empty()) return;
  const int index = tileAt(content, {location.x, location.y});
  if (index < 0) return;
  choose(index);
}

void MinigameSelectionScript::choose(int index) {
  SceneObject& tile = *content[index];
  const std::string name = index < static_cast<int>(contentSceneName.size()) ? contentSceneName[index] : "";
  // A refusal returns before stop is set, so the next tap is handled as usual.
  if (!canLeaveFor(runtime(), SceneTarget::named(name), "the tile \"" + tile.path() + "\"")) {
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->ButtonTap(sounds->buttonClick);
    shake(tile);
    return;
  }
  // Set before the blink begins, because a second tap during the fades would otherwise start
  // another choice.
  stop = true;
  if (selectPS) {
    selectPS->object().setPosition(tile.position());
    selectPS->play();
  }
  quietTiles();
  if (EnableDisableItems* items = EnableDisableItems::instance.get()) items->DisableInteractiveItems();

  // The blink has two equal parts, down to half alpha and back to full. With a gameSpeed of 0.5
  // each takes 0.25 s; gameSpeed must stay above 0.25 for the duration to be positive.
  const float half = GameManager::gameSpeed - 0.25f;
  Ref<SceneObject> chosen = &tile;
  Ref<MinigameSelectionScript> self = this;
  // The name is captured by value because choose has returned by the time the fades end. Both refs
  // are tested again for the same reason: the tile or this component may be gone by then.
  blink(tile, 0.5f, half, [chosen, self, half, name] {
    if (!chosen || !self) return;
    blink(*chosen, 1, half, [self, name] {
      if (self) self->MinigamePressed(name);
    });
  });
}

void MinigameSelectionScript::quietTiles() {
  for (const Ref<SceneObject>& tile : content) {
    if (!tile) continue;
    // The animator goes off first, since a running one could turn the tile again after its
    // rotation is cleared.
    if (Animator* animator = tile->getComponent<Animator>()) animator->setEnabled(false);
    tile->setLocalEulerAngles({});
  }
}

void MinigameSelectionScript::shake(SceneObject& tile) {
  Tweens& tweens = scene().tweens();
  // A tap during a shake is ignored. Otherwise the tilted angle of that moment would be taken for
  // the rest angle and the tile would end up crooked.
  if (tweens.activeCount(&tile) > 0) return;
  const Vec3 rest = tile.localEulerAngles();
  // From a rest angle of 0 the tile turns to 5, then to -5, then back to 0 degrees, in 0.28 s
  // altogether.
  tweens.localRotate(tile, rest + Vec3(0, 0, 5), 0.08f).onComplete([&tweens, &tile, rest] {
    tweens.localRotate(tile, rest + Vec3(0, 0, -5), 0.12f).onComplete([&tweens, &tile, rest] {
      tweens.localRotate(tile, rest, 0.08f);
    });
  });
}

void MinigameSelectionScript::MinigamePressed(std::string nameOfScene) {
  if (backButton)
    if (Button* button = backButton->getComponent<Button>()) button->interactable = false;
  // Kept in the member because GoToSceneDirectly takes no argument and reads the name from there.
  sceneName = std::move(nameOfScene);
  if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayEffect(selectSound);
  startSequence(GoToSceneDirectly());
}

void MinigameSelectionScript::BackButtonPressed() {
  // A second press would start a second leaving sequence; stop, set just below, blocks the tiles
  // in the meantime.
  if (backing_) return;
  backing_ = true;
  stop = true;
  quietTiles();
  if (backButton)
    if (Button* button = backButton->getComponent<Button>()) button->interactable = false;
  if (GameManager* manager = GameManager::instance.get()) manager->ShowAdsOnScene();
  startSequence(GoBack());
}

Sequence MinigameSelectionScript::GoToSceneDirectly() {
  co_await leaveScene(*this, SceneTarget::named(sceneName));
}

Sequence MinigameSelectionScript::GoBack() {
  co_await leaveScene(*this, SceneTarget::number(kMainMenuIndex));
}

}  // namespace playtown

using playtown::MinigameSelectionScript;
PLAYTOWN_REGISTER_COMPONENT(MinigameSelectionScript)
