/*
 * Declares small types that make template results observable from a test. Counter's operations
 * record their arguments and add a line to the shared journal, while Probe holds one field of many
 * kinds and copies some of them in Awake. RegisterTypes has to run before these types can be
 * looked up by their registered names.
 */
#pragma once

// Component and record types the template tests register once.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/json/EnumNames.h"
#include "engine/templates/EventList.h"
#include "engine/templates/ResourceRefs.h"

#include <string>
#include <vector>

namespace template_test {

using namespace engine;

// The values have a gap after 1, so a Mode cannot be used as an index into its list of names.
enum class Mode { Off = 0, On = 1, Auto = 5 };
constexpr auto EnumNames(Mode) {
    using enum Mode;
    return json::MakeEnumNames<Mode>({{Off, "Off"}, {On, "On"}, {Auto, "Auto"}});
}

// Every call an operation receives, in order, across components.
std::vector<std::string>& Journal();

struct Padding {
    float left = 0;
    float right = 0;
};

struct Step {
    std::string name;
    Ref<GameObject> target;
    EventList onEnd;
};

class Counter : public Component {
public:
    int hits = 0;
    double total = 0;
    std::string lastText;
    bool lastFlag = false;
    Ref<GameObject> lastObject;

    void Hit() {
        ++hits;
        Journal().push_back(name() + ".Hit");
    }
    void Add(double amount) {
        total += amount;
        Journal().push_back(name() + ".Add");
    }
    // Keeps the latest arguments only; a second call overwrites them, while the journal still
    // shows both.
    void Record(std::string text, bool flag, GameObject* object) {
        lastText = std::move(text);
        lastFlag = flag;
        lastObject = object;
        Journal().push_back(name() + ".Record");
    }
};

class Probe : public Component {
public:
    int count = 0;
    float size = 0;
    double ratio = 0;
    bool flag = false;
    std::string label;
    Mode mode = Mode::Off;
    Vec2 offset;
    Vec3 position;
    Color tint;
    std::vector<int> numbers;
    std::vector<Vec2> points;
    Padding padding;
    std::vector<Step> steps;
    AssetRef sprite;
    TemplateRef next;
    FontRef font;
    PictureRef icon;
    Ref<GameObject> partner;
    Ref<Counter> counter;
    EventList onClick;
    std::string title; // set through SetTitle

    // What Awake saw.
    bool awoken = false;
    // Starts at -1 because count itself starts at 0: an Awake that saw the default leaves 0, one
    // that never ran leaves -1.
    int awakeCount = -1;
    std::string awakeLabel;
    bool awakePartner = false;
    // Stays -1 after Awake too when no counter is set, so awoken is what tells the two cases
    // apart.
    int awakeCounterHits = -1;
    std::size_t awakeBindings = 0;

    // The brackets prove that the setter ran: "Intro" is stored as "[Intro]", which a plain write
    // to the member would not give.
    void SetTitle(const std::string& text) { title = "[" + text + "]"; }

protected:
    // Takes copies at this moment, so a test can tell values that were in place before Awake from
    // those that arrived later.
    void Awake() override {
        awoken = true;
        awakeCount = count;
        awakeLabel = label;
        awakePartner = static_cast<bool>(partner);
        awakeCounterHits = counter ? counter->hits : -1;
        awakeBindings = onClick.bindings().size();
    }
};

// A type derived from a registered one, taking over its fields and operations.
class LoudCounter : public Counter {
public:
    int volume = 0;
};

// Registers the types above (once per process).
void RegisterTypes();

} // namespace template_test
