#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Sequence;
} // namespace engine

namespace marivel {

// Covers the map scene with black while the app's start-up runs, with a bar that fills over the
// app's first second, and fades away once the start-up has completed. Once transparent it lets
// touches through to the map. A later load of the map scene removes it at once.
class StartupBlack : public engine::Component {
public:
    static constexpr double FadeDuration = 1.0;

    engine::Ref<engine::Image> _image;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::GameObject> wholeBar;
    engine::Ref<engine::Image> progressBar;
    float progress = 0;
    float estimatedTime = 1;

    void Initialize(engine::Color color);
    engine::Routine<> FadeOut();

    std::string TypeName() const override { return "StartupBlack"; }

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<engine::Sequence> _currentSequence;
};

} // namespace marivel
