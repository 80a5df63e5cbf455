/*
 * Checks the built-in story character content on disk for references that lead nowhere. Each file
 * whose name begins with "ctr_" is parsed as a design record, and the clips it may play are
 * gathered from the documents listed for it in kPlays. The start entry, the sequence names, the
 * successors, the clips and the sounds are then looked up one after another. Adding or removing a
 * design file means changing kPlays too, because the number of files found must equal its size.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/json/Json.h"
#include "engine/skeleton/SkeletonData.h"
#include "story/animation/GenericAnimatorDesignData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The content folder is reached by going up two levels from the fixtures folder, so moving either
// one breaks this path.
const fs::path kBundle =
    fs::path(MARIVEL_TEST_FIXTURES_DIR) / ".." / ".." / "content" / "builtin" / "story_characters";

// A file that cannot be opened yields an empty string and no error here; the problem shows only in
// what the parser makes of that text. Binary mode keeps the bytes as stored.
std::string Text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Which clips each design file's entries may name: the skeleton documents or
// clip documents its animator plays.
const std::map<std::string, std::vector<std::string>> kPlays = {
    {"ctr_story1_hen", {"skeleton_hen"}},
    {"ctr_story1_lamb", {"skeleton_lamb"}},
    {"ctr_story1_ewe", {"skeleton_ewe"}},
    {"ctr_story41_bird", {"skeleton_bird"}},
    {"ctr_story41_planet", {"skeleton_planet_earth", "skeleton_planet_venus"}},
    {"ctr_story1_sun", {"clip_story1_sun_sway", "clip_story1_sun_spin"}},
};

// A clip document contributes the one name written inside it, which need not equal its key. Any
// other key is treated as a skeleton document and contributes all its animation names.
std::set<std::string> ClipsOf(const std::string& key) {
    std::set<std::string> names;
    const std::string text = Text(kBundle / (key + ".json"));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (key.rfind("clip_", 0) == 0) {
        auto clip = engine::json::FromString<engine::AnimationClip>(text);
        EXPECT_TRUE(clip.Ok()) << key << ": " << clip.error;
        names.insert(clip.value ? clip.value->name : "");
        return names;
    }
    std::string error;
    auto document = engine::json::Parse(text, &error);
    // The text parse and the skeleton parse share one error string, so the message below tells the
    // cause whichever of them failed.
    auto data = document ? engine::SkeletonData::Parse(*document, error) : nullptr;
    EXPECT_TRUE(data) << key << ": " << error;
    if (data) {
        EXPECT_EQ(data->sheet, "StoryCharacters") << key;
        for (const auto& name : data->AnimationNames()) {
            names.insert(name);
        }
    }
    return names;
}

TEST(SampleCharacters, EveryDesignFileReadsAndNamesClipsAndSoundsThatExist) {
    // Fatal because iterating over a folder that does not exist would throw.
    ASSERT_TRUE(fs::exists(kBundle)) << kBundle;
    int designFiles = 0;
    for (const auto& file : fs::directory_iterator(kBundle)) {
        const std::string key = file.path().stem().string();
        // The folder also holds the skeletons, clips and sounds that the design files refer to.
        if (key.rfind("ctr_", 0) != 0) {
            continue;
        }
        ++designFiles;
        auto read = engine::json::FromString<marivel::story::SkeletonAnimatorDesignData>(Text(file.path()));
        // Fatal because the value is dereferenced further down; likewise an unknown key would make
        // kPlays.at throw.
        ASSERT_TRUE(read.Ok()) << key << ": " << read.error;
        ASSERT_TRUE(kPlays.count(key)) << key << " has no known skeleton or clips";
        std::set<std::string> clips;
        // The sources are merged into one set, so for the planet a clip found in just one of its
        // two skeletons is enough.
        for (const auto& source : kPlays.at(key)) {
            auto more = ClipsOf(source);
            clips.insert(more.begin(), more.end());
        }
        const auto& record = *read.value;
        const std::string start = record.start_anim.empty() ? "idle" : record.start_anim;
        EXPECT_TRUE(record.FindByName(start)) << key << " starts with a missing entry";
        for (const auto& name : record.animationDesignDataSequence) {
            EXPECT_TRUE(record.FindByName(name)) << key << ": sequence name " << name;
        }
        for (const auto& entry : record.animationDesignDataList) {
            EXPECT_TRUE(clips.count(entry.clipName))
                << key << ": " << entry.name << " plays " << entry.clipName;
            // An absent successor and a blank one both mean there is no name to look up.
            if (entry.nextADDSingle && !entry.nextADDSingle->empty()) {
                EXPECT_TRUE(record.FindByName(*entry.nextADDSingle))
                    << key << ": next " << *entry.nextADDSingle;
            }
            for (const auto& sound : entry.sound_effects) {
                EXPECT_TRUE(fs::exists(kBundle / (sound.sound_file + ".ogg")))
                    << key << ": " << sound.sound_file;
            }
        }
    }
    // The files found all have a key in kPlays, so with distinct file stems an equal count means
    // that no key is left without its file.
    EXPECT_EQ(designFiles, static_cast<int>(kPlays.size()));
}

} // namespace
