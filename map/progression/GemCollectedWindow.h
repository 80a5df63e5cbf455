#pragma once

#include "core/windows/CollectedItemInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>

namespace engine {
class Image;
class Sequence;
class Text;
class Transform;
} // namespace engine

namespace marivel {

class JSONLocalizer;

// The pop-up that names a collected gem-set piece, its set's verse and how many of its pieces the
// kid has. While it is open the app counts a modal dialog as shown.
class GemCollectedWindow : public engine::Component {
public:
    static constexpr const char* TemplateName = "GemCollectedWindow";
    static constexpr double TimeUntilClosing = 1.0;

    engine::Ref<JSONLocalizer> setNameLocalizer;
    engine::Ref<JSONLocalizer> verseLocalizer;
    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::Text> collectedText;
    engine::Ref<engine::GameObject> _windowTransform;
    bool _isFinished = false;

    // Builds the template at the scene root and shows `info`; null when the template is missing.
    static GemCollectedWindow* Create(const CollectedItemInfo& info);
    void Initialize(const CollectedItemInfo& info);
    // Closes once: later calls do nothing.
    void Close();
    void CountdownToClosing();
    void Dispose();
    engine::Routine<> WaitForCompletion();

    std::string TypeName() const override { return "GemCollectedWindow"; }

protected:
    void Awake() override;

private:
    engine::Transform& WindowTransform();
    std::shared_ptr<engine::Sequence> _sequence;
};

} // namespace marivel
