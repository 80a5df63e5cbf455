#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/InputField.h"

#include <string>

namespace marivel {

// The remote-content check of the test scene: loads the catalog typed into `URL` and plays
// the sound whose key is typed into `Assetref` once. Both fields remember their text in the
// preferences, under the field's object name.
class TestRemote : public engine::Component {
public:
    engine::Ref<engine::InputField> URL;
    engine::Ref<engine::InputField> Assetref;
    engine::AudioSource TestAudioSource;

    // Stores the text under the name of the field that has the focus; nothing when none has.
    void SaveToPreferences(const std::string& text);
    void TestAssetRef();

    std::string TypeName() const override { return "TestRemote"; }

protected:
    void OnEnable() override;
};

} // namespace marivel
