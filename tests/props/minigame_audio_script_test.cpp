// A minigame place opening with the music and sound settings: its own music is heard only with
// music on, at the volume it is mixed at whatever the sound; the menu's kept music rests while
// the place's own plays; every other sound is audible only with sound on, the background music
// keeps its volume, and the piano's music always opens silent.
#include "props/minigame_audio_script.h"

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "props/play_props_harness.h"

namespace playtown::testing {
namespace {

class MinigameAudioTest : public PlayPropsTest {
 protected:
  ~MinigameAudioTest() override {
    GameManager::musicState = true;
    GameManager::soundState = true;
  }
  float volume(const std::string& path) { return component<AudioSource>(path).volume(); }
};

TEST_F(MinigameAudioTest, PlaceOpensWithItsSoundsSetByTheSettings) {
  struct Case {
    bool music, sound;
  };
  const Case cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("music ") + (c.music ? "on" : "off") + ", sound " + (c.sound ? "on" : "off"));
    GameManager::musicState = c.music;
    GameManager::soundState = c.sound;
    load("props_minigame");
    const float sound = c.sound ? 1.0f : 0.0f;
    AudioSource& music = component<AudioSource>("Music");
    EXPECT_TRUE(music.isPlaying()) << "running, so that switching music on is heard at once";
    EXPECT_EQ(music.muted(), !c.music);
    EXPECT_EQ(volume("Music"), 0.5f) << "the place's own music keeps its mix";
    EXPECT_EQ(volume("Jingle"), 0.7f) << "tagged background music";
    EXPECT_EQ(volume("BGMusic"), 1);
    EXPECT_FALSE(component<AudioSource>("BGMusic").isPlaying()) << "the menu's music rests";
    EXPECT_EQ(volume("PianoMusic"), 0);
    EXPECT_EQ(volume("Bell"), sound);
    EXPECT_EQ(volume("SoundManager/Effects"), sound);
    EXPECT_EQ(volume("SoundManager/Loop"), sound);
    EXPECT_EQ(component<MinigameAudioScript>("Minigame").audios.size(), AudioSource::all(scene).size());
  }
}

}  // namespace
}  // namespace playtown::testing
