#pragma once

#include "core/localization/LocalizationSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>

namespace engine {
class Sequence;
}

namespace marivel {

class JSONLocalizer;

// The pop-up that names one award whose stars rose. It pops in, stays a second, pops out and
// then asks the progression model for the next queued award, so queued awards follow one
// another.
class AwardCompleteWindow : public engine::Component {
public:
    static constexpr const char* TemplateName = "AwardCompleteWindow";
    static constexpr double TimeUntilClosing = 1.0;

    engine::Ref<JSONLocalizer> _awardNameLocalizer;
    engine::Ref<engine::GameObject> _windowTransform;
    bool _isFinished = false;

    // Builds the template at the scene root and names the award `titleEntry` (an achievement
    // name); null when the template is missing.
    static AwardCompleteWindow* Create(const std::string& titleEntry);
    // The same with the name's table and key path as given.
    static AwardCompleteWindow* Create(LocalizationSource localizationSource, const std::string& titleEntry);

    // A name beginning "story" is a story-list text ("stories/" + name), any other an app text
    // ("app/" + name).
    void Initialize(const std::string& awardNameEntry);
    void Initialize(LocalizationSource localizationSource, const std::string& titleEntry);
    // Calls Close one second from now.
    void CountdownToClosing();
    // Starts closing once; later calls do nothing.
    void Close();
    void Dispose();
    engine::Routine<> WaitForCompletion();

    std::string TypeName() const override { return "AwardCompleteWindow"; }

protected:
    void Awake() override;

private:
    engine::Transform& WindowTransform();
    std::shared_ptr<engine::Sequence> _sequence;
    bool _disposed = false;
};

} // namespace marivel
