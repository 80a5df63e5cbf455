/*
 * Fills a template-built block from one kid. A click travels from the avatar button's event to the
 * block's own EventClick, which passes on the kid instead of the button.
 */
#include "accounts/windows/ProfileSelectionBlock.h"

#include "core/prefabs/PrefabCacher.h"

namespace marivel {

ProfileSelectionBlock* ProfileSelectionBlock::Create(std::shared_ptr<Kid> kidProfileDataPayload,
                                                     engine::Transform* parentTransform) {
    auto* block = PrefabCacher::CreateInstance<ProfileSelectionBlock>(TemplateName, parentTransform);
    if (block) {
        block->Initialize(std::move(kidProfileDataPayload));
    }
    return block;
}

void ProfileSelectionBlock::Initialize(std::shared_ptr<Kid> kid) {
    payload = std::move(kid);
    if (profileName) {
        // A long name is kept whole in the kid; the text's own box cuts what does not fit.
        profileName->setText(payload ? payload->name.value_or("") : "");
    }
    // Without a kid the block gets an empty name, keeps the template's pictures and forwards no
    // clicks.
    if (profileAvatarButton && payload) {
        profileAvatarButton->SetBadgeSpriteById(payload->avatar_id);
        profileAvatarButton->SetBackgroundSpriteById(payload->color_id);
        engine::Ref<ProfileSelectionBlock> self(this);
        profileAvatarButton->EventClick.Subscribe([self](ProfileAvatarButton&) {
            // The payload is read at click time, so a click after Dispose has reset it passes
            // nothing on.
            if (self && self->payload) {
                self->EventClick.Invoke(self->payload);
            }
        });
    }
    // A filled block starts with its edit marker hidden, whatever the template holds.
    SetEditableVisualsDisplay(false);
}

void ProfileSelectionBlock::SetEditableVisualsDisplay(bool settings) {
    if (editBlock) {
        editBlock->SetActive(settings);
    }
}

void ProfileSelectionBlock::SetInteractable(bool value) {
    if (profileAvatarButton) {
        profileAvatarButton->SetInteractable(value);
    }
}

void ProfileSelectionBlock::Dispose() {
    payload.reset();
    EventClick.Clear();
}

} // namespace marivel
