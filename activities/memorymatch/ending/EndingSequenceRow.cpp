/*
 * Plays a row's groups in sequence and relays their events upwards. Initialize turns each list of
 * cards into a group and subscribes to it before any animation can run, so no start is missed.
 * AnimateGroupsIn then awaits one group at a time, and Dispose passes the call down before it
 * empties the list.
 */
#include "activities/memorymatch/ending/EndingSequenceRow.h"

#include "activities/memorymatch/MemoryMatchTemplates.h"
#include "activities/memorymatch/ending/EndingChildren.h"
#include "activities/memorymatch/ending/EndingSequenceGroup.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"

namespace marivel::memorymatch {

EndingSequenceRow* EndingSequenceRow::Create(const Groups& rowCardGroups,
                                             engine::Transform* parentTransform) {
    auto* row =
        PrefabCacher::CreateInstance<EndingSequenceRow>(MemoryMatchTemplates::EndingRow, parentTransform);
    if (row) {
        row->Initialize(rowCardGroups);
    }
    return row;
}

void EndingSequenceRow::Initialize(const Groups& rowCardGroups) {
    DestroyChildrenNow(_endingSequenceCardGroupContainer.Get());
    _endingSequenceCardGroups.clear();
    // A group that can't be created is skipped, and the others keep their order.
    for (const auto& entries : rowCardGroups) {
        auto* group = EndingSequenceGroup::Create(
            entries,
            _endingSequenceCardGroupContainer ? &_endingSequenceCardGroupContainer->transform() : nullptr);
        if (!group) {
            continue;
        }
        group->EventGroupAnimationStart.Subscribe([this] { OnGroupAnimationStarted(); });
        group->EventCardAnimationStart.Subscribe([this] { OnCardAnimationStarted(); });
        _endingSequenceCardGroups.emplace_back(group);
    }
}

// Each group's routine is awaited, unlike the cards inside a group. With two cards and the
// defaults, a group takes 0.2 seconds and the pause 0.25, so three groups take about 1.35 seconds.
engine::Routine<> EndingSequenceRow::AnimateGroupsIn() {
    co_await engine::NextFrame{};
    for (const auto& group : _endingSequenceCardGroups) {
        if (group) {
            co_await group->StartRoutine(group->AnimateCardsIn());
        }
        // The pause follows the last group too, which also sets this row apart from the next one.
        co_await engine::WaitForSeconds{_delayBetweenGroups};
    }
}

void EndingSequenceRow::Dispose() {
    for (const auto& group : _endingSequenceCardGroups) {
        if (group) {
            group->Dispose();
        }
    }
    _endingSequenceCardGroups.clear();
}

} // namespace marivel::memorymatch
