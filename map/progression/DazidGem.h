#pragma once

#include "engine/content/AssetHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/templates/ResourceRefs.h"

namespace engine {
class Renderer2D;
}

namespace marivel {

// The hidden gem the story player places on a page. A tap on it (wired by the gem template) plays
// its sound, hides it and collects one missing piece of a gem set, whose pop-up then opens.
class DazidGem : public engine::Component {
public:
    // The object that is shown and hidden; the gem's own object when unset.
    engine::Ref<engine::GameObject> rootObject;
    // The renderer of the gem's sparkle; optional.
    engine::Ref<engine::Renderer2D> sparklePSR;
    // The clip played when the gem is collected.
    engine::AssetRef sound;

    void SetState(bool newState);
    void Collect();

    std::string TypeName() const override { return "DazidGem"; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Walks up from the gem to the first parent holding a canvas, one object per end of frame, and
    // draws the sparkle just above that canvas.
    engine::Routine<> FindSparkleOrder();

    engine::AssetHandle _soundHandle;
};

// Placed on a gem's parent: the drawing order its gems' sparkle takes.
class DazidGemSparkleSortingOrderOverride : public engine::Component {
public:
    std::int32_t sortingOrder = 0;

    std::string TypeName() const override { return "DazidGemSparkleSortingOrderOverride"; }
};

} // namespace marivel
