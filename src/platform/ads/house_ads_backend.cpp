/*
 * Draws the game's own ads as UI objects and plays their sounds. show() and hide() get no scene,
 * so they only note what is wanted in wantShown_ and bannerShown_; frame() then builds or removes
 * the objects. An open card lives in card_, where frame() counts its time, reveals the close
 * button and fills the reward ring. closeCard() posts the outcome and clears card_, which lets the
 * next card in.
 */
#include "platform/ads/house_ads_backend.h"

#include <array>
#include <cmath>

#include "platform/assets.h"
#include "platform/audio/audio_source.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace playtown {

namespace {

// Higher than the banner's order, so an open card also covers the banner.
constexpr int kCardOrder = 30000;
constexpr int kBannerOrder = 29000;
constexpr std::array<const char*, 3> kPlaceCards = {"ads/card_bedroom.svg", "ads/card_street.svg",
                                                    "ads/card_lobby.svg"};

SceneObject& uiObject(Scene& scene, const char* name, SceneObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                      Vec2 position, Vec2 size) {
  SceneObject& o = scene.createObject(name, parent);
  auto& rect = o.addComponent<RectTransform>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return o;
}

Image& imageOn(SceneObject& o, AssetLibrary& assets, const char* sprite, Color color = {1, 1, 1, 1}) {
  auto& image = o.addComponent<Image>();
  if (sprite) image.sprite = assets.get<Sprite>(sprite);
  image.color = color;
  return image;
}

SceneObject& canvasRoot(Scene& scene, const char* name, int order) {
  SceneObject& root = scene.createObject(name);
  root.setKeepAlive(true);
  auto& canvas = root.addComponent<Canvas>();
  canvas.sortingLayerName = "UI_Layer";
  canvas.setSortingOrder(order);
  return root;
}

}  // namespace

void HouseAdsBackend::load(AdId id, const AdRequest&) {
  // A new load makes the ad unready until its Loaded event falls due, when
  // TimedAdsBackend::frame() sets the flag again.
  if (Ad* ad = find(id)) ad->loaded = false;
  later(kLoadFrames, id, AdEvent::Loaded);
}

void HouseAdsBackend::show(AdId id) {
  Ad* ad = find(id);
  if (!ad) return;
  if (ad->kind == AdKind::Banner) {
    // Showing does not use a banner up, so it can be hidden and shown again without another load.
    // A banner that is not loaded yet is not remembered for later.
    if (ad->loaded) bannerShown_ = id;
    return;
  }
  // One card at a time: a card that is open or waiting to be built refuses the next.
  if (!ad->loaded || card_.id || wantShown_) {
    later(0, id, AdEvent::FailedToShow, "No house ad ready");
    return;
  }
  // A card is used up by showing it; the ad needs another load before its next show.
  ad->loaded = false;
  wantShown_ = id;
  later(0, id, AdEvent::Opening);
}

void HouseAdsBackend::hide(AdId id) {
  if (bannerShown_ == id) bannerShown_ = 0;
}

void HouseAdsBackend::destroy(AdId id) {
  // Otherwise bannerShown_ would go on naming the destroyed ad and its strip would stay up.
  hide(id);
  TimedAdsBackend::destroy(id);
}

void HouseAdsBackend::dropObject(Scene& scene, Ref<SceneObject>& object) {
  if (SceneObject* o = object.get()) scene.destroy(*o);
  object = nullptr;
}

void HouseAdsBackend::play(Scene& scene, const char* sound) {
  if (!sound_) {
    SceneObject& o = scene.createObject("HouseAdSound");
    o.setKeepAlive(true);
    o.addComponent<AudioSource>();
    sound_ = Ref<SceneObject>(&o);
  }
  AudioSource* source = sound_->getComponent<AudioSource>();
  std::string error;
  auto clip = assets_.get<AudioClip>(sound, &error);
  if (!clip) {
    logError(std::string("house ads: sound ") + sound + ": " + error);
    return;
  }
  // Set with each sound, so a change of muted_ reaches the source when the next one plays.
  source->setMute(muted_);
  source->playOneShot(std::move(clip));
}

