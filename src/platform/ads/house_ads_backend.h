#pragma once
// House ads: the game's own full-screen cards, promoting its other places in pictures. An
// interstitial card gets its close button after 1.5 s; a rewarded card runs 5 s with a ring of
// dots lighting up and earns the reward only when the ring is full (a close before that earns
// nothing); the banner is a strip of place pictures at the top of the screen. Loads take a few
// frames, as a network's would. Nothing is fetched, nothing is tracked, and nothing opens outside
// the game: the cards have no link.
//
// The cards are drawn with the runtime's own UI on a canvas above everything, on objects that
// survive scene loads, so a card open while a scene changes stays in front. Every step a child
// sees is also heard: the card coming up, the ring lit all round, the close tap, and the reward
// going to the game; a tap anywhere else on a card answers with a soft "wait". The sounds play
// from an object of their own that outlives the card, so the close and the reward are heard to
// their end, and stay silent while the game is muted.
#include "platform/ads/timed_ads_backend.h"
#include "platform/handle.h"
#include "platform/scene_object.h"

namespace playtown {

class AssetLibrary;

class HouseAdsBackend : public TimedAdsBackend {
 public:
  static constexpr int kLoadFrames = 20;
  static constexpr float kCloseAfter = 1.5f;
  static constexpr float kRewardAfter = 5.0f;
  static constexpr int kRingDots = 12;
  // The banner strip, centred on the top edge, in reference pixels (a 1280 x 720 layout): a phone
  // banner's proportions. The places keep their own buttons out of it.
  static constexpr float kBannerWidth = 480;
  static constexpr float kBannerHeight = 59;

  explicit HouseAdsBackend(AssetLibrary& assets) : assets_(assets) {}
  std::string name() const override { return "house"; }
  void initialize() override { later(kLoadFrames / 2, 0, AdEvent::Initialized); }
  void load(AdId id, const AdRequest&) override;
  void show(AdId id) override;
  void hide(AdId id) override;
  void destroy(AdId id) override;
  void frame(Scene& scene, float realSeconds) override;
  void setApplicationMuted(bool muted) override { muted_ = muted; }

  static constexpr const char* kOpenSound = "ad_card_open.wav";
  static constexpr const char* kCloseSound = "ad_card_close.wav";
  static constexpr const char* kTapSound = "ad_card_tap.wav";
  static constexpr const char* kRingFullSound = "ad_ring_full.wav";
  static constexpr const char* kRewardSound = "ad_reward.wav";

  // The open card, for tests and scripts: 0 when none.
  AdId openCard() const { return card_.id; }
  // Closes the open card as its close button does (earned or not).
  void closeCard();

 private:
  struct Card {
    AdId id = 0;
    bool rewarded = false;
    float shownFor = 0;
    bool earned = false;
    Ref<SceneObject> root;
    Ref<SceneObject> close;
    std::vector<Ref<SceneObject>> dots;
  };
  void buildCard(Scene& scene);
  void buildBanner(Scene& scene);
  void dropObject(Scene& scene, Ref<SceneObject>& object);
  void play(Scene& scene, const char* sound);

  AssetLibrary& assets_;
  Card card_;
  AdId wantShown_ = 0;    // a card asked for, built on the next frame
  AdId bannerShown_ = 0;  // the banner to draw (0: none)
  Ref<SceneObject> banner_;
  Ref<SceneObject> sound_;  // "HouseAdSound", made with the first sound
  bool muted_ = false;
  Scene* scene_ = nullptr;
  int placeCard_ = 0;  // which place the next card shows
};

}  // namespace playtown
