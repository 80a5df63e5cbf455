// The not-built forms of the windows later layers build: each records the factory call with
// its arguments and opens nothing.
#include "core/registry/NotBuilt.h"
#include "core/windows/IActivityWindows.h"
#include "core/windows/IMapWindows.h"
#include "core/windows/IStoryWindows.h"
#include "engine/json/EnumNames.h"

namespace marivel {

namespace {

// Joins the values into one bracketed list for the record: "7" and "q1" become "(7, q1)", and an
// empty list becomes "()".
std::string Arguments(std::initializer_list<std::string> values) {
    std::string out;
    for (const auto& value : values) {
        out += (out.empty() ? "" : ", ") + value;
    }
    return "(" + out + ")";
}

// Stands in for the story windows: IsNotBuilt tells callers so, and the creating call leaves only
// a record.
struct NotBuiltStoryWindows : IStoryWindows {
    bool IsNotBuilt() const override { return true; }
    void CreateQuestionWindow(int storyId, const std::string& questionId) override {
        // The id is turned into text because Arguments takes strings only.
        NotBuilt::Record("WindowManager.CreateQuestionWindow" +
                         Arguments({std::to_string(storyId), questionId}));
    }
};

// Both activity calls record their arguments in parameter order and return null, which the
// interface defines as a window that cannot be shown, so callers must check the result.
struct NotBuiltActivityWindows : IActivityWindows {
    bool IsNotBuilt() const override { return true; }
    engine::Component* CreateActivityStartWindow(const std::string& activityName,
                                                 const std::string& titleEntry,
                                                 const std::string& descriptionEntry,
                                                 const std::string& actionEntry,
                                                 const std::string& goHomeEntry) override {
        NotBuilt::Record("WindowManager.CreateActivityStartWindow" +
                         Arguments({activityName, titleEntry, descriptionEntry, actionEntry, goHomeEntry}));
        return nullptr;
    }
    // Differs from the start window only in the recorded name, which keeps the two calls apart in
    // the record.
    engine::Component* CreateActivityEndWindow(const std::string& activityName, const std::string& titleEntry,
                                               const std::string& descriptionEntry,
                                               const std::string& actionEntry,
                                               const std::string& goHomeEntry) override {
        NotBuilt::Record("WindowManager.CreateActivityEndWindow" +
                         Arguments({activityName, titleEntry, descriptionEntry, actionEntry, goHomeEntry}));
        return nullptr;
    }
};

// The map form mixes calls that return null with calls that return nothing; for the latter the
// record is the only trace.
struct NotBuiltMapWindows : IMapWindows {
    bool IsNotBuilt() const override { return true; }
    engine::Component* CreateAwardCompleteWindow(LocalizationSource localizationSource,
                                                 const std::string& titleEntry) override {
        // The lookup may find no name for the value. The record then shows the enum's number
        // instead, so an unnamed value is still recorded and the empty result is never
        // dereferenced.
        auto source = engine::json::NameOfEnum(localizationSource);
        NotBuilt::Record(
            "WindowManager.CreateAwardCompleteWindow" +
            Arguments({source ? std::string(*source) : std::to_string(static_cast<int>(localizationSource)),
                       titleEntry}));
        return nullptr;
    }
    engine::Component* CreateGemCollectedWindow(const CollectedItemInfo& item) override {
        // Only the two text entries are recorded; the sprite and the collected text are left out.
        NotBuilt::Record("WindowManager.CreateGemCollectedWindow" +
                         Arguments({item.itemNameEntry, item.verseEntry}));
        return nullptr;
    }
    void CreateStoryDownloadsWindow() override {
        // Calls without parameters are recorded as the bare name, without the "()" that Arguments
        // would add for an empty list.
        NotBuilt::Record("WindowManager.CreateStoryDownloadsWindow");
    }
    void CreateSettingsWindow() override { NotBuilt::Record("WindowManager.CreateSettingsWindow"); }
};

} // namespace

// The structs are local to this file, so these three factories are how other code obtains them,
// and it sees only the interface. Each call makes a new object.
std::shared_ptr<IStoryWindows> IStoryWindows::MakeNotBuilt() {
    return std::make_shared<NotBuiltStoryWindows>();
}
std::shared_ptr<IActivityWindows> IActivityWindows::MakeNotBuilt() {
    return std::make_shared<NotBuiltActivityWindows>();
}
std::shared_ptr<IMapWindows> IMapWindows::MakeNotBuilt() {
    return std::make_shared<NotBuiltMapWindows>();
}

} // namespace marivel
