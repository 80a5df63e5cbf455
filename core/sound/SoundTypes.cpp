// Component types of the sound service that templates can name.
#include "core/sound/PlaySoundEffect.h"
#include "core/sound/SoundCacher.h"
#include "core/sound/SoundController.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/templates/TypeRegistry.h"

namespace marivel {

namespace {
// The quoted strings are the names templates use, so changing one breaks the templates that carry
// it, while a renamed C++ member only needs its pointer updated here. A template's "musicLoops"
// goes through SetMusicLoops; the names registered with Field are bound straight to data members.
engine::StaticRegistrar registrar([] {
    engine::TypeRegistry::Register<SoundController>("SoundController")
        .Setter("musicLoops", &SoundController::SetMusicLoops);
    engine::TypeRegistry::RegisterRecord<SoundCacher::Entry>("SoundCacherEntry")
        .Field("name", &SoundCacher::Entry::name)
        .Field("clip", &SoundCacher::Entry::clip);
    engine::TypeRegistry::Register<SoundCacher>("SoundCacher").Field("clips", &SoundCacher::clips);
    engine::TypeRegistry::Register<PlaySoundEffect>("PlaySoundEffect")
        .Field("audioClipName", &PlaySoundEffect::audioClipName)
        .Operation("Play", &PlaySoundEffect::Play);
});
} // namespace

} // namespace marivel
