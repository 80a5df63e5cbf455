/*
 * Looks up entries and sequence names in an animator's design record and lists the entry names for
 * selection. The entry pointers it hands out point into animationDesignDataList, so they hold only
 * while that list is left unchanged. The out-of-line members of AnimationDesignData are defined
 * here too.
 */
#include "story/animation/GenericAnimatorDesignData.h"

#include "engine/core/Random.h"

namespace marivel::story {

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<std::string>& GenericAnimatorDesignData::placeholderNameList() {
    static const std::vector<std::string> list{"No List Available"};
    return list;
}

const std::vector<std::pair<std::string, int>>& GenericAnimatorDesignData::placeholderDropdownList() {
    static const std::vector<std::pair<std::string, int>> list{{"No List Available", 0}};
    return list;
}

const AnimationDesignData* GenericAnimatorDesignData::GetADDByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(animationDesignDataList.size())) {
        return nullptr;
    }
    return &animationDesignDataList[static_cast<std::size_t>(index)];
}

std::optional<std::string> GenericAnimatorDesignData::GetSequenceByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(animationDesignDataSequence.size())) {
        return std::nullopt;
    }
    return animationDesignDataSequence[static_cast<std::size_t>(index)];
}

const AnimationDesignData* GenericAnimatorDesignData::FindByName(const std::string& name) const {
    for (const AnimationDesignData& entry : animationDesignDataList) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

std::vector<std::string> GenericAnimatorDesignData::GetInteractionNames() const {
    if (animationDesignDataList.empty()) {
        return placeholderNameList();
    }
    std::vector<std::string> names;
    for (const AnimationDesignData& entry : animationDesignDataList) {
        names.push_back(entry.name);
    }
    return names;
}

// Each number is a position that GetADDByIndex accepts, which keeps entries with equal names
// apart. The placeholder's 0 is the exception: with no entries, GetADDByIndex(0) gives null.
std::vector<std::pair<std::string, int>> GenericAnimatorDesignData::GetInteractionDropdownList() const {
    if (animationDesignDataList.empty()) {
        return placeholderDropdownList();
    }
    std::vector<std::pair<std::string, int>> list;
    for (std::size_t i = 0; i < animationDesignDataList.size(); ++i) {
        list.emplace_back(animationDesignDataList[i].name, static_cast<int>(i));
    }
    return list;
}

std::optional<std::string> AnimationDesignData::nextADD() const {
    if (nextFromList && !nextADDList.empty()) {
        // The upper bound must be exclusive: three names give Range(0, 3), and the index has to be
        // 0, 1 or 2. A caller that needs the same name twice must keep the result.
        return nextADDList[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(nextADDList.size())))];
    }
    return nextADDSingle;
}

AnimationDesignData AnimationDesignData::NoAnimation() {
    AnimationDesignData entry;
    entry.name = "No Animation";
    entry.nextADDSingle = "";
    return entry;
}

} // namespace marivel::story
