/*
 * Checks narration, music and one-shot sounds through the static SoundController calls, on a
 * silent audio device and with faked settings. A test flips a switch in the fake, the change event
 * reaches the controller, and the test reads the players' clip, time and playing state. Clips are
 * found by name in the AssetManager cache or in tables that SoundCacher components provide while
 * enabled. The caches and the controller are static state, so they are reset around each test.
 */
#include "core/sound/SoundController.h"
#include "core/LocalizationManager.h"
#include "core/SerializableDictionary.h"
#include "core/assets/AssetManager.h"
#include "core/sound/PlaySoundEffect.h"
#include "core/sound/SoundCacher.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "tests/core/FakeUserServices.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace marivel;
using engine::AudioClip;
using engine::GameObject;

namespace {

// A sound controller on the silent device, with the two settings switches
// under the test's control (the settings' own change events still carry the
// switches to the controller).
class SoundControllerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::AudioSystem::Init(engine::AudioMode::Silent);
        AssetManager::ClearCaches();
        SoundController::ResetForTests();
        // The fake settings must be in place before the controller is created below, because the
        // controller subscribes to their change events.
        settings = testing_support::FakeUserSettings::Install();
        narration_ = AudioClip::Decode("narration_story1_p1", audio_test::SineWav(2.0));
        music_ = AudioClip::Decode("music_map", audio_test::SineWav(3.0));
        AssetManager::CacheAudioClipDirect("narration_story1_p1", narration_);
        AssetManager::CacheAudioClipDirect("music_map", music_);
        controller = GameObject::Create("SoundController")->AddComponent<SoundController>();
    }
    void TearDown() override {
        SoundController::ResetForTests();
        AssetManager::ClearCaches();
        EngineFixture::TearDown();
        // The audio system goes down last, after the engine objects that own players.
        engine::AudioSystem::Shutdown();
    }
    void SwitchNarration(bool on) {
        // The value is stored before the event fires, so a listener that reads the setting and one
        // that uses the argument see the same state.
        settings->narration = on;
        settings->narrationChanged.Invoke(on);
    }
    void SwitchMusic(bool on) {
        settings->music = on;
        settings->musicChanged.Invoke(on);
    }

    std::shared_ptr<testing_support::FakeUserSettings> settings;
    SoundController* controller = nullptr;
    std::shared_ptr<AudioClip> narration_, music_;
};

TEST_F(SoundControllerTest, ADestroyedControllerNoLongerListensToTheSwitches) {
    EXPECT_EQ(settings->narrationChanged.Count(), 1u);
    EXPECT_EQ(settings->musicChanged.Count(), 1u);
    // Destroy is deferred, so a frame has to run before the subscriptions are gone. The switch at
    // the end then fires an event with no listener left.
    engine::Destroy(controller->gameObject());
    RunFrames(1);
    EXPECT_EQ(settings->narrationChanged.Count(), 0u);
    EXPECT_EQ(settings->musicChanged.Count(), 0u);
    SwitchMusic(true);
}

TEST_F(SoundControllerTest, NarrationSwitchedOffSetsTheClipButNeverStartsIt) {
    SwitchNarration(false);
    // The call returns the controller's own player, not a copy, so this reference shows the later
    // changes as well. The clip is set even with narration off; just the start is held back.
    auto& player = SoundController::PlayNarration("narration_story1_p1");
    EXPECT_EQ(&player, &controller->narrationPlayer());
    EXPECT_EQ(player.Clip(), narration_);
    EXPECT_FALSE(player.IsPlaying());
    SwitchNarration(true);
    EXPECT_FALSE(player.IsPlaying()) << "switching narration on restarts nothing";

    SoundController::PlayNarration("narration_story1_p1");
    EXPECT_TRUE(player.IsPlaying());
    SwitchNarration(false);
    EXPECT_FALSE(player.IsPlaying()) << "switching narration off stops it";
}

