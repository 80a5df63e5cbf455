#pragma once

#include "story/animation/AnimationDesignData.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace marivel::story {

// The design record of one story animator: its named entries, the entry it
// starts with and the sequence that taps walk through. Embedded in a template
// (used as it stands when marked initialised) or read from a "ctr_" design file.
class GenericAnimatorDesignData {
public:
    virtual ~GenericAnimatorDesignData() = default;

    static const std::vector<std::string>& placeholderNameList();
    static const std::vector<std::pair<std::string, int>>& placeholderDropdownList();

    std::vector<std::vector<std::string>> animationDesignDataTransitions; // kept; nothing uses it
    std::string start_anim;
    std::vector<std::string> animationDesignDataSequence;
    std::vector<AnimationDesignData> animationDesignDataList;
    bool _initialized = false; // never read from a file

    bool initialized() const { return _initialized; }
    void Initialize() { _initialized = true; }
    bool IsSequenced() const { return !animationDesignDataSequence.empty(); }
    // The entry at a position; null outside 0 .. count - 1.
    const AnimationDesignData* GetADDByIndex(int index) const;
    // The sequence name at a position; none outside the sequence.
    std::optional<std::string> GetSequenceByIndex(int index) const;
    // The first entry of a name (exact, case-sensitive); null when none.
    const AnimationDesignData* FindByName(const std::string& name) const;
    std::vector<std::string> GetInteractionNames() const;
    std::vector<std::pair<std::string, int>> GetInteractionDropdownList() const;

    static void Describe(engine::json::Fields<GenericAnimatorDesignData>& f) {
        f.Field("start_anim", &GenericAnimatorDesignData::start_anim);
        f.Field("touch_anim_sequence", &GenericAnimatorDesignData::animationDesignDataSequence);
        f.Field("anim_transitions", &GenericAnimatorDesignData::animationDesignDataTransitions);
        f.Field("animation_list", &GenericAnimatorDesignData::animationDesignDataList);
    }
};

struct SkeletonDesignData {
    std::string spine_file;
    std::string spine_atlas;

    static void Describe(engine::json::Fields<SkeletonDesignData>& f) {
        f.Field("spine_file", &SkeletonDesignData::spine_file);
        f.Field("spine_atlas", &SkeletonDesignData::spine_atlas);
    }
};

struct SkeletonCollectionDesignData {
    std::vector<SkeletonDesignData> spines;
    bool show_spine = false;
    bool show_placeholder = false;

    static void Describe(engine::json::Fields<SkeletonCollectionDesignData>& f) {
        f.Field("spines", &SkeletonCollectionDesignData::spines);
        f.Field("show_spine", &SkeletonCollectionDesignData::show_spine);
        f.Field("show_placeholder", &SkeletonCollectionDesignData::show_placeholder);
    }
};

// The record type every design file is read into, skeletal or not.
class SkeletonAnimatorDesignData : public GenericAnimatorDesignData {
public:
    SkeletonCollectionDesignData spine_data; // kept; nothing uses it

    static void Describe(engine::json::Fields<SkeletonAnimatorDesignData>& f) {
        f.template Base<GenericAnimatorDesignData>();
        f.Field("spine_data", &SkeletonAnimatorDesignData::spine_data);
    }
};

// The record type of clip animators in editor tooling; never created at run time.
class ClipAnimatorDesignData : public GenericAnimatorDesignData {
public:
    static void Describe(engine::json::Fields<ClipAnimatorDesignData>& f) {
        f.template Base<GenericAnimatorDesignData>();
    }
};

} // namespace marivel::story
