#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {

class Animation;

// A state machine over the clip animation component of its object: integer parameters pick
// the state, each state plays one clip of that component (its keyed transforms, colours and
// its events calling template bindings). Setting a parameter to a value that has a state plays
// that state's clip from its start, unless that state is already playing; a value without a
// state changes nothing that plays.
class Animator : public Component {
public:
    struct State {
        std::string parameter; // the integer parameter that selects it
        int value = 0;
        std::string clip; // a clip of the Animation on this object
    };

    std::vector<State> states;

    void SetInteger(const std::string& parameter, int value);
    int GetInteger(const std::string& parameter) const;
    // The clip of the state last entered ("" before the first).
    const std::string& CurrentClip() const { return current_; }

    std::string TypeName() const override { return "Animator"; }

private:
    struct Parameter {
        std::string name;
        int value = 0;
    };
    Animation* Clips() const;

    std::vector<Parameter> parameters_;
    std::string current_;
};

} // namespace engine