TEST_F(SoundControllerTest, MusicSwitchStopsAndRestartsTheSetClipFromTheBeginning) {
    SwitchMusic(false);
    SoundController::PlayMusicTrack("music_map");
    auto& music = controller->musicPlayer();
    EXPECT_EQ(music.Clip(), music_);
    EXPECT_FALSE(music.IsPlaying());
    // Unlike narration, music reacts to being switched on: the clip set while it was off starts
    // now.
    SwitchMusic(true);
    EXPECT_TRUE(music.IsPlaying()) << "switching music on starts the set clip";

    // One second is well inside the 3 s clip, so the position has not wrapped and the later 0.0
    // can come from a restart alone.
    RunSeconds(1.0);
    EXPECT_NEAR(music.Time(), 1.0, 1e-6);
    SwitchMusic(false);
    EXPECT_FALSE(music.IsPlaying());
    SwitchMusic(true);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_DOUBLE_EQ(music.Time(), 0.0) << "from the beginning";
    EXPECT_TRUE(music.Loop()) << "background music loops";
}

TEST_F(SoundControllerTest, StopAllAudioStopsBothPlayersAndLeavesTheirClips) {
    SoundController::PlayNarration("narration_story1_p1");
    SoundController::PlayMusicTrack("music_map");
    SoundController::StopAllAudio();
    EXPECT_FALSE(controller->narrationPlayer().IsPlaying());
    EXPECT_FALSE(controller->musicPlayer().IsPlaying());
    // This call takes no name; it depends on the clip that StopAllAudio left in the music player.
    SoundController::PlayCurrentMusicTrack();
    EXPECT_TRUE(controller->musicPlayer().IsPlaying()) << "the music player keeps its clip";
}

TEST_F(SoundControllerTest, WithoutAControllerTheRequiredOperationsFailAndTheMusicOnesDoNothing) {
    // Without a controller the calls fall into two groups: the first three throw, while setting or
    // stopping a music track returns quietly, so callers may use those two before a controller
    // exists.
    engine::DestroyImmediate(controller->gameObject());
    EXPECT_THROW(SoundController::PlayNarration("narration_story1_p1"), std::logic_error);
    EXPECT_THROW(SoundController::PlayCurrentMusicTrack(), std::logic_error);
    EXPECT_THROW(SoundController::StopAllAudio(), std::logic_error);
    EXPECT_NO_THROW(SoundController::PlayMusicTrack("music_map"));
    EXPECT_NO_THROW(SoundController::StopMusicTrack());
    // The change events of the settings reach no destroyed controller.
    EXPECT_NO_THROW(SwitchMusic(false));
}

TEST_F(SoundControllerTest, OneShotsIgnoreTheSwitchesAndAMissingClipPlaysNothing) {
    SwitchNarration(false);
    SwitchMusic(false);
    // Voices are counted relative to this value. A one-shot adds one even with both switches off,
    // and an unknown name adds none.
    int before = engine::AudioSystem::VoiceCount();
    SoundController::PlayCatalogSound("music_map");
    EXPECT_EQ(engine::AudioSystem::VoiceCount(), before + 1);
    SoundController::PlayCatalogSound("never_cached");
    EXPECT_EQ(engine::AudioSystem::VoiceCount(), before + 1);
    SoundController::PlayMusicTrack("never_cached");
    EXPECT_EQ(controller->musicPlayer().Clip(), nullptr);
}

