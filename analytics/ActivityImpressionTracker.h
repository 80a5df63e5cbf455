#pragma once

#include <string>

namespace marivel::analytics {

// Reports an activity's screens and its end; each activity controller holds one.
class ActivityImpressionTracker {
public:
    ActivityImpressionTracker(std::string name, int storyId, std::string activityType, std::string element,
                              bool isLeveled)
        : _name(std::move(name)), _storyId(storyId), _type(std::move(activityType)),
          _element(std::move(element)), _isLeveled(isLeveled) {}

    // A content impression of the element followed by `suffix` ("", "PlayAgainWindow", "Level1", ...).
    void OnLoad(const std::string& suffix) const;
    // The activity's completion; the element gains "Complete" when levelled.
    void OnUnload(bool success) const;

private:
    std::string _name; // the display name; kept, never sent
    int _storyId;
    std::string _type;
    std::string _element;
    bool _isLeveled;
};

} // namespace marivel::analytics
