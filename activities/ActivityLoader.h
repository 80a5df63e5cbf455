#pragma once

#include "engine/core/Routine.h"

#include <string>

namespace marivel {

// Loads and starts one kind of activity. The registry keeps one loader per
// key for the whole run, so only one activity is expected to run at a time.
class ActivityLoader {
public:
    virtual ~ActivityLoader() = default;
    // The activity-type key of the story data file that selects this loader.
    virtual std::string GetName() const = 0;
    // The routine that loads the activity's scene and starts its controller.
    virtual engine::Routine<> Load(int storyId) = 0;

    // The story number of the activity loaded last.
    int storyID = 0;

protected:
    // The loader routine while the activity's scene and controller are not
    // part of the program: it logs that and ends, leaving the map in place.
    static engine::Routine<> LoadNotBuilt(ActivityLoader* loader, int storyId, std::string sceneName);
};

} // namespace marivel
