#include "engine/templates/TypeRegistry.h"

#include <gtest/gtest.h>

// The engine's registrars live in files nothing else names; every program
// must still link them so templates can name their types.
TEST(EngineTypes, UiAndWorldTypesAreRegisteredInEveryProgram) {
    for (const char* name : {"Image", "Text", "Button", "Camera", "SpriteRenderer", "ParticleSystem"}) {
        EXPECT_NE(engine::TypeRegistry::Find(name), nullptr) << name;
    }
}