TEST_F(SoundControllerTest, SoundTablesFirstEnabledWinsAndDisablingEitherRemovesTheName) {
    auto tap1 = AudioClip::Decode("tap1", audio_test::SineWav(0.1));
    auto tap2 = AudioClip::Decode("tap2", audio_test::SineWav(0.2));
    auto* first = GameObject::Create("First")->AddComponent<SoundCacher>();
    first->_localAudioClipsByName.Add("DrawerOpen", tap1);
    auto* secondObject = GameObject::Create("Second");
    // The second object stays inactive while its table is filled, so both names are there when it
    // is enabled.
    secondObject->SetActive(false);
    auto* second = secondObject->AddComponent<SoundCacher>();
    second->_localAudioClipsByName.Add("DrawerOpen", tap2);
    second->_localAudioClipsByName.Add("Undo", tap2);
    // The first table was enabled when it was added; enable the second now.
    first->setEnabled(false);
    first->setEnabled(true);
    secondObject->SetActive(true);
    EXPECT_EQ(SoundController::GetAudioClipByName("DrawerOpen"), tap1);
    EXPECT_EQ(SoundController::GetAudioClipByName("Undo"), tap2);
    EXPECT_NO_THROW(SoundController::PlaySound("Undo"));

    // Disabling a table removes its names outright. DrawerOpen is lost although the first table is
    // still enabled and its clip had won; nothing falls back to the other table.
    secondObject->SetActive(false);
    EXPECT_THROW(SoundController::GetAudioClipByName("DrawerOpen"), KeyNotFoundError);
    try {
        SoundController::PlaySound("Undo");
        FAIL() << "a name no enabled table provides fails";
    } catch (const KeyNotFoundError& e) {
        EXPECT_STREQ(e.what(), "Undo not found in SerializableDictionary");
    }
}

TEST_F(SoundControllerTest, LocalisedStoryAudioFileNameReadsTheAudioPathOfTheStoryTable) {
    LocalizationManager::Instance().StoryCache[5] =
        engine::json::Json::parse(R"({"audio": {"p3": "narration_story5_p3_en"}})");
    EXPECT_EQ(SoundController::GetLocalizedStoryAudioFileName(5, "p3"), "narration_story5_p3_en");
    EXPECT_THROW(SoundController::GetLocalizedStoryAudioFileName(6, "p3"), KeyNotFoundError)
        << "the story's table must be cached";
    // The story cache lives in a singleton, so the entry for story 5 would otherwise remain for
    // later tests.
    LocalizationManager::ResetForTests();
}

// A trigger refuses to play again while its last play may still sound, and
// the app's start counts as a play at time 0.
TEST_F(SoundControllerTest, TriggerRefusesUntilTheClipCouldHaveFinished) {
    testing_support::LogCapture log;
    // Both texts are matched against the log, so they must equal the trigger's messages letter for
    // letter.
    const std::string notCached =
        "PlaySoundEffect wants to play the audio clip 'chime', but the AssetManager "
        "doesn not have the clip chached.";
    const std::string tooSoon =
        "PlaySoundEffect wants to play the audio clip 'chime', but not enough time has "
        "passed for the clip to finish playing from a previous trigger.";
    auto* object = GameObject::Create("Button");
    // The clip name is set while the object is inactive, so it is in place before the component
    // becomes active.
    object->SetActive(false);
    auto* trigger = object->AddComponent<PlaySoundEffect>();
    trigger->audioClipName = "chime";
    object->SetActive(true);
    trigger->Play();
    EXPECT_EQ(log.Count(notCached), 1) << "used before its sound is cached";

    auto chime = AudioClip::Decode("chime", audio_test::SineWav(0.5));
    AssetManager::CacheAudioClipDirect("chime", chime);
    RunSeconds(0.25);
    // Only 0.25 s have passed since time 0, less than the clip's 0.5 s. After 0.3 s more the clock
    // is at 0.55 s and the play goes through.
    trigger->Play();
    EXPECT_EQ(log.Count(tooSoon), 1) << "lastPlayTime starts at 0";

    RunSeconds(0.3);
    int voices = engine::AudioSystem::VoiceCount();
    trigger->Play();
    EXPECT_EQ(engine::AudioSystem::VoiceCount(), voices + 1);
    EXPECT_DOUBLE_EQ(trigger->lastPlayTime, engine::Time::time());
    RunSeconds(0.4);
    // The clock is at 0.95 s, 0.4 s after the play at 0.55 s, so this is refused. At 1.15 s the
    // gap is 0.6 s and the next call plays; the first voice ended at 1.05 s, so the count stays
    // one above the start.
    trigger->Play();
    EXPECT_EQ(log.Count(tooSoon), 2);
    RunSeconds(0.2);
    trigger->Play();
    EXPECT_EQ(log.Count(tooSoon), 2);
    EXPECT_EQ(engine::AudioSystem::VoiceCount(), voices + 1)
        << "the first one-shot ended as the second began";
}

} // namespace
