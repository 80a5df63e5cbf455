#pragma once

#include "core/stories/ActivityType.h"

#include <string>

namespace marivel::analytics {

// Reports an activity's screens and its end; each activity controller holds one.
class ActivityImpressionTracker {
public:
    ActivityImpressionTracker(std::string name, int storyId, std::string activityType, std::string element,
                              bool isLeveled)
        : _name(std::move(name)), _storyId(storyId), _type(std::move(activityType)),
          _element(std::move(element)), _isLeveled(isLeveled) {}

    // The tracker of each of the four activities for a story: its display name, type,
    // element (its design record's full type name) and whether it is levelled.
    static ActivityImpressionTracker For(ActivityType activity, int storyId);

    // A content impression of the element followed by `suffix` ("", "PlayAgainWindow", "Level1", ...).
    void OnLoad(const std::string& suffix) const;
    // The activity's completion; the element gains "Complete" when levelled.
    void OnUnload(bool success) const;

    const std::string& Name() const { return _name; }

private:
    std::string _name; // the display name; kept, never sent
    int _storyId;
    std::string _type;
    std::string _element;
    bool _isLeveled;
};

} // namespace marivel::analytics
