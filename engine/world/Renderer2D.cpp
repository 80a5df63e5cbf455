/*
 * Looks up the layer's rank by name on each call, so a replaced layer list takes effect at once.
 */
#include "engine/world/Renderer2D.h"

#include "engine/world/SortingLayers.h"

namespace engine {

int Renderer2D::SortingLayerValue() const {
    return SortingLayers::ValueOf(sortingLayerName);
}

} // namespace engine
