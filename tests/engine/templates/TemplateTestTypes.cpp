/*
 * Gives the test types their names in the engine's type registry and owns the journal that
 * component operations write to. Both functions keep their state in function-local statics, so it
 * is created on first use and shared by the whole process.
 */
#include "tests/engine/templates/TemplateTestTypes.h"

#include "engine/templates/TypeRegistry.h"

namespace template_test {

// Entries stay until a caller clears them, so a test that compares the whole journal has to start
// by emptying it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void RegisterTypes() {
    // The lambda runs only while this static is initialised, so further calls to RegisterTypes
    // register nothing a second time.
    static bool done = [] {
        TypeRegistry::RegisterRecord<Padding>("TestPadding")
            .Field("left", &Padding::left)
            .Field("right", &Padding::right);
        TypeRegistry::RegisterRecord<Step>("TestStep")
            .Field("name", &Step::name)
            .Field("target", &Step::target)
            .Field("onEnd", &Step::onEnd);
        // Of Counter's data only hits is a registered field; total and the last* members change
        // through the operations.
        TypeRegistry::Register<Counter>("TestCounter")
            .Field("hits", &Counter::hits)
            .Operation("Hit", &Counter::Hit)
            .Operation("Add", &Counter::Add)
            .Operation("Record", &Counter::Record)
            .Operation("AddTwice", [](Counter& c, int amount) {
                // Both calls go through Add and journal themselves: AddTwice with 3 raises total
                // by 6 and leaves two ".Add" entries.
                c.Add(amount);
                c.Add(amount);
            });
        TypeRegistry::Register<LoudCounter>("TestLoudCounter")
            .Inherit<Counter>()
            .Field("volume", &LoudCounter::volume);
        // The awoken and awake* members are not registered, because Awake fills them.
        TypeRegistry::Register<Probe>("TestProbe")
            .Field("count", &Probe::count)
            .Field("size", &Probe::size)
            .Field("ratio", &Probe::ratio)
            .Field("flag", &Probe::flag)
            .Field("label", &Probe::label)
            .Field("mode", &Probe::mode)
            .Field("offset", &Probe::offset)
            .Field("position", &Probe::position)
            .Field("tint", &Probe::tint)
            .Field("numbers", &Probe::numbers)
            .Field("points", &Probe::points)
            .Field("padding", &Probe::padding)
            .Field("steps", &Probe::steps)
            .Field("sprite", &Probe::sprite)
            .Field("next", &Probe::next)
            .Field("font", &Probe::font)
            .Field("icon", &Probe::icon)
            .Field("partner", &Probe::partner)
            .Field("counter", &Probe::counter)
            .Field("onClick", &Probe::onClick)
            .Setter("title", &Probe::SetTitle);
        return true;
    }();
    (void)done;
}

} // namespace template_test