void HouseAdsBackend::buildCard(Scene& scene) {
  const Ad* ad = find(wantShown_);
  card_ = Card{};
  card_.id = wantShown_;
  // The request passes from wantShown_ to card_.id; left set, it would build another card on the
  // next frame.
  wantShown_ = 0;
  card_.rewarded = ad && ad->kind == AdKind::Rewarded;
  SceneObject& root = canvasRoot(scene, "HouseAd", kCardOrder);
  card_.root = Ref<SceneObject>(&root);
  // The shade takes every touch, so nothing of the place below reacts while the card is open.
  SceneObject& shade = uiObject(scene, "Shade", &root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  imageOn(shade, assets_, nullptr, {0.23f, 0.18f, 0.29f, 0.85f});
  SceneObject& picture = uiObject(scene, "Card", &root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 50}, {800, 510});
  // The pictures take turns: counts 0, 1, 2 show bedroom, street, lobby, and 3 starts again at
  // bedroom.
  imageOn(picture, assets_, kPlaceCards[static_cast<std::size_t>(placeCard_++) % kPlaceCards.size()]);
  for (SceneObject* o : {&shade, &picture})
    o->addComponent<Button>().addListener([this] {
      if (scene_) play(*scene_, kTapSound);
    });
  if (card_.rewarded) {
    for (int i = 0; i < kRingDots; ++i) {
      // Dot 0 sits at the top and the rest follow clockwise. Dot 3 of 12 has angle 0, so it lies
      // 40 to the right of the ring's centre.
      float angle = 3.14159265f / 2 - 2 * 3.14159265f * static_cast<float>(i) / kRingDots;
      Vec2 at{std::cos(angle) * 40, std::sin(angle) * 40};
      SceneObject& dot = uiObject(scene, "Dot", &root, {0.5f, 0}, {0.5f, 0}, Vec2{0, 62} + at, {22, 22});
      // The dots take no touches themselves, so they do not block the shade and picture behind
      // them.
      imageOn(dot, assets_, "ads/ring_dot.svg", {1, 1, 1, 0.35f}).raycastTarget = false;
      card_.dots.emplace_back(&dot);
    }
  }
  SceneObject& close = uiObject(scene, "Close", &root, {1, 1}, {1, 1}, {-90, -90}, {128, 128});
  imageOn(close, assets_, "economy/icon_cross.svg");
  close.addComponent<Button>().addListener([this] { closeCard(); });
  close.setActive(false);
  card_.close = Ref<SceneObject>(&close);
  play(scene, kOpenSound);
}

void HouseAdsBackend::closeCard() {
  // Without an open card there is nothing to post, so a repeated call does nothing.
  if (!card_.id || !scene_) return;
  play(*scene_, kCloseSound);
  if (card_.rewarded && card_.earned) {
    play(*scene_, kRewardSound);
    // Posted before Closed, and the queue keeps that order, so the game has the reward when it
    // hears of the close.
    post(card_.id, AdEvent::EarnedReward);
  }
  post(card_.id, AdEvent::Closed);
  dropObject(*scene_, card_.root);
  card_ = Card{};
}

void HouseAdsBackend::buildBanner(Scene& scene) {
  SceneObject& root = canvasRoot(scene, "HouseBanner", kBannerOrder);
  SceneObject& strip = uiObject(scene, "Strip", &root, {0.5f, 1}, {0.5f, 1}, {0, -kBannerHeight / 2},
                                {kBannerWidth, kBannerHeight});
  imageOn(strip, assets_, "ads/banner.svg").raycastTarget = false;
  banner_ = Ref<SceneObject>(&root);
}

void HouseAdsBackend::frame(Scene& scene, float realSeconds) {
  // Kept for closeCard() and the tap listeners, which are called without a scene.
  scene_ = &scene;
  // Due events are posted before the card is built, so Opening goes out in the frame the card
  // appears.
  TimedAdsBackend::frame(scene, realSeconds);
  if (wantShown_) buildCard(scene);
  if (card_.id) {
    // Real time, because the ads service may hold the game's time scale at 0 while the card is
    // open.
    card_.shownFor += realSeconds;
    if (card_.close && card_.shownFor >= kCloseAfter) card_.close->setActive(true);
    if (card_.rewarded) {
      // Rounded down: at 2.5 s of 5, six of the 12 dots are lit. Past 5 s the number exceeds 12,
      // and the loop bounds keep that harmless.
      int lit = static_cast<int>(card_.shownFor / kRewardAfter * kRingDots);
      for (int i = 0; i < kRingDots && i < static_cast<int>(card_.dots.size()); ++i)
        if (SceneObject* dot = card_.dots[static_cast<std::size_t>(i)].get())
          if (Image* image = dot->getComponent<Image>())
            image->color = i < lit ? Color{1, 0.85f, 0.3f, 1} : Color{1, 1, 1, 0.35f};
      // The earned flag makes this happen once and not on every later frame.
      if (card_.shownFor >= kRewardAfter && !card_.earned) {
        card_.earned = true;
        play(scene, kRingFullSound);
        // The reward reaches the game with the close, so a card open over a scene change is
        // earned once, when it goes.
        if (card_.close)
          if (Image* image = card_.close->getComponent<Image>())
            image->sprite = assets_.get<Sprite>("economy/icon_tick.svg");
      }
    }
  }
  // Compares the banner wanted with the one drawn, so a show and a hide between two frames build
  // nothing.
  if (bannerShown_ && !banner_) buildBanner(scene);
  if (!bannerShown_ && banner_) dropObject(scene, banner_);
}

}  // namespace playtown
