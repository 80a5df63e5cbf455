#pragma once

#include "engine/core/Component.h"
#include "engine/skeleton/SkeletonPose.h"
#include "engine/skeleton/TrackEntry.h"
#include "engine/templates/ResourceRefs.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A posed skeleton playing animations on numbered tracks (higher tracks pose
// over lower ones), on scaled engine time so headless runs are exact. Its
// data comes from the catalog key `skeletonDataAsset` when it wakes, or from
// SetSkeletonData. A SkeletonGraphic on the same object draws it.
class SkeletonAnimation : public Component {
public:
    AssetRef skeletonDataAsset;
    // Played looping on track 0 when the component wakes, when set.
    std::string startingAnimation;
    bool startingLoop = true;
    float timeScale = 1;

    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    // Null until data is set.
    const SkeletonData* skeletonData() const { return pose_ ? &pose_->data() : nullptr; }
    SkeletonPose* pose() { return pose_ ? &*pose_ : nullptr; }
    const SkeletonPose* pose() const { return pose_ ? &*pose_ : nullptr; }

    // Replaces what plays on `track` (mixing over the pair's duration) and
    // returns the new entry; null (and nothing changes) for an unknown name.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    void ClearTracks();

    // Advances every track by `seconds` (times timeScale), raises their
    // events and completions, and poses the skeleton.
    void Advance(float seconds);
    // Poses the skeleton from the tracks' current times.
    void Pose();

    std::string TypeName() const override { return "SkeletonAnimation"; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Step(const std::shared_ptr<TrackEntry>& entry, float seconds);

    std::optional<SkeletonPose> pose_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    bool loaded_ = false;
};

} // namespace engine
