#pragma once

#include "engine/core/Component.h"

namespace engine {

// The input receiver of a canvas (or of any UI subtree it sits on): while it is
// disabled, the graphics below its object take no pointer hits, though they are
// still drawn. A subtree without one takes hits as before. Screens switch their
// receivers off while an animation must not be interrupted.
class GraphicRaycaster : public Component {
public:
    std::string TypeName() const override { return "GraphicRaycaster"; }
};

} // namespace engine
